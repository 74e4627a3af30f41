// SumView: members, titles, population, refresh and drill-down (see SumView.h).

#include "views/finance/SumView.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "core/HandlerTrace.h"
#include "core/ReportRows.h"
#include "foundation/Menus.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/SqlText.h"
#include "foundation/XLUtils.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/Format.h"
#include "value/Required.h"
#include "views/finance/TreeLaunchers.h"
#include "views/property/modLiegenConst.h"
#include "xl/PageSetup.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <QDate>
#include <algorithm>

namespace views {

namespace {

const QString TrafficOnlyNote = QStringLiteral("    (nur Verkehr, ohne Eingangssaldo)");

} // namespace

SumView::~SumView()
{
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
    return value::Date::fromYmd(year, day.month(), std::min(day.day(), QDate(year, day.month(), 1).daysInMonth()));
}

value::Date SumView::periodBegin() const
{
    return value::IsDate(DateBeg) ? value::CDate(DateBeg) : value::Required(core::goFinanceEngine).YearBegin();
}

value::Date SumView::periodEnd() const
{
    return value::IsDate(DateEnd) ? value::CDate(DateEnd) : value::Required(core::goFinanceEngine).YearEnd();
}

void SumView::DisableRefresh()
{
    foundation::MenuRefreshRequest(CanRefresh());
}

void SumView::Populate()
{
    const auto& account = value::Required(Account);
    core::HandlerTrace(QStringLiteral("SumView"), QStringLiteral("Populate"), QStringLiteral("DateBeg=") + value::TextOf(DateBeg),
        QStringLiteral("DateEnd=") + value::TextOf(DateEnd), QStringLiteral("Opening=") + value::CStr(Opening),
        QStringLiteral("TrafficOnly=") + value::CStr(TrafficOnly), QStringLiteral("Typ=") + QString::number(Typ),
        QStringLiteral("AccountID=") + QString::number(account.ID()));
    captureDatabaseName();

    if (!Sheet()) {
        QString sheetName;
        QString subtitle;
        switch (Typ) {
        case 3:
            if (account.TypeCode() > 0) {
                const QString typeName = AccountTypeName(account.TypeCode());
                sheetName = QStringLiteral("Abrechnung (") + typeName.left(1) + QStringLiteral(") ") + account.Code();
                subtitle = QStringLiteral("Abrechnung ") + typeName + QStringLiteral(": ") + account.DisplayName();
            } else {
                sheetName = account.Name();
                subtitle = foundation::AccountLabel(Account);
            }
            if (TrafficOnly && account.ID() == 1)
                subtitle += TrafficOnlyNote;
            if (!m_systemExcluded) {
                ExcludeSystemJournal(false);
                m_systemExcluded = true;
            }
            break;
        case 4:
            sheetName = subtitle = QStringLiteral("Eröffnungsbilanz");
            TrafficOnly = false;
            break;
        case 5:
            sheetName = subtitle = QStringLiteral("Schlussbilanz");
            TrafficOnly = false;
            break;
        default:
            sheetName = QStringLiteral("Summe ") + account.Code();
            subtitle = foundation::AccountLabel(Account);
            if (TrafficOnly && account.AccountType() == 1)
                subtitle += TrafficOnlyNote;
            break;
        }
        if (NewWorkBook)
            value::Required(core::goHandler).WorkBooksAdd(false);
        setSheet(foundation::ReportSheetNew(sheetName, QStringLiteral("TFSumView"), QStringLiteral("$1:$4"),
            QStringLiteral("$C:$C"), WithPercent ? value::Variant(true) : value::Variant::missing()));
        const auto sheet = Sheet();
        if (!sheet)
            return;
        if (WithPercent)
            sheet->PageSetup().setOrientation(xl::xlLandscape);
        foundation::ClientTitleWrite(sheet->Range(QStringLiteral("C1")));
        foundation::TitleRowWrite(sheet->Range(QStringLiteral("C2")), subtitle);
        WritePeriodTitle();
    }

    mlRows = 0;
    m_depth = 0;
    msPreviousFile.clear();
    m_handDebit = m_handCredit = m_handBudget = value::Currency();
    {
        BuildSumQuery(false);
        struct Closer {
            SumView& view;
            ~Closer() { view.CloseSumQuery(false); }
        } closer {*this};
        core::ReportRows rows(Sheet(), 5, mlRows);
        WriteSumTree(rows, Account);
        if (rows.Stopped())
            rows.WriteEscRow(Label);
        rows.Flush();
    }
    // Handed-in sums serve the first population; a refresh sums the books as they are then.
    Sums.reset();
    AddPreviousYear();
    HideBudgetColumns();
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
    deleteDataRows(5, mlRows + 5, QStringLiteral("A1"));
}

QString SumView::cellText(long row, int column) const
{
    return value::TextOf(Sheet()->Cells(int(row), column).Value());
}

QString SumView::accountCodeOfRow(long row) const
{
    if (!Sheet() || row < 5 || row > mlRows + 5)
        return QString();
    try {
        if (!cellText(row, Marker).isEmpty())
            return QString();
        return cellText(row, Code);
    } catch (const value::Error&) {
        return QString();
    }
}

long SumView::ItemOfRow(long row) const
{
    return accountCodeOfRow(row).isEmpty() ? 0 : row;
}

std::optional<core::DoubleClickPolicy> SumView::DoubleClick() const
{
    return AccountRowDoubleClick();
}

void SumView::OpenItem(long item)
{
    views::ShowAccountOrCollective(value::Variant(accountCodeOfRow(item)),
        {.JournalsToExclude = JournalsToExclude, .DateBeg = DateBeg, .DateEnd = DateEnd, .Opening = Opening,
            .TrafficOnly = TrafficOnly});
}

QList<core::PopupRow> SumView::PopupRows(long)
{
    return {{QStringLiteral("Kontoauszug..."), QStringLiteral("Account"), 6101, activeItem() > 0,
        [this] {
            if (const long item = activeItem(); item > 0)
                OpenItem(item);
        }}};
}

} // namespace views
