// The batch account statements on the demo year 2026: a code range of general-ledger accounts gives
// one sheet per account with movements, in code order, and a summary with the counts; Esc stops the
// batch after some statements and the summary says what was made; the accounts marked for deletion;
// the options dialog's Qt face offscreen.

#include "selection/BatchLaunchers.h"
#include "core/Globals.h"
#include "core/ReportView.h"
#include "core/Reports.h"
#include "platform/KeyState.h"
#include "selection/WriteAccountsForm.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/AddinFixture.h"
#include "ui/QtFormDialog.h"
#include "ui/QtFormWidget.h"
#include "ui/ScriptedMessageBox.h"
#include "views/finance/TFViewDetailAccountStatement.h"
#include "xl/Application.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace addintest;

namespace {

class BatchStatementsTest : public AddinFixture {
protected:
    // The general-ledger accounts from 1000 to 1999 that are neither sum nor collective accounts, in
    // code order, with their movements counted (by SQL of the test's own).
    QList<std::pair<QString, int>> ledgerAccounts() const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(QStringLiteral(
            "SELECT a.Code, (SELECT COUNT(*) FROM Movements m WHERE m.AccountID = a.ID) FROM Accounts a WHERE "
            "a.MasterID = 0 AND a.IsSum = 0 AND a.IsMaster = 0 AND a.Code >= '1000' AND a.Code <= '1999' "
            "ORDER BY a.Code"));
        QList<std::pair<QString, int>> accounts;
        while (query.step())
            accounts.append({query.text(0), suite::stored::longAt(query, 1)});
        return accounts;
    }
    void chooseRange()
    {
        suiteUi.answer(QStringLiteral("AccountRangeDialog"),
            {{QStringLiteral("CodeFrom"), QStringLiteral("1000")}, {QStringLiteral("CodeTo"), QStringLiteral("1999")},
                {QStringLiteral("GeneralLedger"), QStringLiteral("Fibukonten")}});
    }
    QStringList sheetNames() const
    {
        QStringList names;
        const auto book = app->ActiveWorkbook();
        for (int i = 1; i <= book->Worksheets().Count(); ++i)
            names << book->Worksheets().Item(i)->Name();
        return names;
    }
};

TEST_F(BatchStatementsTest, ACodeRangeWritesOneSheetPerAccountWithMovementsInCodeOrder)
{
    const auto accounts = ledgerAccounts();
    QStringList expected;
    int bookings = 0;
    for (const auto& [code, movements] : accounts)
        if (movements > 0) {
            expected << QStringLiteral("Auszug ") + code;
            bookings += movements;
        }
    ASSERT_GT(expected.size(), 2);
    ASSERT_LT(expected.size(), accounts.size()); // some accounts have no movement
    const int before = core::goReports->ReportSheetsCount();
    chooseRange();
    suiteUi.answer(QStringLiteral("frmWriteAccounts"), {});
    command(QStringLiteral("F_ViewAccountsRange"));

    const auto calls = suiteUi.callsOf(QStringLiteral("frmWriteAccounts"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].shown.value(QStringLiteral("lblText")),
        QVariant(QStringLiteral("Bereich Fibukonten von \"1000\" bis \"1999\"")));
    EXPECT_EQ(calls[0].shown.value(QStringLiteral("txtEnd")), QVariant(QString::number(accounts.size())));
    EXPECT_EQ(core::goReports->ReportSheetsCount() - before, expected.size());
    QStringList names = sheetNames();
    names.removeAll(QStringLiteral("Tabelle1"));
    // Accounts of property management carry their type's letter: "Auszug (M) 19110101".
    names.replaceInStrings(QRegularExpression(QStringLiteral(R"(^Auszug \([A-Z]\) )")), QStringLiteral("Auszug "));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(shownBoxes().last(),
        QStringLiteral(
            "Kontoauszüge|Bereich Fibukonten von \"1000\" bis \"1999\"\r\nAnzahl Konten %1\r\n\r\nReihenfolge "
            "von 1 bis %1\r\n\r\nEs wurden generiert:\r\n%2  Kontoauszüge mit\r\n%3  Buchungen")
            .arg(accounts.size())
            .arg(expected.size())
            .arg(bookings));
}

TEST_F(BatchStatementsTest, EscStopsAfterTheStatementInProgressAndTheSummarySaysWhatWasMade)
{
    chooseRange();
    suiteUi.answer(QStringLiteral("frmWriteAccounts"),
        {{QStringLiteral("chkPrintEmpty"), true}, {QStringLiteral("chkNewWorkBook"), false}});
    platform::LatchedKeyState keys;
    platform::setKeyState(&keys);
    const int before = core::goReports->ReportSheetsCount();
    // Esc is pressed once the first statement stands registered.
    std::function<void()> pressAfterFirst = [&] {
        if (core::goReports->ReportSheetsCount() > before)
            keys.pressEscape();
        else
            pump.post(pressAfterFirst);
    };
    pump.post(pressAfterFirst);
    boxes.enqueue(ui::Answer::Yes);
    command(QStringLiteral("F_ViewAccountsRange"));
    platform::setKeyState(nullptr);
    const QStringList shown = shownBoxes();
    EXPECT_EQ(shown.filter(QStringLiteral("Abbrechen?")).size(), 1) << shown.join(u'\n').toStdString();
    const int made = core::goReports->ReportSheetsCount() - before;
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(shown.last().contains(QStringLiteral("Es wurden generiert:\r\n%1  Kontoauszüge mit").arg(made)))
        << shown.last().toStdString();
}

