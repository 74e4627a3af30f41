// The batch account statements on the demo year 2026: a code range of general-ledger accounts gives
// one sheet per account with movements, in code order, and a summary with the counts; Esc stops the
// batch after some statements and the summary says what was made; the accounts marked for deletion;
// the period chosen on the date frames of the options dialog; the dialog's Qt face offscreen.

#include "selection/BatchLaunchers.h"
#include "core/Globals.h"
#include "core/ReportView.h"
#include "core/Reports.h"
#include "platform/KeyState.h"
#include "selection/WriteAccountsForm.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/AddinFixture.h"
#include "support/PeriodChoices.h"
#include "support/ValueTesting.h"
#include "ui/DateLineEdit.h"
#include "ui/QtFormDialog.h"
#include "ui/QtFormWidget.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Conversions.h"
#include "views/finance/TFViewDetailAccountStatement.h"
#include "xl/Application.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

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
    // An account's movements within a period, by SQL of the test's own: their IDs, the sums of
    // debit and credit, and the balance at the period's end (opening balance and every movement up
    // to the end).
    struct PeriodFigures {
        QList<qint64> movements;
        value::Currency debit;
        value::Currency credit;
        value::Currency closing;
    };
    PeriodFigures periodFigures(const QString& code, value::Date from, value::Date to) const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(QStringLiteral(
            "SELECT m.ID, m.Amount, b.Date >= ?2 FROM Movements m INNER JOIN BookEntries b ON b.ID = m.EntryID "
            "INNER JOIN Accounts a ON a.ID = m.AccountID WHERE a.Code = ?1 AND b.Date < ?3 ORDER BY m.ID"));
        query.bind(1, code).bind(2, from.serial()).bind(3, to.serial() + 1);
        PeriodFigures figures;
        auto opening = db.prepare(QStringLiteral("SELECT OpeningBalance FROM Accounts WHERE Code = ?1"));
        opening.bind(1, code);
        if (opening.step())
            figures.closing = suite::stored::currencyAt(opening, 0);
        while (query.step()) {
            const value::Currency amount = suite::stored::currencyAt(query, 1);
            figures.closing += amount;
            if (suite::stored::longAt(query, 2) == 0)
                continue;
            figures.movements << query.int64(0);
            (amount > value::Currency() ? figures.debit : figures.credit) += amount.abs();
        }
        return figures;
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

