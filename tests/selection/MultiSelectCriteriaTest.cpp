/*
 * Checks MultiSelectCriteria: which tabs Show_Fin and Show_Rep offer and in what order, the
 * Finance and time-and-fee SQL built from the criteria, the German description, and the hit count
 * on the FinanceFixture database. The calls must come in order: a Show call picks the tab set,
 * setDatabaseFin gives the database, Choose loads the lists, and Accept enables counting.
 * ClockScope fixes today's date so date defaults stay stable.
 */
#include "SelectionFixture.h"
#include "jet/Constants.h"
#include "jet/Recordset.h"
#include "selection/MultiSelectCriteria.h"
#include "jet/Field.h"
#include "value/Conversions.h"

#include <algorithm>

#include <gtest/gtest.h>

using selection::MultiSelectCriteria;
using selection::test::ClockScope;
using selection::test::FinanceFixture;

namespace {

// Leading space so the same text follows both "SELECT" and "SELECT TOP n".
const QString kFinColumns = QStringLiteral(
    " BookEntries.ID, Movements.ID, BookEntries.Date, BookEntries.DocumentID, Accounts.Code, "
    "Accounts_1.Code AS BalancingCode, Text, Amount");
const QString kFinFrom = QStringLiteral(
    " FROM ((BookEntries LEFT JOIN Movements ON BookEntries.ID = Movements.EntryID) LEFT JOIN Accounts ON "
    "Accounts.ID = Movements.AccountID) LEFT JOIN Accounts AS Accounts_1 ON Movements.BalancingAccountID = "
    "Accounts_1.ID");
// The Finance criteria on the fixture's database, loaded as Choose loads them, every journal ticked.
void loadFinance(MultiSelectCriteria& m, const FinanceFixture& f)
{
    // Choose reads the journals from the database, so setDatabaseFin must come before it; the
    // fixture then yields five journals.
    m.Show_Fin();
    m.setDatabaseFin(f.database());
    m.Choose();
    m.JournalSelect.CheckAll(true);  // the journal coded 9999999 starts unticked
}

// Appended only while the SortCount tab is enabled; without it the query ends in a bare ";".
const QString kFinOrder = QStringLiteral(" ORDER BY Accounts.Code ASC, Date ASC, BookEntries.ID ASC, Movements.ID ASC;");

}  // namespace

TEST(MultiSelectCriteria, TabsFollowTheOrderShown)
{
    MultiSelectCriteria m;
    EXPECT_TRUE(m.TabCaptions().isEmpty());
    m.Show_Fin();
    EXPECT_EQ(m.TabCaptions(), (QStringList {"Konto", "Datum", "Text", "Betrag", "Journal", "Kontenart", "Sortieren/Anzahl"}));
    // EntryTypeSelect belongs to the time-and-fee set only.
    EXPECT_FALSE(m.FrameEnabled("EntryTypeSelect"));
    m.Show_Rep();
    EXPECT_EQ(m.TabCaptions(), (QStringList {"Konto", "Datum", "Eintragsart", "Text", "Sortieren/Anzahl"}));
    // The time-and-fee set fixes the account mode to 3 and locks it.
    EXPECT_EQ(m.AccountSelect.Mode(), 3);
    EXPECT_FALSE(m.AccountSelect.ModeChangeEnabled());

    // Disabling and re-enabling moves a tab to the end; enabling it a second time adds no
    // duplicate.
    m.setFrameEnabled("TextSearch", false);
    m.setFrameEnabled("TextSearch", true);
    m.setFrameEnabled("TextSearch", true);
    EXPECT_EQ(m.TabCaptions(), (QStringList {"Konto", "Datum", "Eintragsart", "Sortieren/Anzahl", "Text"}));
    m.setFrameEnabled("textsearch", false);  // tags are case-sensitive
    EXPECT_TRUE(m.FrameEnabled("TextSearch"));
    EXPECT_FALSE(m.FrameEnabled("nichts"));
    // Show-all enables every frame of both sets in a fixed order of its own.
    m.setShowAll(true);
    EXPECT_EQ(m.TabCaptions(),
        (QStringList {"Datum", "Sortieren/Anzahl", "Text", "Betrag", "Konto", "Journal", "Kontenart", "Eintragsart"}));
}

TEST(MultiSelectCriteria, FinanceQueryFromTheCriteria)
{
    ClockScope clock(2024, 5, 15);
    FinanceFixture f;
    MultiSelectCriteria m;
    loadFinance(m, f);
    // Without any criteria there is no WHERE clause at all.
    EXPECT_EQ(m.SQLFin(), "SELECT" + kFinColumns + kFinFrom + kFinOrder);

    m.TextSearch.setText("abc");
    // The text becomes a LIKE with '*' on both sides, and the whole condition sits in double
    // parentheses.
    EXPECT_EQ(m.SQLFin(), "SELECT" + kFinColumns + kFinFrom + " WHERE ((Text LIKE '*abc*'))" + kFinOrder);
    // Count index 4 stands for a limit of 100 rows, written as TOP 100.
    m.SortCount.setCountIndex(4);
    EXPECT_TRUE(m.SQLFin().startsWith("SELECT TOP 100" + kFinColumns));

    m.DateRange.SetMonth(2024, 3, 1);
    m.AmountSelect.setSide(1);
    m.AmountSelect.BoxLeft();
    // Without column names, angle-bracket placeholders stand in the clause. The month gives 03/01
    // to 03/31 in #MM/DD/YYYY# form, side 1 gives "> 0", and the fully ticked journals add no
    // condition.
    EXPECT_EQ(m.SQLWhereFin(), "(<DATE_TOKEN> BETWEEN #03/01/2024# AND #03/31/2024#) AND (<Text> LIKE '*abc*') AND (<Amount> > 0)");
    EXPECT_EQ(m.SQLWhereFin("Date", "Text", "Amount", "Accounts.Code"),
        "(Date BETWEEN #03/01/2024# AND #03/31/2024#) AND (Text LIKE '*abc*') AND (Amount > 0)");
    // Parts are joined by " / ", with the count first and the sort order last.
    EXPECT_EQ(m.Description(),
        "Anzahl: maximal 100 / Datum: Vom 01.03.2024 bis am 31.03.2024 / Text: enthält 'abc' / Betrag:  grösser Null / "
        "Sortiert nach: Konto, Datum, Eintrag");
    EXPECT_EQ(m.SelectedLabel(), m.Description());
}

