// The suite's dialogs and choosers driven by scripted answers over the demo years: what they hand
// to the add-in, how they refuse answers that do not fit, and what the clipboard books.

#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/SuiteTest.h"
#include "suite/dialogs/BalanceEvolutionDialog.h"
#include "suite/dialogs/DefinitiveJournalChooser.h"
#include "suite/dialogs/EntryClipboard.h"
#include "suite/dialogs/EntryClipboardTags.h"
#include "suite/dialogs/EntrySearchDialog.h"
#include "suite/dialogs/JournalChooser.h"
#include "suite/dialogs/VatDialog.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/ValueTesting.h"

namespace {

using suite::SqliteDb;
using value::Currency;
using value::Date;
using value::Variant;

// Adds one helper to the suite fixture, for checking the conditions the dialogs hand over against
// the open year.
class DialogsTest : public suitetest::SuiteTest {
protected:
    // Rows of an Access query over the open year, with one field read from each.
    QStringList column(const QString& sql, const char* field)
    {
        // A snapshot recordset of the open year's Access database; the rows are read once, front
        // to back.
        auto rs = suite->FinanceEngine()->Database()->OpenRecordset(sql, jet::dbOpenSnapshot);
        QStringList values;
        // A NULL field becomes an empty QString, so NULL and empty text look the same to the
        // caller.
        for (; !rs->Eof(); rs->MoveNext())
            values.append(rs->Fields(QString::fromLatin1(field)).Value().isNull()
                    ? QString()
                    : rs->Fields(QString::fromLatin1(field)).Value().stringValue());
        rs->Close();
        return values;
    }
};

// Answers are queued and consumed in order by each Show. A bad answer raises a message box, and
// the next answer is tried.
TEST_F(DialogsTest, JournalChooserHandsOverCheckedAnswers)
{
    openYear(2026);
    const auto chooser = suite->JournalChooser();
    // The suite hands out the same chooser on every call.
    EXPECT_EQ(suite->JournalChooser(), chooser);
    // The first answer is refused for its text and the second is accepted, which is why exactly
    // one box is shown.
    ui.answer(QStringLiteral("JournalChooser"), {{QStringLiteral("JournalsToExclude"), QStringLiteral("3; DROP")}});
    ui.answer(QStringLiteral("JournalChooser"),
        {{QStringLiteral("JournalsToExclude"), QStringLiteral(" 3, 7 ")},
            {QStringLiteral("DateFrom"), QStringLiteral("01.02.2026")}, {QStringLiteral("DateTo"), QString()},
            {QStringLiteral("SortMode"), 1}, {QStringLiteral("BookMode"), QStringLiteral("Unverbucht")},
            {QStringLiteral("OwnersEntriesOnly"), true}});
    chooser->Show();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.text,
        QStringLiteral("Geben Sie die Journale als Nummern ein, durch Kommas getrennt."));
    EXPECT_FALSE(chooser->Canceled());
    // ' 3, 7 ' comes back trimmed as '3,7'.
    EXPECT_EQ(chooser->JournalsToExclude(), Variant("3,7"));
    // The dd.MM.yyyy text becomes a Date; the empty DateTo becomes Null.
    EXPECT_EQ(chooser->DateFrom(), Variant(Date::fromYmd(2026, 2, 1)));
    EXPECT_TRUE(chooser->DateTo().isNull());
    EXPECT_EQ(chooser->SortMode(), 1);
    // The BookMode text 'Unverbucht' is handed over as 1.
    EXPECT_EQ(chooser->BookMode(), 1);
    EXPECT_TRUE(chooser->OwnersEntriesOnly());

    // Answering MultiSelect cancels with '***', while a plain cancel gives an empty string;
    // callers can tell the two apart.
    ui.answer(QStringLiteral("JournalChooser"), {{QStringLiteral("MultiSelect"), true}});
    chooser->Show();
    EXPECT_TRUE(chooser->Canceled());
    EXPECT_EQ(chooser->JournalsToExclude(), Variant("***"));
    ui.cancel(QStringLiteral("JournalChooser"));
    chooser->Show();
    EXPECT_TRUE(chooser->Canceled());
    EXPECT_EQ(chooser->JournalsToExclude(), Variant(""));
}

