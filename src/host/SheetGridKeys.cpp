// SheetGrid: the cell cursor and the clipboard.

#include "host/SheetGrid.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "xl/Worksheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>

namespace host {

namespace {

// A copy looks for Esc (and lets the window paint) after each block of rows.
constexpr int CopyPollRows = 1000;

// A cell's text as a spreadsheet puts it on the clipboard: quoted when it holds tabs, line breaks
// or quotes.
QString clipboardField(const QString& text)
{
    // Example: a"b becomes "a""b", with the quotes doubled and the whole field quoted. Plain text
    // is returned unchanged.
    if (!text.contains(u'\t') && !text.contains(u'\n') && !text.contains(u'"'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

}  // namespace

int SheetGrid::visibleStep(Axis axis, int from, int step) const
{
    const GridAxis lines(*m_sheet, axis, m_metrics);
    // Example: from row 3 with rows 4 to 6 hidden, a step down returns 7. If every line up to the
    // limit is hidden, from comes back and the cursor stays put.
    for (int next = from + step; next >= 1 && next <= lines.limit(); next += step)
        if (!lines.hidden(next))
            return next;
    return from;
}

int SheetGrid::dataEdge(Axis axis, int fixed, int from, int step) const
{
    const xl::Area used = m_sheet->UsedRange().area();
    const int limit = axis == Axis::Rows ? xl::MaxRows : xl::MaxColumns;
    const int usedEnd = axis == Axis::Rows ? used.bottom : used.right;
    const auto filled = [&](int at) {
        const int row = axis == Axis::Rows ? at : fixed;
        const int column = axis == Axis::Rows ? fixed : at;
        return !m_sheet->cellValue(row, column).isEmpty();
    };
    const int next = from + step;
    // At the sheet's edge the cursor stays.
    if (next < 1 || next > limit)
        return from;
    // Inside a filled run, the cursor goes to the run's last filled line. Otherwise it jumps to
    // the next filled line within the used range, or to the sheet's edge if there is none.
    // Example: column A filled in rows 1 to 5 and 10. Going down, row 1 goes to 5, row 5 goes to
    // 10, and row 10 goes to MaxRows.
    if (filled(from) && filled(next)) {
        int at = next;
        while (at + step >= 1 && at + step <= limit && filled(at + step))
            at += step;
        return at;
    }
    for (int at = next; at >= 1 && at <= std::min(limit, usedEnd); at += step)
        if (filled(at))
            return at;
    return step > 0 ? limit : 1;
}

std::optional<std::pair<int, int>> SheetGrid::cursorTarget(int key, bool control, int row, int column) const
{
    const xl::Area used = m_sheet->UsedRange().area();
    // One less than the scroll page step, so a page move keeps one row of overlap. Each step skips
    // hidden rows through visibleStep.
    const int pageRows = std::max(1, verticalScrollBar()->pageStep() - 1);
    switch (key) {
    case Qt::Key_Up: return std::pair {control ? dataEdge(Axis::Rows, column, row, -1) : visibleStep(Axis::Rows, row, -1), column};
    case Qt::Key_Down: return std::pair {control ? dataEdge(Axis::Rows, column, row, 1) : visibleStep(Axis::Rows, row, 1), column};
    case Qt::Key_Left:
        return std::pair {row, control ? dataEdge(Axis::Columns, row, column, -1) : visibleStep(Axis::Columns, column, -1)};
    case Qt::Key_Right:
        return std::pair {row, control ? dataEdge(Axis::Columns, row, column, 1) : visibleStep(Axis::Columns, column, 1)};
    case Qt::Key_PageUp: {
        int target = row;
        for (int i = 0; i < pageRows; ++i)
            target = visibleStep(Axis::Rows, target, -1);
        return std::pair {target, column};
    }
    case Qt::Key_PageDown: {
        int target = row;
        for (int i = 0; i < pageRows; ++i)
            target = visibleStep(Axis::Rows, target, 1);
        return std::pair {target, column};
    }
    case Qt::Key_Home:
        // Ctrl+Home: the first cell below the frozen rows, so that the body scrolls back to its top.
        return std::pair {control ? visibleStep(Axis::Rows, frozenRows(), 1) : row, visibleStep(Axis::Columns, 0, 1)};
    // End keeps the row and goes to the used range's right edge; Ctrl+End goes to its bottom-right
    // cell.
    case Qt::Key_End: return std::pair {control ? used.bottom : row, used.right};
    default: return std::nullopt;
    }
}

void SheetGrid::keyPressEvent(QKeyEvent* event)
{
    if (!showsSheet()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Copy and Select All are checked before the cursor keys, since their shortcuts carry Ctrl.
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        select(xl::Area {1, 1, xl::MaxRows, xl::MaxColumns}, m_sheet->activeRow(), m_sheet->activeColumn());
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Extending moves the selection's far corner; otherwise the active cell moves.
    const xl::Area current = m_sheet->selection().front();
    // The check is true only while the single selected area is exactly the rectangle from the
    // active cell to m_extendEnd, meaning the last key-extended selection is still in place.
    // Example: from active B2, two Shift+Down presses leave m_extendEnd at (4,2) and the area
    // B2:B4, so a third continues from row 4. A mouse selection breaks the match, and the next
    // extension starts again at the active cell.
    const bool extended = m_sheet->selection().size() == 1
        && current == xl::Area {m_sheet->activeRow(), m_sheet->activeColumn(), m_extendEnd.first, m_extendEnd.second}
                          .normalized();
    const int fromRow = extend && extended ? m_extendEnd.first : m_sheet->activeRow();
    const int fromColumn = extend && extended ? m_extendEnd.second : m_sheet->activeColumn();
    const auto target = cursorTarget(event->key(), control, fromRow, fromColumn);
    if (!target) {
        // Keys without a cursor target go to the base class.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    moveCursor(target->first, target->second, extend);
}

void SheetGrid::moveCursor(int row, int column, bool extend)
{
    // Targets are clamped into the sheet, since the key targets can fall outside it.
    row = std::clamp(row, 1, xl::MaxRows);
    column = std::clamp(column, 1, xl::MaxColumns);
    if (extend) {
        const int activeRow = m_sheet->activeRow();
        const int activeColumn = m_sheet->activeColumn();
        select(xl::Area {activeRow, activeColumn, row, column}.normalized(), activeRow, activeColumn);
    } else {
        const xl::Area area = cellArea(row, column);
        select(area, area.top, area.left);
    }
    // The target is recorded even without Shift, so a later Shift move starts from here.
    m_extendEnd = {row, column};
    ensureVisible(row, column);
}

void SheetGrid::ensureVisible(int row, int column)
{
    // The ranges depend on the active cell, which select may just have moved.
    updateScrollRanges();
    const GridLayout layout = currentLayout();
    const int frozen = frozenRows();
    int top = verticalScrollBar()->value();
    int left = horizontalScrollBar()->value();
    // A row inside the frozen rows is always in view, so the vertical position is kept.
    if (row > frozen) {
        if (row < top) {
            top = row;
        } else {
            // The cursor's row is the last one that fits below the frozen rows.
            const GridAxis rows(*m_sheet, Axis::Rows, m_metrics);
            const int room = layout.paneRect(false).height();
            int used = rows.size(row);
            int first = row;
            // The loop looks for the smallest first row, not above top, whose rows through the
            // cursor row fit the scrolled pane. Example: a 100 px pane, 20 px rows, top 1 and the
            // cursor at row 10. first walks down to 6 with 100 px used, so top becomes 6. top
            // never moves up here.
            while (first - 1 > frozen && first - 1 >= top && used + rows.size(first - 1) <= room)
                used += rows.size(--first);
            top = std::max(top, first);
        }
    }
    if (column < left) {
        left = column;
    } else {
        const GridAxis columns(*m_sheet, Axis::Columns, m_metrics);
        // Columns have no frozen part, so the whole cells width is the room.
        const int room = layout.cellsRect().width();
        int used = columns.size(column);
        int first = column;
        while (first - 1 >= left && used + columns.size(first - 1) <= room)
            used += columns.size(--first);
        left = std::max(left, first);
    }
    scrollTo(top, left);
    viewport()->update();
}

void SheetGrid::copySelection()
{
    // m_copying blocks a second copy started while events are pumped during this one.
    if (!showsSheet() || m_copying)
        return;
    // The displayed texts of the first area, as far as it holds cells: rows of tab-separated cells,
    // and the same as an HTML table for programs that take formatted text. A large area takes a
    // while: the wait cursor shows, and Esc stops it with the clipboard as it was.
    const std::shared_ptr<xl::Worksheet> sheet = m_sheet;
    // The local shared_ptr keeps the sheet alive if the grid switches sheets during the pumping.
    const xl::Area used = sheet->UsedRange().area();
    const xl::Area area = sheet->selection().front();
    const QPointer<SheetGrid> self(this);
    m_copying = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every return, including a stop by Esc. It clears the flag
    // only while the grid still exists.
    const auto done = qScopeGuard([self] {
        QGuiApplication::restoreOverrideCursor();
        if (self)
            self->m_copying = false;
    });
    platform::keyState().escapePressedSinceLastRead();  // an Esc pressed before is not meant for the copy
    QString text;
    QString html = QStringLiteral("<table>");
    // The copy is clipped to the used range, so a whole-column selection does not run to MaxRows.
    const int lastRow = std::min(area.bottom, used.bottom);
    for (int row = area.top; row <= lastRow; ++row) {
        // Polls on rows area.top+999, area.top+1999, and so on. A closed sheet, a deleted grid or
        // Esc returns before the clipboard is touched.
        if ((row - area.top) % CopyPollRows == CopyPollRows - 1) {
            platform::eventPump().processEventsWhenDue();
            if (!self || !sheet->isAlive() || platform::keyState().escapePressedSinceLastRead())
                return;
        }
        QStringList cells;
        html += QStringLiteral("<tr>");
        for (int column = area.left; column <= std::min(area.right, used.right); ++column) {
            const QString shown = sheet->cellText(row, column);
            cells << clipboardField(shown);
            html += QStringLiteral("<td>") + shown.toHtmlEscaped() + QStringLiteral("</td>");
        }
        // Every row ends with a line break, including the last.
        text += cells.join(u'\t') + u'\n';
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    auto* data = new QMimeData;
    data->setText(text);
    data->setHtml(html);
    // The clipboard takes ownership of the QMimeData.
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace host