TEST(MultiSelectCriteria, WithoutSortTabNoOrderClauseAndNoSortTexts)
{
    FinanceFixture f;
    MultiSelectCriteria m;
    loadFinance(m, f);
    // With SortCount disabled, the set count index is ignored: no TOP, no ORDER BY and no sort
    // text.
    m.setFrameEnabled("SortCount", false);
    m.SortCount.setCountIndex(2);
    EXPECT_EQ(m.SQLTop(), "");
    EXPECT_EQ(m.SQLFin(), "SELECT" + kFinColumns + kFinFrom + ";");
    EXPECT_FALSE(m.SQLRep().contains("ORDER BY"));
    // The time-and-fee query still ends in its archive condition.
    EXPECT_TRUE(m.SQLRep().endsWith("(Entry.Archive = FALSE)));"));
    EXPECT_EQ(m.Description(), "");
}

TEST(MultiSelectCriteria, TimeAndFeeQueryAndTheWarning)
{
    MultiSelectCriteria m;
    m.Show_Rep();
    m.EntryTypeSelect.AllClicked();
    m.EntryTypeSelect.ArchiveClicked();
    m.EntryTypeSelect.ArchiveClicked();  // either archive state: no condition
    m.AccountSelect.AccountCode = "1100";
    m.TextSearch.setText("Porto");
    // The passed column names replace the date, text and account placeholders. The account
    // condition is quoted and has no spaces around '='.
    EXPECT_EQ(m.SQLWhereRep("BookDate", "Entry.Text", "AccountCode"), "(Entry.Text LIKE '*Porto*') AND (AccountCode='1100')");
    // The double space is where TOP would stand.
    EXPECT_TRUE(m.SQLRep().startsWith("SELECT  Entry.*, Person.*, Project.*, TypeCharges.*, TypeExpenses.* FROM"));
    EXPECT_TRUE(m.SQLRep().endsWith(" WHERE ((Entry.Text LIKE '*Porto*') AND (AccountCode='1100')) ORDER BY AccountCode "
                                    "ASC, BookDate ASC, Entry.ID ASC;"));

    // With no entry type possible, the description warns and the WHERE ends in "AND FALSE".
    m.EntryTypeSelect.NoneClicked();
    EXPECT_TRUE(m.Description().endsWith(" / *** ACHTUNG: Keine Einträge möglich! ***"));
    EXPECT_TRUE(m.SQLWhereRep().endsWith(" AND FALSE"));
}

TEST(MultiSelectCriteria, CountsHitsOnTheDatabase)
{
    ClockScope clock(2024, 5, 15);
    FinanceFixture f;
    MultiSelectCriteria m;
    m.Show_Fin();
    m.setDatabaseFin(f.database());
    EXPECT_EQ(m.AccountSelect.DatabaseFin, f.database());
    m.Choose();
    EXPECT_EQ(m.JournalSelect.items().size(), 5);
    // Counting gives 0 until Accept.
    EXPECT_EQ(m.SQLFinRecordCount(), 0);  // not accepted yet
    m.Accept();

    m.DateRange.SetMonth(2024, 3, 1);
    m.TextSearch.setText("Miete");
    // The from-amount takes effect only after ValidateFrom. The check query compares it against
    // ABS(Amount), so negative movements of 1000 or more count too.
    m.AmountSelect.setFromText("1000");
    m.AmountSelect.ValidateFrom();
    m.AmountSelect.BoxLeft();
    EXPECT_GT(m.SQLFinRecordCount(), 0);

    // The same hits as a query written from the criteria alone.
    auto rs = f.database()->OpenRecordset(m.SQLFin(), jet::dbOpenSnapshot);
    QList<int> movements;
    while (!rs->Eof()) {
        movements << value::CLng(rs->Fields("Movements.ID").Value());
        rs->MoveNext();
    }
    auto check = f.database()->OpenRecordset(
        "SELECT Movements.ID FROM BookEntries INNER JOIN Movements ON BookEntries.ID = Movements.EntryID "
        "WHERE BookEntries.Date >= #03/01/2024# AND BookEntries.Date <= #03/31/2024# AND BookEntries.Text LIKE '*Miete*' "
        "AND ABS(Movements.Amount) >= 1000 ORDER BY Movements.ID;",
        jet::dbOpenSnapshot);
    QList<int> expected;
    while (!check->Eof()) {
        expected << value::CLng(check->Fields("ID").Value());
        check->MoveNext();
    }
    EXPECT_EQ(movements.size(), 2);
    // SQLFin orders by account and date, so the IDs are sorted before comparing with the
    // ID-ordered check.
    std::sort(movements.begin(), movements.end());
    EXPECT_EQ(movements, expected);

    // Unticking every journal leaves nothing to find: the count drops to zero and the warning
    // appears.
    m.JournalSelect.CheckAll(false);
    EXPECT_EQ(m.SQLFinRecordCount(), 0);
    EXPECT_TRUE(m.Description().endsWith("*** ACHTUNG: Keine Einträge möglich! ***"));
}
