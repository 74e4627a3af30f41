/*
 * Shows how one account's balance developed over a series of periods, as one row per period and a
 * line chart. Populate runs WriteBalanceSheet. On the first write, WriteBalanceSheet copies the
 * account, the dates and the periods from the balance-evolution dialog; on later writes it reads
 * the account again by its code and asks it for fresh balances at the same dates. It makes the
 * sheet from Frame() only once, then writes the rows and rebuilds the chart in that order. Rows()
 * depends on mlRows, which the row writing sets, and the chart's data range is taken from Rows().
 */
#include "views/finance/TFViewBalance.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ScreenState.h"
#include "suite/dialogs/BalanceEvolutionDialog.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "xl/Application.h"
#include "xl/ChartObjects.h"
#include "xl/Font.h"
#include "xl/Range.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

// Sheet columns: A holds the period's end, B its balance and C the previous year's balance.
enum Column { PeriodEnd = 1, Balance, PreviousBalance };

// Whole numbers with thousands separators; the third section shows a zero as a dash.
const QString BalanceFormat = QStringLiteral("_ * #,##0_ ;_ * -#,##0_ ;_ * \" - \"??_ ;_ @_ ");
// Row 1 holds the print hint, row 2 the years' captions.
constexpr long FirstRow = 3;
const QString PrintHint = QStringLiteral("Drucken: Zuerst Diagramm anklicken - dann drucken!");

} // namespace

// The captions of B and C hold the year of DateTo and the year before, each with a leading
// apostrophe so the cell keeps text. A DateTo in year Y gives 'Y and 'Y-1. Both captions stay
// empty when DateTo is not a date, and C's also stays empty without WithPrevious.
core::ReportFrame TFViewBalance::Frame() const
{
    QString year;
    QString previousYear;
    if (value::IsDate(DateTo)) {
        const int y = value::CDate(DateTo).toQDate().year();
        year = QStringLiteral("'%1").arg(y);
        if (WithPrevious)
            previousYear = QStringLiteral("'%1").arg(y - 1);
    }
    // The print hint is the sheet's title: bold and at the top of its row (red, larger and its row
    // higher by WriteBalanceRows).
    return {.orientation = xl::xlLandscape,
        .titles = {core::FrameTitle::line(QStringLiteral("A1"), PrintHint)},
        .firstRow = FirstRow,
        .columns = {{.column = PeriodEnd, .name = QStringLiteral("PeriodDate")},
            {.column = Balance, .name = QStringLiteral("PeriodBalance"), .caption = year,
                .style = {.numberFormat = BalanceFormat}},
            {.column = PreviousBalance, .name = QStringLiteral("PeriodBalance of the year before"),
                .caption = previousYear, .style = {.numberFormat = BalanceFormat}}}};
}

long TFViewBalance::Rows() const
{
    // Counts rows from row 1: the hint, the captions and the periods written. Twelve periods give
    // 14.
    return FirstRow - 1 + mlRows;
}

void TFViewBalance::Populate()
{
    captureDatabaseName();
    WriteBalanceSheet();
    if (const auto sheet = Sheet())
        sheet->Range(QStringLiteral("A1")).Select();
    Sheet_Activate();
    foundation::ScreenOn();
}

void TFViewBalance::WriteBalanceSheet()
{
    // Account is null only before the first write, so the dialog is read once and its choices are
    // kept for every refresh.
    if (!Account) {
        // The first write takes the dialog's answers; later writes keep them.
        const auto dialog = value::Required(core::goSuiteInterface).BalanceEvolutionDialog();
        value::Required(dialog);
        Account = dialog->Account();
        DateFrom = dialog->DateFrom();
        DateTo = dialog->DateTo();
        WithPrevious = dialog->WithPrevious();
        // PeriodBalance(i, 1) is kept as the balance and PeriodBalance(i, 2) as the previous
        // year's value.
        for (int i = dialog->PeriodFirst(); i <= dialog->PeriodLast(); ++i)
            m_periods.append({dialog->PeriodDate(i), dialog->PeriodBalance(i, 1), dialog->PeriodBalance(i, 2)});
    } else {
        // A refresh re-reads only the current balances, with one date per period in m_periods
        // order. The previous year's values stay as the dialog gave them.
        const auto account = value::Required(core::goFinanceEngine).Accounts()->Item(Account->Code());
        value::Required(account);
        Account = account;
        std::vector<value::Date> dates;
        for (const Period& p : m_periods)
            dates.push_back(p.date);
        const std::vector<value::Currency> balances = Account->BalancesAt(dates);
        for (qsizetype i = 0; i < m_periods.size(); ++i)
            m_periods[i].balance = balances[size_t(i)];
    }
    // The sheet is created once; a refresh writes into the sheet that already exists.
    if (!Sheet()) {
        const auto sheet
            = core::FrameSheetNew(QStringLiteral("Saldoentwicklung ") + value::Required(Account).Code(), Frame());
        value::Required(sheet);
        setSheet(sheet);
    }
    // The rows must come first, because the chart's source range ends at Rows(), which counts the
    // rows just written.
    WriteBalanceRows();
    AddBalanceChart();
}

