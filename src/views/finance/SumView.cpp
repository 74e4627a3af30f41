// SumView: members, titles, population, refresh and drill-down (see SumView.h).

#include "views/finance/SumView.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "core/HandlerTrace.h"
#include "core/Menus.h"
#include "core/ReportRows.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ScreenState.h"
#include "foundation/SqlText.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/Format.h"
#include "value/Required.h"
#include "views/finance/TreeLaunchers.h"
#include "views/property/modLiegenConst.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <QDate>
#include <algorithm>

namespace views {

namespace {

// Appended to the subtitle when TrafficOnly is set and the account qualifies, as subtitle decides.
const QString TrafficOnlyNote = QStringLiteral("    (nur Verkehr, ohne Eingangssaldo)");

} // namespace

// Builds the layout the sheet is created and refreshed with; landscape and the kept orientation
// follow WithPercent, and titles are set only when an Account exists, since subtitle requires one.
core::ReportFrame SumView::Frame() const
{
    // The columns the report does not show are hidden; the previous year and the percentages show
    // theirs after the rows (AddPreviousYear, ArrangePercentColumns).
    const auto hidden = [](int column, const char* name, const char* caption) {
        return core::FrameColumn {.column = column,
            .name = QString::fromLatin1(name),
            .caption = QString::fromLatin1(caption),
            .hidden = true};
    };
    const auto shown = [](int column, const char* name, const char* caption) {
        return core::FrameColumn {
            .column = column, .name = QString::fromLatin1(name), .caption = QString::fromLatin1(caption)};
    };
    core::ReportFrame frame {.templateKey = QStringLiteral("TFSumView"),
        .printTitleRows = QStringLiteral("$1:$4"),
        .printTitleColumns = QStringLiteral("$C:$C"),
        .keepOrientation = WithPercent,
        .orientation = WithPercent ? xl::xlLandscape : 0,
        .firstRow = 5,
        .columns
        = {hidden(Code, "Accounts_1.Code", ""), hidden(Marker, "beg/end", ""), shown(Label, "AccountLabel", "Konto"),
            shown(Debit, "Debit", "Soll"), hidden(DebitPercent, "DebitPercent", "%"), shown(Credit, "Credit", "Haben"),
            hidden(CreditPercent, "CreditPercent", "%"), shown(Balance, "Balance", "Saldo"),
            hidden(BalancePercent, "BalancePercent", "%"), hidden(Previous, "Previous", "Vorjahr"),
            hidden(PreviousPercent, "PreviousPercent", "%"),
            hidden(BudgetDebit, "BudgetDebit or Difference", "Budget Soll"),
            hidden(BudgetCredit, "BudgetCredit", "Budget Haben"), hidden(Budget, "Budget", "Budget"),
            hidden(BudgetDeviation, "BudgetDeviation", "Abweichung"), hidden(BudgetPercent, "BudgetPercent", "%")},
        // An account row's item is its row (ItemOfRow); the code names the account.
        .keyColumn = Code};
    // No failure rule: the writer's errors reach the command's error report.
    if (Account)
        frame.titles = {
            core::FrameTitle::client(QStringLiteral("C1")), core::FrameTitle::line(QStringLiteral("C2"), subtitle())};
    return frame;
}

QString SumView::subtitle() const
{
    const auto& account = value::Required(Account);
    QString title;
    // Type 3 names the settlement by the account's type code when that is positive and adds the
    // note only for the account with ID 1; types 4 and 5 have fixed titles; every other type uses
    // the label and adds the note only when AccountType is 1.
    switch (Typ) {
    case 3:
        if (account.TypeCode() > 0)
            title = QStringLiteral("Abrechnung ") + AccountTypeName(account.TypeCode()) + QStringLiteral(": ")
                + account.DisplayName();
        else
            title = foundation::AccountLabel(Account);
        if (TrafficOnly && account.ID() == 1)
            title += TrafficOnlyNote;
        return title;
    case 4: return QStringLiteral("Eröffnungsbilanz");
    case 5: return QStringLiteral("Schlussbilanz");
    default:
        title = foundation::AccountLabel(Account);
        if (TrafficOnly && account.AccountType() == 1)
            title += TrafficOnlyNote;
        return title;
    }
}

SumView::~SumView()
{
    // Deletes a temporary sum query still open; CloseSumQuery is noexcept, so the destructor
    // cannot throw from it.
    CloseSumQuery(false);
}

QString SumView::journalList() const
{
    return foundation::SqlIdList(value::TextOf(JournalsToExclude));
}

value::Date SumView::shiftYears(value::Date date, int years)
{
    const QDate day = date.toQDate();
    const int year = day.year() + years;
    // The day is clamped to the target month's length: 29/02/2024 shifted by -1 gives year 2023,
    // whose February has 28 days, so 28/02/2023.
    return value::Date::fromYmd(year, day.month(), std::min(day.day(), QDate(year, day.month(), 1).daysInMonth()));
}

value::Date SumView::periodBegin() const
{
    // Any value that is not a date falls back to the business year's begin; periodEnd does the
    // same with the year's end.
    return value::IsDate(DateBeg) ? value::CDate(DateBeg) : value::Required(core::goFinanceEngine).YearBegin();
}

value::Date SumView::periodEnd() const
{
    return value::IsDate(DateEnd) ? value::CDate(DateEnd) : value::Required(core::goFinanceEngine).YearEnd();
}

void SumView::DisableRefresh()
{
    core::MenuRefreshRequest(CanRefresh());
}

void SumView::Populate()
{
    const auto& account = value::Required(Account);
    core::HandlerTrace(QStringLiteral("SumView"), QStringLiteral("Populate"), QStringLiteral("DateBeg=") + value::TextOf(DateBeg),
        QStringLiteral("DateEnd=") + value::TextOf(DateEnd), QStringLiteral("Opening=") + value::CStr(Opening),
        QStringLiteral("TrafficOnly=") + value::CStr(TrafficOnly), QStringLiteral("Typ=") + QString::number(Typ),
        QStringLiteral("AccountID=") + QString::number(account.ID()));
    captureDatabaseName();

    // A refresh writes the rows only: titles, captions and the columns' visibility stay as they stand.
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    // Only a view without a sheet creates one and writes the period title; a refresh rewrites rows
    // into the existing sheet.
    if (!Sheet()) {
        QString sheetName;
        switch (Typ) {
        case 3:
            if (account.TypeCode() > 0)
                sheetName = QStringLiteral("Abrechnung (") + AccountTypeName(account.TypeCode()).left(1)
                    + QStringLiteral(") ") + account.Code();
            else
                sheetName = account.Name();
            // The System journal joins the exclusions once per view, so a second sheet creation
            // does not add it again.
            if (!m_systemExcluded) {
                ExcludeSystemJournal(false);
                m_systemExcluded = true;
            }
            break;
        case 4:
            sheetName = QStringLiteral("Eröffnungsbilanz");
            // Balance sheets always show full balances, so TrafficOnly is forced off before the
            // frame's titles are built from it.
            TrafficOnly = false;
            break;
        case 5:
            sheetName = QStringLiteral("Schlussbilanz");
            TrafficOnly = false;
            break;
        default: sheetName = QStringLiteral("Summe ") + account.Code(); break;
        }
        if (NewWorkBook)
            value::Required(core::goHandler).WorkBooksAdd(false);
        setSheet(core::FrameSheetNew(sheetName, Frame()));
        // Without a sheet nothing can be written and the report ends quietly.
        if (!Sheet())
            return;
        WritePeriodTitle();
    }

    // Row count, depth and the hand totals restart from zero before the tree is written again.
    mlRows = 0;
    m_depth = 0;
    msPreviousFile.clear();
    m_handDebit = m_handCredit = m_handBudget = value::Currency();
    {
        BuildSumQuery(false);
        // The guard deletes the temporary sum query when the block ends, also when the writer
        // throws, before the previous-year comparison builds its own.
        struct Closer {
            SumView& view;
            ~Closer() { view.CloseSumQuery(false); }
        } closer {*this};
        core::ReportRows rows(Sheet(), Frame(), mlRows, write);
        WriteSumTree(rows, Account);
        // A stopped writer gets its stop row in the label column; Flush then writes the collected
        // rows.
        if (rows.Stopped())
            rows.WriteEscRow(Label);
        rows.Flush();
    }
    // Handed-in sums serve the first population; a refresh sums the books as they are then.
    Sums.reset();
    // The comparison reads the written rows by their codes, so it must follow the tree's write.
    AddPreviousYear();
    ArrangePercentColumns();

    Sheet()->Range(QStringLiteral("C1")).Select();
    Sheet_Activate();
    foundation::ScreenOn();
}

void SumView::WritePeriodTitle()
{
    const value::Date begin = periodBegin();
    const value::Date end = periodEnd();
    const auto format = [](value::Date d) { return value::Format(value::Variant(d), QStringLiteral("dd/mm/yyyy")); };
    QString title;
    // Types 4 and 5 show one date, the begin or the end; others show a range only when the begin
    // is not the year's begin, so a period from the year's first day to 30/06 reads "Saldi per
    // 30/06/...".
    if (Typ == 4)
        title = QStringLiteral("Saldi per ") + format(begin);
    else if (Typ == 5)
        title = QStringLiteral("Saldi per ") + format(end);
    else if (begin != value::Required(core::goFinanceEngine).YearBegin())
        title = QStringLiteral("Saldi von ") + format(begin) + QStringLiteral(" bis ") + format(end);
    else
        title = QStringLiteral("Saldi per ") + format(end);
    Sheet()->Range(QStringLiteral("C3")).setValue(title);
}

void SumView::Refresh()
{
    refreshByPopulate();
}

void SumView::DeleteRows()
{
    // Rows 5 through mlRows + 5, so the row just after the last data row goes too.
    deleteDataRows(5, mlRows + 5, QStringLiteral("A1"));
}

QString SumView::cellText(long row, int column) const
{
    return value::TextOf(Sheet()->Cells(int(row), column).Value());
}

QString SumView::accountCodeOfRow(long row) const
{
    // Outside rows 5 to mlRows + 5, or without a sheet, no row holds an account.
    if (!Sheet() || row < 5 || row > mlRows + 5)
        return QString();
    try {
        // Rows with a marker in B are group header or total rows ("beg", "end") and name no single
        // account.
        if (!cellText(row, Marker).isEmpty())
            return QString();
        return cellText(row, Code);
    } catch (const value::Error&) {
        return QString();
    }
}

long SumView::ItemOfRow(long row) const
{
    // The row itself is the item; 0 marks a row without an account, which also disables the popup
    // entry.
    return accountCodeOfRow(row).isEmpty() ? 0 : row;
}

std::optional<core::DoubleClickPolicy> SumView::DoubleClick() const
{
    return AccountRowDoubleClick();
}

void SumView::OpenItem(long item)
{
    // The statement opens with this report's journals, period, opening and TrafficOnly settings.
    views::ShowAccountOrCollective(value::Variant(accountCodeOfRow(item)),
        {.JournalsToExclude = JournalsToExclude, .DateBeg = DateBeg, .DateEnd = DateEnd, .Opening = Opening,
            .TrafficOnly = TrafficOnly});
}

QList<core::PopupRow> SumView::PopupRows(long)
{
    return {{QStringLiteral("Kontoauszug..."), QStringLiteral("Account"), 6101, activeItem() > 0,
        [this] {
            // The action rechecks the active item when chosen instead of keeping the value seen
            // when the menu was built.
            if (const long item = activeItem(); item > 0)
                OpenItem(item);
        }}};
}

} // namespace views