// The search turns what was typed into an Access condition on viewBookEntries and lists the years
// to search.
TEST_F(DialogsTest, EntrySearchGivesAConditionThatRunsOnTheYearsAndQuotesWhatWasTyped)
{
    openYear(2026);
    const auto search = suite->EntrySearchDialog();
    ui.answer(QStringLiteral("EntrySearchDialog"),
        {{QStringLiteral("Text"), QStringLiteral("Miete")}, {QStringLiteral("Account"), QStringLiteral("6000")},
            {QStringLiteral("AmountFrom"), QStringLiteral("2000")},
            {QStringLiteral("AmountTo"), QStringLiteral("3000")},
            {QStringLiteral("DateTo"), QStringLiteral("30.06.2026")}, {QStringLiteral("AllYears"), true},
            {QStringLiteral("SortOrder"), 2}});
    search->Show();
    ASSERT_FALSE(search->Canceled());
    EXPECT_EQ(search->SortOrder(), 2);
    // AllYears lists every year as 'name,year', joined by ';'.
    EXPECT_EQ(search->Databases(), QStringLiteral("Alpenblick 2025,2025;Alpenblick 2026,2026"));
    EXPECT_EQ(
        search->Description(), QStringLiteral("Text \"Miete\", Konto 6000, Betrag 2000 bis 3000, bis 30.06.2026"));
    // Running the condition on the open year must find rows, and each row must match the typed
    // text.
    const QStringList texts
        = column(QStringLiteral("SELECT viewBookEntries.* FROM viewBookEntries WHERE ") + search->SQL(), "Text");
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& text : texts)
        EXPECT_TRUE(text.startsWith(QStringLiteral("Miete "))) << text.toStdString();

    // Quotes and pattern characters of the user's text match themselves.
    ui.answer(QStringLiteral("EntrySearchDialog"), {{QStringLiteral("Text"), QStringLiteral("D'Alessandro")}});
    search->Show();
    // The apostrophe is doubled inside the Like pattern, and the text is wrapped in * on both
    // sides.
    EXPECT_EQ(search->SQL(), QStringLiteral("(viewBookEntries.Text Like '*D''Alessandro*')"));
    EXPECT_FALSE(column(QStringLiteral("SELECT viewBookEntries.* FROM viewBookEntries WHERE ") + search->SQL(), "Text")
                     .isEmpty());
    // A lone surrogate (no character) is no wildcard: it finds nothing, as a text no entry holds.
    for (const QString& typed : {QStringLiteral("*"), QString(QChar(0xD800)), QString(QChar(0xDC00)) + "e"}) {
        ui.answer(QStringLiteral("EntrySearchDialog"), {{QStringLiteral("Text"), typed}});
        search->Show();
        EXPECT_TRUE(column(QStringLiteral("SELECT viewBookEntries.* FROM viewBookEntries WHERE ") + search->SQL(), "Text")
                        .isEmpty())
            << search->SQL().toStdString();
    }
    // An empty answer gives neither a condition nor a list of years.
    ui.answer(QStringLiteral("EntrySearchDialog"), {});
    search->Show();
    EXPECT_EQ(search->SQL(), QString());
    EXPECT_EQ(search->Databases(), QString());
}

// Checks the typed journal numbers against the file and reports each chosen journal with its
// dates.
TEST_F(DialogsTest, DefinitiveJournalChooserListsTheChosenJournalsWithTheirDates)
{
    openYear(2026);
    SqliteDb db(files[1], SqliteDb::Mode::ReadOnly);
    // Builds 'number/DateFrom/DateTo/Created' for one journal from the file, with each date as
    // dd.MM.yyyy.
    auto expected = [&db](int number) {
        auto query
            = db.prepare(QStringLiteral("SELECT DateFrom, DateTo, Created FROM DefinitiveJournals WHERE ID = ?"));
        query.bind(1, number);
        query.step();
        QStringList parts {QString::number(number)};
        for (int c = 0; c < 3; ++c)
            parts.append(suite::stored::dateAt(query, c).toQDate().toString(QStringLiteral("dd.MM.yyyy")));
        return parts.join(QLatin1Char('/'));
    };
    const auto chooser = suite->DefinitiveJournalChooser();
    // Journal 9 does not exist, so this answer is refused with a message and the next one is used.
    ui.answer(QStringLiteral("DefinitiveJournalChooser"), {{QStringLiteral("Numbers"), QStringLiteral("2, 9")}});
    ui.answer(QStringLiteral("DefinitiveJournalChooser"), {{QStringLiteral("Numbers"), QStringLiteral("2, 1")}});
    chooser->Show();
    EXPECT_EQ(boxes.shown().at(0).request.text, QStringLiteral("Das Verbuchungsjournal 9 gibt es nicht."));
    // The selection keeps the typed order, 2 then 1, joined by ';'.
    EXPECT_EQ(chooser->Selection(), expected(2) + QLatin1Char(';') + expected(1));
    // The list of available journals shown to the user starts with journal 1.
    EXPECT_TRUE(
        ui.calls().last().shown.value(QStringLiteral("Available")).toString().startsWith(QStringLiteral("1 (")));
    // With no answer left, the selection is empty.
    chooser->Show();
    EXPECT_EQ(chooser->Selection(), QString());
}