void TFViewBalance::WriteBalanceRows()
{
    const auto sheet = Sheet();
    // A refresh deletes the rows from row 1 on: the hint is written again.
    const core::ReportFrame frame = Frame();
    // DeleteRows removes row 1 as well, so the titles and the hint's colour, size and row height
    // are set on every write.
    core::WriteFrameTitles(*sheet, frame);
    const xl::Range hint = sheet->Range(frame.titles.front().cell);
    hint.Font().setColor(255);
    hint.Font().setSize(12);
    sheet->Rows(1).setRowHeight(30);
    // mlRows is counted by the rows object; a refused NextRow ends the period list early.
    core::ReportRows rows(sheet, frame, mlRows);
    for (const Period& p : m_periods) {
        if (!rows.NextRow())
            break;
        rows.SetEntry(PeriodEnd, p.date);
        rows.Set(Balance, p.balance);
        if (WithPrevious)
            rows.Set(PreviousBalance, p.previous);
    }
    rows.Flush();
}

void TFViewBalance::AddBalanceChart()
{
    const auto sheet = Sheet();
    Book = sheet->Parent();
    if (Book) {
        // The callback holds only a weak pointer, so the subscription does not keep the view
        // alive, and it does nothing once the view is gone.
        std::weak_ptr<TFViewBalance> self = std::static_pointer_cast<TFViewBalance>(shared_from_this());
        m_beforePrint = Book->events().BeforePrint.subscribe([self](bool& cancel) {
            if (const auto view = self.lock())
                view->Book_BeforePrint(cancel);
        });
    }
    // One chart: the chart of an earlier write goes.
    auto& charts = sheet->ChartObjects();
    // Item(1) is deleted repeatedly because the collection shrinks with each deletion.
    while (charts.Count() > 0)
        charts.Item(1)->Delete();
    // The captions row and every period row are selected just before AddChart, so the new chart is
    // built from that range.
    sheet->Range(QStringLiteral("A2:C%1").arg(Rows())).Select();
    const auto chart = charts.AddChart(xl::xlLine);
    chart->Select();
    chart->setName(QStringLiteral("Saldoentwicklung"));
    chart->setLeft(0);
    chart->setTop(sheet->Range(QStringLiteral("A2")).Top());
    chart->setHeight(600);
    chart->setWidth(900);
    chart->Chart().setChartType(xl::xlLine);
    chart->Chart().setHasTitle(true);
    chart->Chart().ChartTitle().setText(QStringLiteral("Saldoentwicklung: ") + Account->DisplayName());
}

void TFViewBalance::Refresh()
{
    refreshWith([this] { Populate(); });
}

void TFViewBalance::DeleteRows()
{
    // Two rows beyond Rows() are deleted as well, starting from row 1, which is why
    // WriteBalanceRows rewrites the hint.
    deleteDataRows(1, Rows() + 2, QStringLiteral("A1"));
}

void TFViewBalance::Book_BeforePrint(bool& Cancel)
{
    // The event comes for every print of the workbook; a chart can only be selected on the active
    // sheet, so a print of another sheet leaves the selection alone and goes on.
    const auto sheet = Sheet();
    const auto book = sheet ? sheet->Parent() : nullptr;
    const auto application = book ? book->Parent() : nullptr;
    // Only when this view's sheet is active and has a chart is the chart selected; Cancel is
    // cleared in every case.
    if (application && application->ActiveSheet() == sheet && sheet->ChartObjects().Count() > 0)
        sheet->ChartObjects().Item(1)->Select();
    Cancel = false;
}

QList<core::PopupRow> TFViewBalance::PopupRows(long)
{
    // The print entry selects the first chart before printing the sheet.
    return {{QStringLiteral("Drucken"), QStringLiteral("Print"), 6503, true, [this] {
                 const auto sheet = Sheet();
                 if (sheet->ChartObjects().Count() > 0)
                     sheet->ChartObjects().Item(1)->Select();
                 sheet->PrintOut(true);
             }}};
}

} // namespace views