// The batch's period chosen on the date frames as the entry search chooses it: a quarter, and the
// three months up to an end date (a start counted back from the end, given in one answer). Each
// statement lists the account's movements of the period and ends on its balance at the period's end.
TEST_F(BatchStatementsTest, APeriodChosenOnTheDateFramesGivesEveryStatementThatPeriodsMovements)
{
    using value::Date;
    struct Case {
        const char* name;
        QVariantMap answer;
        Date from;
        Date to;
    };
    const QList<Case> cases {
        {"the third quarter of 2026",
            {{"optFromMode", "Datum"}, {"cbxFromType", "Quartal"}, {"txtFromYear", "2026"}, {"cbxFromCount", "3"},
                {"optToMode", "Anzahl"}},
            Date::fromYmd(2026, 7, 1), Date::fromYmd(2026, 9, 30)},
        {"the three months up to 31.08.2026",
            {{"optToMode", "Datum"}, {"dtpTo", "31.08.2026"}, {"optFromMode", "Anzahl"}, {"cbxFromType", "Monat"},
                {"txtFromCount", "3"}},
            Date::fromYmd(2026, 6, 1), Date::fromYmd(2026, 8, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooseRange();
        suiteUi.answer(QStringLiteral("frmWriteAccounts"), c.answer);
        command(QStringLiteral("F_ViewAccountsRange"));
        const QString period
            = QStringLiteral("von %1 bis %2").arg(c.from.toQDate().toString(QStringLiteral("dd.MM.yyyy")),
                c.to.toQDate().toString(QStringLiteral("dd.MM.yyyy")));

        QStringList expected;
        for (const auto& [code, all] : ledgerAccounts())
            if (!periodFigures(code, c.from, c.to).movements.isEmpty())
                expected << code;
        ASSERT_GT(expected.size(), 2);
        const auto book = app->ActiveWorkbook();
        QStringList written;
        for (int i = 1; i <= book->Worksheets().Count(); ++i) {
            const auto sheet = book->Worksheets().Item(i);
            const QRegularExpressionMatch name
                = QRegularExpression(QStringLiteral(R"(^Auszug (?:\([A-Z]\) )?(\d+)$)")).match(sheet->Name());
            if (!name.hasMatch())
                continue;
            const QString code = name.captured(1);
            written << code;
            SCOPED_TRACE(code.toStdString());
            QStringList titles; // the period stands above the balance column of the account's currency
            for (int column = 1; column <= 18; ++column)
                titles << value::CStr(sheet->cellValue(2, column));
            EXPECT_TRUE(titles.contains(period)) << titles.join(u'|').toStdString();
            const PeriodFigures figures = periodFigures(code, c.from, c.to);
            QList<qint64> listed;
            value::Currency debit;
            value::Currency credit;
            int row = 5;
            for (; row < 10000 && value::CStr(sheet->cellValue(row, 7)) != QStringLiteral("Total"); ++row) {
                listed << qint64(value::CDbl(sheet->cellValue(row, 4)));
                debit += value::CCur(sheet->cellValue(row, 12));
                credit += value::CCur(sheet->cellValue(row, 13));
            }
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(listed, figures.movements);
            EXPECT_EQ(debit, figures.debit);
            EXPECT_EQ(credit, figures.credit);
            EXPECT_EQ(value::CCur(sheet->cellValue(row, 14)), figures.closing);
        }
        EXPECT_EQ(written, expected);
    }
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

    // A key that cannot belong to a number beeps and does not appear.
    QTest::keyClicks(start, QStringLiteral("x2"));
    EXPECT_EQ(boxes.beeps(), 1);
    EXPECT_FALSE(start->text().contains(u'x'));
    EXPECT_TRUE(start->text().endsWith(u'2'));
    end->setFocus();
    ASSERT_TRUE(focused(end));
    end->selectAll();
    QTest::keyClicks(end, QStringLiteral("3.6"));
    window.okButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.text(QStringLiteral("txtEnd")), QStringLiteral("4"));
}

// The date frames stand side by side, named as on the entry search; choosing the end's date and
// then a start counted back from it sets the batch's period; the buttons read "Ok" and "Abbrechen".
TEST(WriteAccountsFormTest, TheQtFaceShowsBothDateFramesSideBySide)
{
    selection::WriteAccountsForm dialog;
    ui::QtFormDialog window(dialog.form());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QGroupBox* from = nullptr;
    QGroupBox* to = nullptr;
    for (QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        if (frame->title() == QStringLiteral("(von)"))
            from = frame;
        if (frame->title() == QStringLiteral("(bis)"))
            to = frame;
    }
    ASSERT_TRUE(from && to);
    EXPECT_EQ(from->geometry().top(), to->geometry().top());
    EXPECT_LT(from->geometry().right(), to->geometry().left());
    EXPECT_EQ(window.okButton()->text(), QStringLiteral("Ok"));
    EXPECT_EQ(window.cancelButton()->text(), QStringLiteral("Abbrechen"));

    const auto fromModes = window.fields()->editor(QStringLiteral("optFromMode"))->findChildren<QRadioButton*>();
    const auto toModes = window.fields()->editor(QStringLiteral("optToMode"))->findChildren<QRadioButton*>();
    ASSERT_EQ(fromModes.size(), 4);
    ASSERT_EQ(toModes.size(), 4);
    EXPECT_FALSE(fromModes[2]->isEnabled()); // "Anzahl" needs the end's date first
    toModes[1]->click();
    fromModes[2]->click();
    EXPECT_TRUE(window.fields()->editor(QStringLiteral("txtFromCount"))->isVisibleTo(&window));
    EXPECT_EQ(dialog.DateRange.DateFrom(), dialog.DateRange.DateTo()); // one day: today back to today
    EXPECT_FALSE(dialog.DateRange.SQL(QStringLiteral("Date")).isEmpty());
}

// The period types the date frames offer: a side given by a date has no "Tag", a side counting
// periods has it (as the run-script guide lists them).
TEST(WriteAccountsFormTest, ADayIsAPeriodTypeOnlyOfASideThatCountsPeriods)
{
    selection::WriteAccountsForm dialog;
    ui::DialogForm& form = dialog.form();
    form.answer(QStringLiteral("optFromMode"), QStringLiteral("Datum"));
    QStringList types;
    for (const auto& choice : form.field(QStringLiteral("cbxFromType")).choices)
        types << choice.second;
    EXPECT_EQ(types, QStringList({"Datum", "Woche", "Monat", "Quartal", "Semester", "Jahr"}));
    EXPECT_EQ(value::errorOf([&] { form.answer(QStringLiteral("cbxFromType"), QStringLiteral("Tag")); }),
        value::err::TypeMismatch);
    form.answer(QStringLiteral("optToMode"), QStringLiteral("Anzahl"));
    form.answer(QStringLiteral("cbxToType"), QStringLiteral("Tag"));
    form.answer(QStringLiteral("txtToCount"), QStringLiteral("3"));
    form.validate(QStringLiteral("txtToCount"));
    form.answer(QStringLiteral("dtpFrom"), QStringLiteral("30.09.2026"));
    EXPECT_EQ(dialog.DateRange.Description(), QStringLiteral("Datum: Vom 30.09.2026 bis am 02.10.2026"));
}

} // namespace

