/*
 * Implements the base of the report views. It forwards its sheet's events to virtual handlers. It
 * decides whether a view can be refreshed by comparing the database name captured on the first
 * write with the finance engine's open database. It turns a subclass's DoubleClick policy and
 * PopupRows into the double-click and right-click behaviour. populateWith must run, capturing the
 * name, before CanRefresh can read True; refreshWith and refreshByPopulate then delete the rows
 * through the subclass's DeleteRows before writing them again.
 */
#include "core/ReportView.h"

#include "core/Globals.h"
#include "core/Menus.h"
#include "core/PopUp.h"
#include "foundation/ScreenState.h"
#include "foundation/Wait.h"
#include "jet/Database.h"
#include "suite/engine/FinanceEngine.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "xl/Application.h"
#include "xl/CellAddress.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <algorithm>

namespace core {

ReportView::~ReportView() = default;

void ReportView::setSheet(std::shared_ptr<xl::Worksheet> sheet)
{
    // Subscriptions to an earlier sheet are dropped first, so a view moved to another sheet no
    // longer answers the old sheet's events. A null sheet leaves the view with no subscriptions.
    m_activate.reset();
    m_deactivate.reset();
    m_doubleClick.reset();
    m_rightClick.reset();
    m_sheet = std::move(sheet);
    if (!m_sheet)
        return;
    // A handler may end the view's registration (the popup closes its sheet): the view stays alive
    // until its handler returns.
    auto& events = m_sheet->events();
    m_activate = events.Activate.subscribe([this] {
        const auto self = weak_from_this().lock();
        Sheet_Activate();
    });
    m_deactivate = events.Deactivate.subscribe([this] {
        const auto self = weak_from_this().lock();
        Sheet_Deactivate();
    });
    m_doubleClick = events.BeforeDoubleClick.subscribe([this](const xl::Range& target, bool& cancel) {
        const auto self = weak_from_this().lock();
        Sheet_BeforeDoubleClick(target, cancel);
    });
    m_rightClick = events.BeforeRightClick.subscribe([this](const xl::Range& target, bool& cancel) {
        const auto self = weak_from_this().lock();
        Sheet_BeforeRightClick(target, cancel);
    });
}

bool ReportView::CanRefresh() const
{
    try {
        if (!m_sheet)
            return false;
        // Each failing step reads as False: no sheet, no engine, no open database, or a database
        // name other than the captured one.
        const auto engine = goFinanceEngine;
        if (!engine || !engine->Database())
            return false;
        return msDatabaseName == engine->DatabaseName();
    } catch (...) {
        return false;
    }
}

void ReportView::Refresh()
{
    throw value::Error(value::err::MethodNotSupported);
}

void ReportView::PopulateForward()
{
    throw value::Error(value::err::MethodNotSupported);
}

void ReportView::DeleteRows()
{
    throw value::Error(value::err::MethodNotSupported);
}

void ReportView::Sheet_Activate()
{
    if (!m_sheet)
        return;
    // The lock yields the view only when it is owned by a shared pointer; otherwise goActiveView
    // is left empty.
    goActiveView = weak_from_this().lock();
    MenuRefreshRequest(CanRefresh());
}

void ReportView::Sheet_Deactivate()
{
    goActiveView.reset();
    MenuRefreshRequest(refreshStateOnDeactivate());
}

void ReportView::Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel)
{
    const std::optional<DoubleClickPolicy> policy = DoubleClick();
    if (!policy)
        return;
    // Cancel is set before any check, so each path that leaves the double-click to the spreadsheet
    // sets it back to False.
    Cancel = true;
    // With closedByDatabaseName only the engine's database name is compared, without the sheet or
    // CanRefresh.
    const bool open = policy->closedByDatabaseName ? sameDatabaseOpen() : CanRefresh();
    if (!open && !policy->tellClosedDatabase) {
        Cancel = false;
        return;
    }
    if (!open) {
        tellClosedDatabase();
        return;
    }
    // The branches run in this order. With a noItem text, items -1 (outside the rows) and 0 both
    // give the message. Without one, -1 hands the double-click back to the spreadsheet and 0 runs
    // OpenEmptyRow. Only an item above 0 reaches OpenItem.
    const long item = ItemOfRow(Target.Row());
    const bool hasMessage = !policy->noItem.text.isEmpty();
    if (item < 0 && !hasMessage) {
        Cancel = false;
    } else if (item <= 0 && hasMessage) {
        ui::MsgBox(policy->noItem.text, ui::style::Exclamation, policy->noItem.title);
    } else if (item == 0) {
        OpenEmptyRow();
    } else if (policy->errorsIgnored) {
        value::ErrorsIgnored([&] { OpenItem(item); });
    } else {
        OpenItem(item);
    }
}

ReportFrame ReportView::Frame() const
{
    return {};
}

long ReportView::ItemOfRow(long row) const
{
    // The rows are the frame's first row and the mlRows rows from it on: first row 5 and mlRows 3
    // give rows 5 to 7. With mlRows 0 the range is empty, and every row gives -1, or 0 without a
    // key column.
    const long first = Frame().firstRow;
    return keyOfRow(row, first, first + mlRows - 1);
}