// Booking the clipboard under a tag empties it and moves the bank balance.
TEST_F(DialogsTest, EntryClipboardBooksItsEntriesUnderOneTag)
{
    const auto engine = openYear(2026);
    const auto clipboard = suite->EntryClipboard();
    EXPECT_EQ(clipboard->Count(), 3);
    // The bank balance before booking, to measure the change.
    const Currency bank = engine->Accounts()->Item("1020")->Balance();
    ui.answer(QStringLiteral("EntryClipboard"), {{QStringLiteral("Tag"), QStringLiteral("ZS-Dezember")}});
    clipboard->Open();
    EXPECT_FALSE(clipboard->Canceled());
    EXPECT_EQ(clipboard->BookedTag(), QStringLiteral("ZS-Dezember"));
    EXPECT_EQ(clipboard->Count(), 0);
    // The three demo entries together take 101.90 from account 1020.
    EXPECT_EQ(
        engine->Accounts()->Item("1020")->Balance(), bank - Currency::fromInvariantString(QStringLiteral("101.9")));
    // The journal the add-in writes afterwards finds exactly these bookings.
    const QStringList texts
        = column(QStringLiteral("SELECT viewBookEntries.* FROM viewBookEntries WHERE Tags='ZS-Dezember'"), "Text");
    // Six view rows carry the tag after booking the three entries.
    EXPECT_EQ(texts.size(), 6);
    EXPECT_TRUE(texts.contains(QStringLiteral("Internet Dezember")));

    // A second Open on the empty clipboard cancels and shows the box instead.
    clipboard->Open();
    EXPECT_TRUE(clipboard->Canceled());
    EXPECT_EQ(boxes.shown().last().request.text, QStringLiteral("Der Zwischenspeicher ist leer."));
    EXPECT_EQ(boxes.shown().last().request.title, QStringLiteral("Zwischenspeicher"));
}

// Bookings are added by their IDs, all or nothing.
TEST_F(DialogsTest, EntryClipboardTakesBookingsByTheirIDsAndIsCleared)
{
    const auto engine = openYear(2026);
    const auto clipboard = suite->EntryClipboard();
    SqliteDb db(files[1], SqliteDb::Mode::ReadOnly);
    // A booking with one counter account enters once, a split booking once per line of its many side.
    const int simple = int(db.scalarInt(QStringLiteral(
        "SELECT MIN(EntryID) FROM Movements GROUP BY EntryID HAVING COUNT(*) = 2 AND MIN(BalancingAccountID) > 0")));
    // The lowest booking with more than two movements.
    const int split = int(db.scalarInt(QStringLiteral(
        "SELECT MIN(EntryID) FROM (SELECT EntryID FROM Movements GROUP BY EntryID HAVING COUNT(*) > 2)")));
    ASSERT_GT(split, 0);
    // A split booking enters once per movement that has a counter account; for example, two such
    // lines make Count 1 + 2 = 3.
    const int splitLines = int(db.scalarInt(
        QStringLiteral("SELECT COUNT(*) FROM Movements WHERE EntryID = %1 AND BalancingAccountID > 0").arg(split)));
    clipboard->Clear();
    EXPECT_EQ(clipboard->Count(), 0);
    clipboard->Tags()->Add(QStringLiteral("%1, %2").arg(simple).arg(split));
    EXPECT_EQ(clipboard->Count(), 1 + splitLines);
    // Every stored clipboard amount is positive.
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM ClipboardEntries WHERE EntryAmount <= 0")), 0);
    // All or nothing: a list naming a missing booking or holding no number adds nothing.
    EXPECT_EQ(value::errorOf([&] { clipboard->Tags()->Add(QStringLiteral("%1,999999").arg(simple)); }),
        value::err::InvalidProcedureCall);
    // A non-numeric ID fails with TypeMismatch.
    EXPECT_EQ(
        value::errorOf([&] { clipboard->Tags()->Add(QStringLiteral("%1,x").arg(simple)); }), value::err::TypeMismatch);
    // Neither failed Add changed the count.
    EXPECT_EQ(clipboard->Count(), 1 + splitLines);
    clipboard->Clear();
    EXPECT_EQ(clipboard->Count(), 0);
    (void)engine;
}

