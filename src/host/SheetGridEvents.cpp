// SheetGrid: mouse, selection and the sheet events.

#include "host/GridCharts.h"
#include "host/OutlineBar.h"
#include "host/SheetGrid.h"
#include "platform/KeyState.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "value/Error.h"
#include "xl/ChartObject.h"
#include "xl/ChartObjects.h"
#include "xl/Worksheet.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>

namespace host {

namespace {

// Returns the index of the first scrolled line, the one after the frozenCount frozen lines.
// Example: frozenCount 2 and line indices 1, 2, 7, 8 give 7. When every line is frozen it returns
// the first line, and when there are no lines it returns 1.
int firstIndex(const AxisLayout& lines)
{
    const auto& all = lines.lines();
    const std::size_t scrolled = std::size_t(lines.frozenCount());
    return scrolled < all.size() ? all[scrolled].index : all.empty() ? 1 : all.front().index;
}

}  // namespace

void SheetGrid::select(const xl::Area& area, int activeRow, int activeColumn)
{
    // Any selected chart is unselected first, which is how a click on a cell ends a chart
    // selection.
    if (m_sheet->ChartObjects().selected()) {
        m_sheet->ChartObjects().unselect();
        viewport()->update();
    }
    std::vector<xl::Area> areas {area};
    // An unchanged selection and active cell return before setSelection, so the sheet is not
    // written when nothing changed.
    if (areas == m_sheet->selection() && activeRow == m_sheet->activeRow() && activeColumn == m_sheet->activeColumn())
        return;
    m_sheet->setSelection(std::move(areas), activeRow, activeColumn);
    viewport()->update();
}

void SheetGrid::selectAt(const GridHit& hit, const GridLayout& grid, bool extend)
{
    const int activeRow = m_sheet->activeRow();
    const int activeColumn = m_sheet->activeColumn();
    switch (hit.kind) {
    case GridHit::Cell:
        if (extend) {
            // Extending keeps the active cell and spans from it to the hit. Example: active (2,2)
            // and a Shift+click at (5,1) select the area spanned by those two cells, with (2,2)
            // still active.
            const xl::Area area = xl::Area {activeRow, activeColumn, hit.row, hit.column}.normalized();
            select(area, activeRow, activeColumn);
        } else {
            const xl::Area area = cellArea(hit.row, hit.column);
            // A plain click selects the cell or its merged area and makes the area's top-left cell
            // active.
            select(area, area.top, area.left);
        }
        break;
    case GridHit::RowHeader:
        if (extend)
            select(xl::Area::rows(std::min(activeRow, hit.row), std::max(activeRow, hit.row)), activeRow, activeColumn);
        else
            select(xl::Area::rows(hit.row, hit.row), hit.row, firstIndex(grid.columns()));
        break;
    case GridHit::ColumnHeader:
        if (extend)
            select(xl::Area::columns(std::min(activeColumn, hit.column), std::max(activeColumn, hit.column)), activeRow,
                activeColumn);
        else
            select(xl::Area::columns(hit.column, hit.column), firstIndex(grid.rows()), hit.column);
        break;
    // The corner selects the whole sheet and leaves the active cell where it was.
    case GridHit::Corner: select(xl::Area {1, 1, xl::MaxRows, xl::MaxColumns}, activeRow, activeColumn); break;
    default: break;
    }
}

bool SheetGrid::selectChartAt(QPoint point, const GridLayout& grid)
{
    const std::shared_ptr<xl::ChartObject> chart = GridCharts(*m_sheet, grid).chartAt(point);
    if (!chart)
        return false;
    // The anchor is cleared so that a following drag does not extend a cell selection from the
    // chart click.
    m_dragAnchor.reset();
    try {
        chart->Select();
    } catch (const value::Error& error) {
        ui::MsgBox(error.description(), ui::style::Critical);
    }
    viewport()->update();
    // The click counts as handled even when Select raised an error.
    return true;
}

void SheetGrid::mousePressEvent(QMouseEvent* event)
{
    if (!showsSheet() || event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const GridLayout grid = currentLayout();
    const GridHit hit = grid.hitTest(point);
    if (hit.kind == GridHit::RowOutline || hit.kind == GridHit::ColumnOutline) {
        const OutlineBar bar(grid, hit.kind == GridHit::RowOutline ? Axis::Rows : Axis::Columns);
        if (const auto action = bar.actionAt(point)) {
            bar.apply(*action, *m_sheet);
            // refresh lets the grid reread and repaint if the sheet reports a change after the
            // expand or collapse.
            refresh();
        }
        return;
    }
    // Charts are looked for only on cell hits, so headers stay clickable under a chart.
    if (hit.kind == GridHit::Cell && selectChartAt(point, grid))
        return;
    selectAt(hit, grid, event->modifiers() & Qt::ShiftModifier);
    // Only cells and headers start a drag; the corner and other areas do not.
    if (hit.kind == GridHit::Cell || hit.kind == GridHit::RowHeader || hit.kind == GridHit::ColumnHeader)
        m_dragAnchor = hit;
}

void SheetGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!showsSheet() || !m_dragAnchor || !(event->buttons() & Qt::LeftButton))
        return;
    const GridLayout grid = currentLayout();
    GridHit hit = grid.hitTest(event->position().toPoint());
    // Dragging from a header selects whole rows (columns), wherever the pointer goes across.
    if (m_dragAnchor->kind != GridHit::Cell && (hit.row > 0 || hit.column > 0))
        hit.kind = m_dragAnchor->kind;
    // A header extension needs a real row or column under the pointer (index above 0).
    if (hit.kind == m_dragAnchor->kind && (hit.kind != GridHit::RowHeader || hit.row > 0)
        && (hit.kind != GridHit::ColumnHeader || hit.column > 0))
        selectAt(hit, grid, true);
}