long ReportView::keyOfRow(long row, long firstRow, long lastRow) const
{
    const ReportFrame frame = Frame();
    // Without a key column or a sheet every row reads 0 before the range test, so no row is
    // reported as outside.
    if (frame.keyColumn <= 0 || !m_sheet)
        return 0;
    if (row < firstRow || row > lastRow)
        return -1;
    const value::Variant key = m_sheet->cellValue(int(row), frame.keyColumn);
    if (!value::IsNumeric(key))
        return 0;
    const double number = value::CDbl(key);
    // The range test comes first, so CLng only ever sees a number within a Long: 3000000000 reads
    // 0.
    return number >= -2147483648.0 && number <= 2147483647.0 ? long(value::CLng(key)) : 0;
}

void ReportView::OpenItem(long) { }

QList<PopupRow> ReportView::PopupRows(long)
{
    return {};
}

long ReportView::activeItem() const
{
    // The active cell's row stands for the right-clicked row; without a sheet the item is 0.
    return m_sheet ? ItemOfRow(m_sheet->activeRow()) : 0;
}

void ReportView::Sheet_BeforeRightClick(const xl::Range& Target, bool& Cancel)
{
    // Cancel starts True, so the spreadsheet's own menu stays hidden. The menu is emptied and then
    // filled with the view's rows, the extension's items and the standard items, in that order.
    Cancel = true;
    PopUpClear();
    const auto menu = goPopupMenu;
    value::Required(menu);
    const QList<PopupRow> rows = PopupRows(Target.Row());
    for (const PopupRow& row : rows)
        AddPopupItem(row.caption, row.key, row.icon, row.enabled, row.parentKey, row.checked);
    const PopupExtension extra = PopupExtra();
    if (extra.add)
        extra.add(Target.Row());
    PopUpAddStandardItems(CanRefresh(), OrientationLocked());
    const int chosen = menu->Show(-1, -1);
    // An index of 0 or less chooses nothing and leaves Cancel True.
    if (chosen <= 0)
        return;
    const QString key = menu->ItemKey(chosen);
    // The extension sees the key first, and a key it claims is not looked up among the view's
    // rows.
    if (extra.run && extra.run(key))
        return;
    // The first own row with that key wins; rows with an empty key never match.
    const auto own = std::find_if(
        rows.begin(), rows.end(), [&key](const PopupRow& row) { return !row.key.isEmpty() && row.key == key; });
    if (own == rows.end()) {
        // Any other key belongs to a standard item, whose command sets Cancel.
        Cancel = PopUpStandardCommand(*this, chosen);
        return;
    }
    if (own->action) {
        // m_popupCancel is reset before each action, so an earlier setPopupCancel(false) does not
        // carry over. A row without an action leaves Cancel True.
        m_popupCancel = true;
        own->action();
        Cancel = m_popupCancel;
    }
}

void ReportView::AddPopupItem(
    const QString& caption, const QString& key, int icon, bool enabled, const QString& parentKey, bool checked)
{
    // An icon of 0 or less is passed as a missing argument, giving an item without an icon.
    value::Required(goPopupMenu)
        .AddItem(caption, key, parentKey, icon > 0 ? value::Variant(icon) : value::Variant::missing(), enabled,
            checked);
}

void ReportView::deleteDataRows(long firstRow, long lastRow, const QString& selectAddress)
{
    // The last row is clamped to the sheet. When it lies before firstRow (lastRow = firstRow - 1
    // for no rows), nothing is deleted, but Wait and the selection still run.
    const long last = std::min<long>(lastRow, xl::MaxRows);
    if (last >= firstRow)
        m_sheet->Rows(QStringLiteral("%1:%2").arg(firstRow).arg(last)).Delete(xl::xlShiftUp);
    foundation::Wait();
    m_sheet->Range(selectAddress).Select();
}

void ReportView::captureDatabaseName()
{
    // Only the first capture counts: later writes keep the name of the database the view was first
    // written from.
    if (!msDatabaseName.isEmpty())
        return;
    // Required raises when there is no engine or no open database.
    msDatabaseName = value::Required(value::Required(goFinanceEngine).Database()).Name();
}

void ReportView::populateWith(const std::function<void()>& writer)
{
    foundation::ScreenOff();
    captureDatabaseName();
    writer();
    foundation::ScreenOn();
}

void ReportView::refreshWith(const std::function<void()>& writer)
{
    if (!CanRefresh())
        return;
    m_sheet->Activate();
    foundation::ScreenOff();
    // The old rows are deleted before the writer writes the new ones.
    DeleteRows();
    writer();
    foundation::ScreenOn();
}

void ReportView::refreshByPopulate()
{
    if (!CanRefresh())
        return;
    m_sheet->Activate();
    foundation::ScreenOff();
    DeleteRows();
    // Populate restores the screen itself, so no ScreenOn follows.
    Populate();
}

bool ReportView::refusedForClosedDatabase() const
{
    if (CanRefresh())
        return false;
    tellClosedDatabase();
    return true;
}

bool ReportView::sameDatabaseOpen() const
{
    // Unlike CanRefresh, this needs neither a sheet nor an open database, only an engine whose
    // database name equals the captured one.
    return goFinanceEngine && goFinanceEngine->DatabaseName() == msDatabaseName;
}

void ReportView::tellClosedDatabase()
{
    // The title is the spreadsheet application's name, or empty without one.
    ui::MsgBox(QStringLiteral("Die ursprüngliche Datenbank ist nicht mehr offen. Operation abgebrochen."),
        ui::style::Exclamation, goXLApp ? goXLApp->Name() : QString());
}

} // namespace core