// The months run up to DateTo, with balances for this year and for the same dates one year
// earlier.
TEST_F(DialogsTest, BalanceEvolutionComputesTheMonthsOfThisAndThePreviousYear)
{
    const auto engine = openYear(2026);
    const auto dialog = suite->BalanceEvolutionDialog();
    // Account 9999 is refused with a box, and the next answer, 1020, is taken.
    ui.answer(QStringLiteral("BalanceEvolutionDialog"), {{QStringLiteral("Account"), QStringLiteral("9999")}});
    ui.answer(QStringLiteral("BalanceEvolutionDialog"),
        {{QStringLiteral("Account"), QStringLiteral("1020")}, {QStringLiteral("DateTo"), QStringLiteral("15.06.2026")},
            {QStringLiteral("WithPrevious"), true}});
    ASSERT_TRUE(dialog->Show());
    EXPECT_EQ(boxes.shown().at(0).request.text, QStringLiteral("Das Konto '9999' gibt es nicht."));
    EXPECT_EQ(dialog->Account()->Code(), QStringLiteral("1020"));
    // Periods are months 1 to 6 because DateTo lies in June.
    EXPECT_EQ(dialog->PeriodFirst(), 1);
    ASSERT_EQ(dialog->PeriodLast(), 6);
    // A full month ends on its last day, and the final period ends on DateTo itself.
    EXPECT_EQ(dialog->PeriodDate(3), Date::fromYmd(2026, 3, 31));
    EXPECT_EQ(dialog->PeriodDate(6), Date::fromYmd(2026, 6, 15));
    suite::FinanceYear previous(files[0]);
    // Account IDs are looked up by code in the 2025 file, since the previous year is read from its
    // own file.
    const int id = previous.accountByCode(QStringLiteral("1020"))->id;
    for (int i = 1; i <= 6; ++i) {
        // Column 1 holds this year's balance at the period's end.
        EXPECT_EQ(dialog->PeriodBalance(i, 1), dialog->Account()->BalanceAt(dialog->PeriodDate(i))) << i;
        // The same day of the month, one year back.
        const Date lastYear = Date::fromQDate(dialog->PeriodDate(i).toQDate().addYears(-1));
        EXPECT_EQ(dialog->PeriodBalance(i, 2), previous.balance(id, lastYear).amount) << i;
    }
    // Period 7 lies past PeriodLast and fails with SubscriptOutOfRange.
    EXPECT_EQ(value::errorOf([&] { dialog->PeriodDate(7); }), value::err::SubscriptOutOfRange);
    // A cancelled dialog makes Show return false.
    ui.cancel(QStringLiteral("BalanceEvolutionDialog"));
    EXPECT_FALSE(dialog->Show());
}

// Period and option answers are handed over, and the editor writes tax rates to the file.
TEST_F(DialogsTest, VatDialogHandsOverThePeriodAndItsEditorChangesTheCodes)
{
    openYear(2026);
    const auto vat = suite->VatDialog();
    ui.answer(QStringLiteral("VatDialog"),
        {{QStringLiteral("DateFrom"), QStringLiteral("01.04.2026")},
            {QStringLiteral("DateTo"), QStringLiteral("30.06.2026")}, {QStringLiteral("WithDetails"), true}});
    vat->Show();
    EXPECT_FALSE(vat->Canceled());
    EXPECT_EQ(vat->DateFrom(), Variant(Date::fromYmd(2026, 4, 1)));
    EXPECT_TRUE(vat->WithDetails());
    // WithReport and WithReset were not answered, so these are the defaults.
    EXPECT_TRUE(vat->WithReport());
    EXPECT_FALSE(vat->WithReset());

    // Sets the rate of tax ID 4 to 2.5 through the editor's update list.
    ui.answer(QStringLiteral("VatEdit"),
        {{QStringLiteral("Update"),
            QVariantList {QVariantMap {{QStringLiteral("ID"), 4}, {QStringLiteral("Rate"), QStringLiteral("2.5")}}}}});
    vat->Edit();
    // Reading the file itself shows that the edit was written to the 2026 year.
    SqliteDb db(files[1], SqliteDb::Mode::ReadOnly);
    EXPECT_EQ(db.scalarReal(QStringLiteral("SELECT Rate FROM Taxes WHERE ID = 4")), 2.5);
    // The editor was shown under the caption 'Mehrwertsteuer'.
    EXPECT_EQ(ui.calls().last().caption, QStringLiteral("Mehrwertsteuer"));
}

} // namespace
