/*
 * Lays out, paints and hit-tests the outline buttons of one axis of the grid, and turns a click
 * into a change on the worksheet. The geometry is written once in along/across terms, and point()
 * and rect() map it to the row bar (across is x) or the column bar (across is y). The group state
 * is read each time from the axis' outline levels and hidden flags, so paint(), actionAt() and
 * apply() agree without keeping any state of their own.
 */
#include "host/OutlineBar.h"

#include "xl/Outline.h"
#include "xl/Worksheet.h"

#include <QPainter>

namespace host {

namespace {
constexpr int Step = GridLayout::OutlineStep;
// Buttons are 4 pixels narrower than a lane, so neighbouring lanes keep a gap between their
// buttons.
constexpr int ButtonSize = Step - 4;
}  // namespace

OutlineBar::OutlineBar(const GridLayout& layout, Axis axis)
    : m_layout(layout)
    , m_axis(axis)
{
}

int OutlineBar::levels() const
{
    return m_axis == Axis::Rows ? m_layout.rowLevels() : m_layout.columnLevels();
}

const AxisLayout& OutlineBar::lines() const
{
    return m_axis == Axis::Rows ? m_layout.rows() : m_layout.columns();
}

const GridAxis& OutlineBar::axis() const
{
    return m_axis == Axis::Rows ? m_layout.rowAxis() : m_layout.columnAxis();
}

QRect OutlineBar::rect(int along, int alongSize, int across, int acrossSize) const
{
    const QPoint origin = point(along, across);
    return m_axis == Axis::Rows ? QRect(origin, QSize(acrossSize, alongSize))
                                : QRect(origin, QSize(alongSize, acrossSize));
}

QPoint OutlineBar::point(int along, int across) const
{
    const QRect bar = m_axis == Axis::Rows ? m_layout.rowOutlineRect() : m_layout.columnOutlineRect();
    return m_axis == Axis::Rows ? QPoint(bar.left() + across, along) : QPoint(along, bar.top() + across);
}

QRect OutlineBar::levelButton(int level) const
{
    // Beside the corner, in the lane of the level.
    const QRect corner = m_layout.cornerRect();
    const int along = m_axis == Axis::Rows ? corner.top() : corner.left();
    const int alongSize = m_axis == Axis::Rows ? corner.height() : corner.width();
    // Level 1 sits in the first lane, 3 pixels into the bar, and each further level moves one Step
    // across; along the axis the button is centred on the corner.
    return rect(along + (alongSize - ButtonSize) / 2, ButtonSize, (level - 1) * Step + 3, ButtonSize);
}

QRect OutlineBar::toggleButton(const GridLine& summary, int level) const
{
    // Toggles of level 2 use lane 0, because level 1 has no groups. On a line thinner than the
    // button, the toggle shrinks to leave a pixel on each side (a 10-pixel line gives 8) and is
    // centred in its lane.
    const int size = std::min(ButtonSize, summary.size - 2);
    return rect(
        summary.start + (summary.size - size) / 2, size, (level - 2) * Step + 3 + (ButtonSize - size) / 2, size);
}

QRect OutlineBar::toggleButton(int summary, int level) const
{
    const GridLine* line = lines().find(summary);
    return line && endsGroup(summary, level) ? toggleButton(*line, level) : QRect();
}

bool OutlineBar::endsGroup(int summary, int level) const
{
    return summary > 1 && axis().outlineLevel(summary - 1) >= level && axis().outlineLevel(summary) < level;
}

void OutlineBar::paint(QPainter& painter) const
{
    if (levels() <= 1)
        return;
    painter.save();
    const QRect bar = m_axis == Axis::Rows ? m_layout.rowOutlineRect() : m_layout.columnOutlineRect();
    painter.fillRect(bar, QColor(0xF3, 0xF3, 0xF3));
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(ButtonSize - 2);
    painter.setFont(font);
    const auto button = [&](const QRect& r, const QString& text) {
        painter.fillRect(r, Qt::white);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.drawText(r, Qt::AlignCenter, text);
    };
    for (int level = 1; level <= levels(); ++level)
        button(levelButton(level), QString::number(level));

    for (const GridLine& line : lines().lines()) {
        for (int level = 2; level <= levels(); ++level) {
            // The bracket runs through the middle of the lane that holds the toggle buttons of
            // this level.
            const int lane = (level - 2) * Step + 3 + ButtonSize / 2;
            if (axis().outlineLevel(line.index) >= level) {
                // The bracket along the group, with a tick where it begins.
                painter.drawLine(point(line.start, lane), point(line.end() - 1, lane));
                if (line.index == 1 || axis().outlineLevel(line.index - 1) < level)
                    painter.drawLine(point(line.start, lane), point(line.start, lane + ButtonSize / 2));
            }
            if (endsGroup(line.index, level))
                button(toggleButton(line, level),
                    axis().hidden(line.index - 1) ? QStringLiteral("+") : QStringLiteral("-"));
        }
    }
    painter.restore();
}

std::optional<OutlineBar::Action> OutlineBar::actionAt(QPoint point) const
{
    for (int level = 1; level <= levels(); ++level)
        if (levelButton(level).contains(point))
            return Action {Action::ShowLevel, level};
    // Level buttons lie beside the corner, outside any line, so they are tested first; toggles are
    // looked for only on the line under the point.
    const GridLine* line = lines().lineAt(m_axis == Axis::Rows ? point.y() : point.x());
    if (!line)
        return std::nullopt;
    for (int level = 2; level <= levels(); ++level)
        if (endsGroup(line->index, level) && toggleButton(*line, level).contains(point))
            return Action {Action::Toggle, level, line->index};
    return std::nullopt;
}

void OutlineBar::apply(const Action& action, xl::Worksheet& sheet) const
{
    if (action.kind == Action::ShowLevel) {
        if (m_axis == Axis::Rows)
            sheet.Outline().ShowLevels(action.level, 0);
        else
            sheet.Outline().ShowLevels(0, action.level);
        return;
    }
    const int last = action.summary - 1;
    int first = last;
    while (first > 1 && axis().outlineLevel(first - 1) >= action.level)
        --first;
    // A visible last line means the group is open, so the click hides lines first to last; a
    // hidden one makes it show them.
    const bool collapse = !axis().hidden(last);
    if (m_axis == Axis::Rows)
        sheet.setRowsHidden(first, last, collapse);
    else
        sheet.setColumnsHidden(first, last, collapse);
}

}  // namespace host
