// The suite's account chooser, account catalog dialog and accounts-analysis dialog driven by
// scripted answers over the demo years; the collective-account list and the chart's yes/no
// attributes of the engine; what the demo years hold for the ledger views.

#include "suite/SuiteTest.h"
#include "suite/dialogs/AccountCatalogDialog.h"
#include "suite/dialogs/AccountChooser.h"
#include "suite/dialogs/AccountRangeDialog.h"
#include "suite/dialogs/AccountsAnalyzeDialog.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/engine/MasterAccountList.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"

namespace {

using suite::SqliteDb;

// Fixture that adds two helpers to the suite's test base: a one-value SQL count read straight from
// a demo file, and the text of the last message box shown.
class LedgerDialogsTest : public suitetest::SuiteTest {
protected:
    // Opens the file read-only, steps the statement once and reads column 0 as a long, so the SQL
    // must yield a row; a COUNT or MAX query always does.
    static qint64 count(const QString& file, const QString& sql)
    {
        SqliteDb db(file, SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(sql);
        query.step();
        return suite::stored::longAt(query, 0);
    }
    // Empty when no box has been shown yet; otherwise the text of the most recent one, which is
    // the complaint about the answer just refused.
    QString lastBox() const { return boxes.shown().isEmpty() ? QString() : boxes.shown().last().request.text; }
};

TEST_F(LedgerDialogsTest, AccountChooserHandsOverOneAccountOrASelectionOfSeveral)
{
    const auto engine = openYear(2026);
    const auto chooser = suite->AccountChooser();
    // Asking the suite for the chooser again gives the same object, so its results can be read
    // from either reference.
    EXPECT_EQ(suite->AccountChooser(), chooser);

    // Answers are used in the order they are queued: the unknown code 9999 is refused with a box
    // and the dialog shows again, taking the second answer.
    ui.answer(QStringLiteral("AccountChooser"), {{QStringLiteral("Accounts"), QStringLiteral("9999")}});
    ui.answer(QStringLiteral("AccountChooser"),
        {{QStringLiteral("Accounts"), QStringLiteral("1021")}, {QStringLiteral("StatementType"), 2},
            {QStringLiteral("DateFrom"), QStringLiteral("01.03.2026")}, {QStringLiteral("DateTo"), QString()},
            {QStringLiteral("JournalsToExclude"), QStringLiteral("3 7")}, {QStringLiteral("Reverse"), true}});
    chooser->AccountChoose(8, QStringLiteral("Konto wählen"), 0, 0);
    EXPECT_EQ(lastBox(), QStringLiteral("Das Konto '9999' gibt es nicht."));
    ASSERT_FALSE(chooser->Canceled());
    ASSERT_TRUE(chooser->Account());
    EXPECT_EQ(chooser->Account()->Code(), QStringLiteral("1021"));
    // Each selected account comes back as one string, a 'Chk' marker followed by Code= and Name=
    // parts separated by semicolons.
    EXPECT_EQ(chooser->Selection(), QStringList {QStringLiteral("Chk;Code=1021;Name=Bank UBS EUR")});
    EXPECT_EQ(chooser->StatementType(), 2);
    EXPECT_EQ(chooser->DateFrom().dateValue(), value::Date::fromYmd(2026, 3, 1));
    // The answered empty DateTo comes back as a null value, not as a date.
    EXPECT_TRUE(chooser->DateTo().isNull());
    // The journals typed with a space, '3 7', are given back separated by a comma.
    EXPECT_EQ(chooser->JournalsToExclude().stringValue(), QStringLiteral("3,7"));
    EXPECT_TRUE(chooser->Reverse());
    // Fields the answer leaves out keep false.
    EXPECT_FALSE(chooser->TrafficOnly());
    EXPECT_FALSE(chooser->DetailStatement());

    // Client accounts only; several chosen: no single account, the selection in the order given.
    ui.answer(QStringLiteral("AccountChooser"), {{QStringLiteral("Accounts"), QStringLiteral("1020")}});
    // 1020 is refused because the client chooser takes only client accounts; the second answer
    // names two codes separated by '; '.
    ui.answer(QStringLiteral("AccountChooser"),
        {{QStringLiteral("Accounts"), QStringLiteral("0013; 0010")}, {QStringLiteral("DetailStatement"), true}});
    chooser->ClientAccountChoose(6, QStringLiteral("Klientenkonto wählen"));
    EXPECT_EQ(lastBox(), QStringLiteral("Das Konto '1020' ist kein Klientenkonto."));
    EXPECT_EQ(ui.calls().last().caption, QStringLiteral("Klientenkonto wählen"));
    // With more than one account chosen there is no single Account, only the Selection, kept in
    // the order typed (0013 before 0010).
    EXPECT_FALSE(chooser->Account());
    EXPECT_EQ(chooser->Selection(),
        (QStringList {QStringLiteral("Chk;Code=0013;Name=Familie D'Alessandro"),
            QStringLiteral("Chk;Code=0010;Name=Nachlass Huber")}));
    EXPECT_TRUE(chooser->DetailStatement());

    // A cancelled run sets Canceled, which the earlier runs left false.
    ui.cancel(QStringLiteral("AccountChooser"));
    chooser->AccountChoose(8, QStringLiteral("Konto wählen"), 0, 0);
    EXPECT_TRUE(chooser->Canceled());
}

TEST_F(LedgerDialogsTest, AccountCatalogDialogGivesSectionsAsIdsAndKeepsItsAnswers)
{
    const auto engine = openYear(2026);
    const auto dialog = suite->AccountCatalogDialog();
    ui.answer(QStringLiteral("AccountCatalogDialog"), {{QStringLiteral("Masters"), QStringLiteral("1020")}});
    // The first answer, 1020, is refused as no collective account; the second picks collective
    // account 2030 and turns two options off.
    ui.answer(QStringLiteral("AccountCatalogDialog"),
        {{QStringLiteral("Balance"), false}, {QStringLiteral("Masters"), QStringLiteral("2030")},
            {QStringLiteral("SaldoNull"), false}, {QStringLiteral("SortByCode"), false}});
    dialog->Show(true);
    EXPECT_EQ(lastBox(), QStringLiteral("Das Konto '1020' ist kein Sammelkonto."));
    ASSERT_FALSE(dialog->DialogCanceled());
    const int master = engine->Accounts()->Item(QStringLiteral("2030"))->ID();
    // The selection names the section by number 2 and the collective account by its engine ID, not
    // by its code.
    EXPECT_EQ(dialog->CatalogSelection(), QStringLiteral("2;%1").arg(master));
    EXPECT_FALSE(dialog->SortByCode());
    // Options the answer did not touch keep true; only SaldoNull and SortByCode were answered
    // false.
    EXPECT_TRUE(dialog->AccountsNormal());
    EXPECT_TRUE(dialog->AccountsDeleted());
    EXPECT_TRUE(dialog->SaldoShow());
    EXPECT_TRUE(dialog->SaldoSoll());
    EXPECT_FALSE(dialog->SaldoNull());
    EXPECT_TRUE(dialog->SaldoHaben());

    // Cancelled: the answers of the last run stay and are offered again.
    ui.cancel(QStringLiteral("AccountCatalogDialog"));
    dialog->Show(true);
    EXPECT_TRUE(dialog->DialogCanceled());
    EXPECT_EQ(dialog->CatalogSelection(), QStringLiteral("2;%1").arg(master));
    // The cancelled run was prefilled with the previous run's answer, SortByCode false, and the
    // earlier selection stays readable.
    EXPECT_EQ(ui.calls().last().shown.value(QStringLiteral("SortByCode")).toBool(), false);
}

TEST_F(LedgerDialogsTest, AccountsAnalyzeFindsClientAccountsWithoutMovementsAndMarksThemOnRequest)
{
    const auto engine = openYear(2026);
    const value::Date since = value::Date::fromYmd(2026, 12, 1);
    // Independently: client accounts, not marked, without a movement from that day on.
    SqliteDb db(files[1], SqliteDb::Mode::ReadOnly);
    // Client accounts have MasterID > 0; DeleteOnCloture = 0 leaves out accounts already marked;
    // the subquery counts movements whose book entry is dated on or after the bound day.
    auto query = db.prepare(QStringLiteral(
        "SELECT Code FROM Accounts a WHERE MasterID > 0 AND DeleteOnCloture = 0 AND (SELECT COUNT(*) FROM Movements m "
        "JOIN BookEntries b ON b.ID = m.EntryID WHERE m.AccountID = a.ID AND b.Date >= ?) = 0 ORDER BY Code"));
    query.bind(1, suite::stored::fromDate(since));
    QStringList expected;
    // Each code is wrapped in double quotes, the form in which AccountsList gives them.
    while (query.step())
        expected.append(QLatin1Char('"') + query.text(0) + QLatin1Char('"'));
    // Guards that the day really filters: at least one account matches, but fewer than all client
    // accounts.
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_LT(expected.size(), count(files[1], QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE MasterID > 0")));

    const auto dialog = suite->AccountsAnalyzeDialog();
    ui.answer(QStringLiteral("AccountsAnalyzeDialog"),
        {{QStringLiteral("InactiveSince"), QStringLiteral("01.12.2026")}, {QStringLiteral("FollowUpWanted"), true}});
    dialog->Show();
    EXPECT_TRUE(dialog->ListWanted());
    EXPECT_TRUE(dialog->FollowUpWanted());
    // The quoted codes in code order, joined by ';'.
    EXPECT_EQ(dialog->AccountsList(), expected.join(QLatin1Char(';')));
    EXPECT_EQ(dialog->Text(), QStringLiteral("Klientenkonten ohne Bewegung seit 01.12.2026"));
    EXPECT_EQ(dialog->SheetName(), QString());
    // Every key, unquoted, names its account.
    for (QString key : expected)
        EXPECT_TRUE(engine->Accounts()->Item(key.remove(QLatin1Char('"')))) << key.toStdString();

    // FollowUp sets DeleteOnCloture on every account the list named.
    dialog->FollowUp();
    for (QString key : expected)
        EXPECT_TRUE(engine->Accounts()->Item(key.remove(QLatin1Char('"')))->DeleteOnCloture());

    ui.cancel(QStringLiteral("AccountsAnalyzeDialog"));
    dialog->Show();
    // A cancelled run clears both wishes.
    EXPECT_FALSE(dialog->ListWanted());
    EXPECT_FALSE(dialog->FollowUpWanted());
}

TEST_F(LedgerDialogsTest, AccountRangeDialogGivesTheCodesAndTheKindAndKeepsThemForTheNextShow)
{
    openYear(2026);
    const auto dialog = suite->AccountRangeDialog();
    // The spaces around 1000 are trimmed; CodeTo, left unanswered, comes back empty; the
    // GeneralLedger answer 'Klientenkonten' reads as false.
    ui.answer(QStringLiteral("AccountRangeDialog"),
        {{QStringLiteral("CodeFrom"), QStringLiteral(" 1000 ")},
            {QStringLiteral("GeneralLedger"), QStringLiteral("Klientenkonten")}});
    dialog->Show();
    EXPECT_FALSE(dialog->Canceled());
    EXPECT_EQ(dialog->CodeFrom(), value::Variant("1000"));
    EXPECT_EQ(dialog->CodeTo(), value::Variant(""));
    EXPECT_FALSE(dialog->GeneralLedger());

    ui.cancel(QStringLiteral("AccountRangeDialog"));
    dialog->Show();
    EXPECT_TRUE(dialog->Canceled());
    const auto calls = ui.callsOf(QStringLiteral("AccountRangeDialog"));
    ASSERT_EQ(calls.size(), 2);
    // The second showing is prefilled with the first run's answers, with GeneralLedger given as 0.
    EXPECT_EQ(calls[1].shown.value(QStringLiteral("CodeFrom")), QVariant(QStringLiteral("1000")));
    EXPECT_EQ(calls[1].shown.value(QStringLiteral("GeneralLedger")), QVariant(0));
}

TEST_F(LedgerDialogsTest, AccountMastersListTheCollectiveAccountsOnly)
{
    const auto engine = openYear(2026);
    const auto masters = engine->AccountMasters();
    // The 2026 demo year holds two collective accounts.
    EXPECT_EQ(masters->Count(), 2);
    const auto debtors = engine->Accounts()->Item(QStringLiteral("1100"));
    // Entries are keyed by 'ID' plus the engine ID; looking one up by its code (1020) or by an
    // unknown ID yields nothing.
    ASSERT_TRUE(masters->Item(QStringLiteral("ID%1").arg(debtors->ID())));
    EXPECT_EQ(masters->Item(QStringLiteral("ID%1").arg(debtors->ID()))->Name(), QStringLiteral("Debitoren"));
    EXPECT_FALSE(masters->Item(QStringLiteral("1020")));
    EXPECT_FALSE(masters->Item(QStringLiteral("ID99999")));
}

TEST_F(LedgerDialogsTest, PlanFlagsTellInputTaxRevaluationDeletionAndMovements)
{
    const auto engine = openYear(2025);
    const auto accounts = engine->Accounts();
    // One row per account code with the expected value of each of the four flags.
    struct Case {
        const char* code;
        bool f, h, i, j;
    } const cases[] = {
        {"6500", true, false, false, true}, // input tax, booked
        {"3400", false, false, false, true}, // sales tax
        {"1021", false, true, false, true}, // EUR bank: revalued
        {"6599", true, false, true, true}, // deleted at the closing
        {"1300", false, false, false, false}, // never booked
    };
    for (const Case& c : cases) {
        const auto account = accounts->Item(QString::fromLatin1(c.code));
        // Streaming the code names the failing row; ASSERT stops the whole test at the first code
        // that is missing.
        ASSERT_TRUE(account) << c.code;
        EXPECT_EQ(account->PlanFlagF(), c.f) << c.code;
        EXPECT_EQ(account->PlanFlagH(), c.h) << c.code;
        EXPECT_EQ(account->PlanFlagI(), c.i) << c.code;
        EXPECT_EQ(account->PlanFlagJ(), c.j) << c.code;
    }
}

TEST_F(LedgerDialogsTest, DemoYearsHoldWhatTheLedgerViewsShow)
{
    // The same rules are checked in each demo year's file.
    for (const QString& file : files) {
        // General-ledger accounts carry MasterID 0, client accounts their collective account.
        EXPECT_EQ(count(file, QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE MasterID IS NULL")), 0);
        // General-ledger accounts must all carry MasterID 0.
        EXPECT_EQ(
            count(file, QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE IsGeneralLedger <> 0 AND MasterID <> 0")),
            0);
        // The cash account has more than 50 movements, the post account fewer but some.
        EXPECT_GT(count(file,
                      QStringLiteral("SELECT COUNT(*) FROM Movements m JOIN Accounts a ON a.ID = m.AccountID "
                                     "WHERE a.Code = '1000'")),
            50);
        // The EUR account has movements in both years.
        EXPECT_GT(count(file,
                      QStringLiteral("SELECT COUNT(*) FROM Movements m JOIN Accounts a ON a.ID = m.AccountID "
                                     "WHERE a.Code = '1021' AND m.FCAmount <> 0")),
            0);
    }
    // Nine levels from the root to the deepest account.
    EXPECT_EQ(count(files[1],
                  QStringLiteral("WITH RECURSIVE up(id, depth) AS (SELECT ID, 1 FROM Accounts WHERE "
                                 "Code = '1604' UNION ALL SELECT a.ParentID, depth + 1 FROM Accounts a "
                                 "JOIN up ON a.ID = up.id WHERE a.ParentID IS NOT NULL) "
                                 "SELECT MAX(depth) FROM up")),
        9);
    // The client opened in the second year is in that year's file only, with movements.
    EXPECT_EQ(count(files[0], QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Code = '0015'")), 0);
    // The same code, 0015, is missing in files[0] but has movements in files[1].
    EXPECT_GT(count(files[1],
                  QStringLiteral("SELECT COUNT(*) FROM Movements m JOIN Accounts a ON a.ID = m.AccountID "
                                 "WHERE a.Code = '0015'")),
        0);
}

} // namespace