void SheetGrid::mouseReleaseEvent(QMouseEvent*)
{
    m_dragAnchor.reset();
}

void SheetGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!showsSheet() || event->button() != Qt::LeftButton)
        return;
    const GridHit hit = currentLayout().hitTest(event->position().toPoint());
    // Qt delivers the second press of a quick double-click as this event, so it is forwarded as a
    // press.
    if (hit.kind == GridHit::RowOutline || hit.kind == GridHit::ColumnOutline) {
        // The second click of a quick double-click on an outline button.
        mousePressEvent(event);
        return;
    }
    if (hit.kind != GridHit::Cell || selectChartAt(event->position().toPoint(), currentLayout()))
        return;
    const xl::Area area = cellArea(hit.row, hit.column);
    select(area, area.top, area.left);
    // The local shared_ptr keeps the sheet and its Range valid even if a subscriber changes the
    // grid's sheet.
    const std::shared_ptr<xl::Worksheet> sheet = m_sheet;
    const xl::Range target(sheet, area);
    // Without Cancel the spreadsheet would edit the cell; this grid does not edit cells.
    raiseSheetEvent([&] { return sheet->raiseBeforeDoubleClick(target); });
}

void SheetGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (!showsSheet())
        return;
    // A menu opened from the keyboard skips the hit test and uses the current selection.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const GridLayout grid = currentLayout();
        const GridHit hit = grid.hitTest(event->pos());
        // A chart has no menu of the sheet's: the right-click selects it.
        if (hit.kind != GridHit::Cell || selectChartAt(event->pos(), grid))
            return;
        const auto& selection = m_sheet->selection();
        const bool inSelection = std::any_of(selection.begin(), selection.end(),
            [&](const xl::Area& area) { return area.contains(hit.row, hit.column); });
        // A right-click outside the selection moves it to that cell; one inside keeps a multi-cell
        // selection as the event's target.
        if (!inSelection) {
            const xl::Area area = cellArea(hit.row, hit.column);
            select(area, area.top, area.left);
        }
    }
    const std::shared_ptr<xl::Worksheet> sheet = m_sheet;
    const xl::Range target(sheet, sheet->selection());
    const QPointer<SheetGrid> self(this);
    const bool cancel = raiseSheetEvent([&] { return sheet->raiseBeforeRightClick(target); });
    // Subscribers may have pumped events: the grid, or the sheet it shows, may be gone.
    if (cancel || !self || m_sheet != sheet || !showsSheet())
        return;
    showOwnMenu(event->globalPos());
}

bool SheetGrid::raiseSheetEvent(const std::function<bool()>& raise)
{
    // What a sheet event starts (a drill-down) polls Esc: one pressed before is not meant for it.
    platform::keyState().escapePressedSinceLastRead();
    // A subscriber's error is shown and counted as Cancel, so no menu follows a failed handler.
    try {
        return raise();
    } catch (const value::Error& error) {
        ui::MsgBox(error.description(), ui::style::Critical);
        return true;
    }
}

void SheetGrid::showOwnMenu(QPoint globalPos)
{
    // The Qt menu is created lazily on first use.
    if (!m_menu)
        m_menu = std::make_shared<ui::QtPopupMenu>();
    // The local reference keeps the menu alive during Show even if m_menu is replaced meanwhile.
    const std::shared_ptr<ui::PopupMenu> menu = m_menu;
    menu->Clear();
    menu->AddItem(QStringLiteral("Kopieren"), QStringLiteral("Copy"));
    const QPointer<SheetGrid> self(this);
    const int chosen = menu->Show(globalPos.x(), globalPos.y());
    // Show returns 0 or less when nothing was chosen. The item is matched by its key, not its
    // caption, and the grid may have been deleted while the menu was open.
    if (self && chosen > 0 && menu->ItemKey(chosen) == QStringLiteral("Copy"))
        copySelection();
}

}  // namespace host