TEST_F(BatchStatementsTest, CancelledDialogAndAnEmptySelectionEndQuietlyOrWithTheirMessage)
{
    const int before = core::goReports->ReportSheetsCount();
    chooseRange();
    suiteUi.cancel(QStringLiteral("frmWriteAccounts"));
    command(QStringLiteral("F_ViewAccountsRange"));
    EXPECT_EQ(core::goReports->ReportSheetsCount(), before);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // No account is marked for deletion in the demo year.
    command(QStringLiteral("F_CloturePrintDeleted"));
    EXPECT_EQ(
        shownBoxes().last(), QStringLiteral("Kontoauszüge|Zum Löschen markierte Konten\r\nKeine Konten gefunden!"));

    // Two client accounts with movements marked: their statements over all years.
    executeSql(yearFile(2026),
        QStringLiteral("UPDATE Accounts SET DeleteOnCloture = True WHERE ID IN (SELECT TOP 2 AccountID FROM Movements "
                       "INNER JOIN Accounts ON Accounts.ID = Movements.AccountID WHERE Accounts.MasterID <> 0)"));
    suiteUi.answer(QStringLiteral("frmWriteAccounts"), {{QStringLiteral("chkNewWorkBook"), false}});
    command(QStringLiteral("F_CloturePrintDeleted"));
    EXPECT_TRUE(
        shownBoxes().last().startsWith(QStringLiteral("Kontoauszüge|Zum Löschen markierte Konten\r\nAnzahl Konten ")))
        << shownBoxes().last().toStdString();
    EXPECT_GT(core::goReports->ReportSheetsCount(), before);
}

TEST_F(BatchStatementsTest, ClientAccountsGetTheStatementOverAllYearsAndPrintingLeavesNoSheet)
{
    suiteUi.answer(
        QStringLiteral("AccountRangeDialog"), {{QStringLiteral("GeneralLedger"), QStringLiteral("Klientenkonten")}});
    suiteUi.answer(QStringLiteral("frmWriteAccounts"), {{QStringLiteral("txtEnd"), QStringLiteral("2")}});
    const int before = core::goReports->ReportSheetsCount();
    command(QStringLiteral("F_ViewAccountsRange"));
    const auto calls = suiteUi.callsOf(QStringLiteral("frmWriteAccounts"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].shown.value(QStringLiteral("chkClientsFull")), QVariant(true));
    ASSERT_GT(core::goReports->ReportSheetsCount(), before);
    for (int i = before; i < core::goReports->ReportSheetsCount(); ++i)
        EXPECT_TRUE(
            std::dynamic_pointer_cast<views::TFViewDetailAccountStatement>(core::goReports->ReportSheets().value(i)));

    // Printed directly: counted in the summary, no sheet stays, no view is registered.
    const int registered = core::goReports->ReportSheetsCount();
    chooseRange();
    suiteUi.answer(QStringLiteral("frmWriteAccounts"),
        {{QStringLiteral("optPrint"), 1}, {QStringLiteral("chkNewWorkBook"), false},
            {QStringLiteral("txtEnd"), QStringLiteral("3")}});
    const QStringList sheetsBefore = sheetNames();
    command(QStringLiteral("F_ViewAccountsRange"));
    EXPECT_EQ(core::goReports->ReportSheetsCount(), registered);
    EXPECT_EQ(sheetNames(), sheetsBefore);
    EXPECT_TRUE(shownBoxes().last().contains(QStringLiteral("Reihenfolge von 1 bis 3")))
        << shownBoxes().last().toStdString();
    EXPECT_FALSE(shownBoxes().last().contains(QStringLiteral("\r\n0  Kontoauszüge mit")));
}

TEST(WriteAccountsFormTest, APositionThatIsNoNumberFallsBackAndKeepsTheFocus)
{
    ui::ScopedScriptedMessageBox boxes;
    selection::WriteAccountsForm dialog;
    dialog.AccountTotal = 12;
    dialog.form().setValue(QStringLiteral("txtStart"), QStringLiteral("1"));
    dialog.form().setValue(QStringLiteral("txtEnd"), QStringLiteral("12"));
    ui::QtFormDialog window(dialog.form());
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* start = qobject_cast<QLineEdit*>(window.fields()->editor(QStringLiteral("txtStart")));
    auto* end = qobject_cast<QLineEdit*>(window.fields()->editor(QStringLiteral("txtEnd")));
    ASSERT_TRUE(start && end);
    const auto focused = [](QWidget* w) { return QTest::qWaitFor([w] { return w->hasFocus(); }, 2000); };
    start->setFocus();
    ASSERT_TRUE(focused(start));
    start->selectAll();
    QTest::keyClick(start, Qt::Key_Delete);
    window.okButton()->click();
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_TRUE(start->hasFocus());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(
        boxes.shown()[0].request.text, QStringLiteral("Kann die Zahl nicht erkennen!\r\nBitte nochmals eingeben!"));
    EXPECT_EQ(start->text(), QStringLiteral("1"));

    QTest::keyClicks(start, QStringLiteral("2"));
    end->setFocus();
    ASSERT_TRUE(focused(end));
    end->selectAll();
    QTest::keyClicks(end, QStringLiteral("3.6"));
    window.okButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.text(QStringLiteral("txtEnd")), QStringLiteral("4"));
}

} // namespace