// The window keeps the width it opened with whatever the date frames show (it grew from 438 to 942
// pixels as choices were made), and each date box shows the widest date whole.
TEST(WriteAccountsFormTest, TheQtFaceKeepsItsWidthAndShowsWholeDates)
{
    selection::WriteAccountsForm dialog;
    dialog.AccountTotal = 42;
    dialog.form().setValue(QStringLiteral("lblText"), QStringLiteral("Hauptbuchkonten von 1000 bis 9999"));
    dialog.form().setValue(QStringLiteral("lblTotal"), QStringLiteral("42 Konten, 1234 Buchungen"));
    dialog.form().setValue(QStringLiteral("txtStart"), QStringLiteral("1"));
    dialog.form().setValue(QStringLiteral("txtEnd"), QStringLiteral("42"));
    ui::QtFormDialog window(dialog.form());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int width = window.width();
    EXPECT_LE(width, 800);
    QStringList seen;
    const auto look = [&](const QString& step) {
        QApplication::processEvents();
        EXPECT_EQ(window.width(), width) << step.toStdString();
        for (auto* date : window.findChildren<ui::DateLineEdit*>()) {
            if (!date->isVisibleTo(&window))
                continue;
            // Just before the calendar button the widest date has ended.
            date->setText(QStringLiteral("31.12.2026"));
            date->setCursorPosition(0);
            const auto* button = date->findChild<QToolButton*>();
            ASSERT_TRUE(button);
            EXPECT_EQ(date->cursorPositionAt(QPoint(button->geometry().left() - 1, date->height() / 2)), 10)
                << step.toStdString() << " " << date->width();
            seen << step;
        }
    };
    testsupport::walkPeriodTypes(window, look);
    testsupport::modeButtons(window, "optFromMode")[2]->click();
    look(QStringLiteral("Anzahl"));
    testsupport::modeButtons(window, "optToMode")[3]->click();
    look(QStringLiteral("bis Anzahl"));
    EXPECT_FALSE(seen.isEmpty());
}
