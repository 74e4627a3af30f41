/*
 * Lays one grid axis out in viewport pixels and answers where lines and pixel stretches fall. The
 * constructor fills m_lines with the frozen lines, then the scrolled ones, and skips lines of size
 * 0. The lines therefore follow each other without gaps, in rising index and pixel order, and
 * every query binary-searches on that order. pane splits the vector at m_frozenCount. span and
 * lineNear reach past the visible lines by summing sizes from the axis, capped at one screen.
 */
#include "host/AxisLayout.h"

#include <algorithm>

namespace host {

namespace {

// The sum of the sizes of first .. last, stopping once it passes `cap`.
int cappedSize(const GridAxis& axis, int first, int last, int cap)
{
    int total = 0;
    for (int i = std::max(first, 1); i <= std::min(last, axis.limit()) && total <= cap; ++i)
        total += axis.size(i);
    // At most cap + 1 comes back, so callers can test gap > screen without summing a whole sheet.
    // The indexes are clipped to 1 .. limit.
    return std::min(total, cap + 1);
}

bool byIndex(const GridLine& line, int index)
{
    return line.index < index;
}

}  // namespace

AxisLayout::AxisLayout(const GridAxis& axis, int origin, int length, int firstScrolled, int frozen)
    : m_origin(origin)
    , m_end(origin + std::max(length, 0))
{
    int at = origin;
    // The loop checks only that a line starts before m_end, so the last line taken may run past
    // it.
    for (int i = 1; i <= frozen && at < m_end; ++i) {
        const int size = axis.size(i);
        if (size > 0) {
            m_lines.push_back({i, at, size});
            at += size;
        }
    }
    m_frozenCount = int(m_lines.size());
    m_scrolledOrigin = at;
    for (int i = std::max(firstScrolled, frozen + 1); i <= axis.limit() && at < m_end; ++i) {
        const int size = axis.size(i);
        if (size > 0) {
            m_lines.push_back({i, at, size});
            at += size;
        }
    }
}

int AxisLayout::lastIndex() const
{
    return m_lines.empty() ? 0 : m_lines.back().index;
}

const GridLine* AxisLayout::lineAt(int pixel) const
{
    // Lines are ordered by position.
    auto it = std::upper_bound(
        m_lines.begin(), m_lines.end(), pixel, [](int p, const GridLine& line) { return p < line.end(); });
    // This is the first line ending after the pixel. The start test drops a pixel before the first
    // line, and for a pixel past the last line none is found.
    return it != m_lines.end() && pixel >= it->start ? &*it : nullptr;
}

const GridLine* AxisLayout::find(int index) const
{
    for (bool frozen : {true, false}) {
        const auto [from, to] = pane(frozen);
        auto it = std::lower_bound(from, to, index, byIndex);
        if (it != to && it->index == index)
            return &*it;
    }
    return nullptr;
}

std::pair<AxisLayout::Lines, AxisLayout::Lines> AxisLayout::pane(bool frozen) const
{
    const Lines frozenEnd = m_lines.begin() + m_frozenCount;
    return frozen ? std::pair(m_lines.begin(), frozenEnd) : std::pair(frozenEnd, m_lines.end());
}

std::optional<std::pair<int, int>> AxisLayout::span(const GridAxis& axis, int first, int last, bool frozenPane) const
{
    const auto [from, to] = pane(frozenPane);
    auto lo = std::lower_bound(from, to, first, byIndex);
    if (lo == to || lo->index > last)
        return std::nullopt;
    auto hi = std::lower_bound(lo, to, last + 1, byIndex) - 1;
    const int screen = m_end - m_origin;
    const int start = lo->start - cappedSize(axis, first, lo->index - 1, screen);
    const int end = hi->end() + cappedSize(axis, hi->index + 1, last, screen);
    return std::pair(start, end);
}

std::optional<GridLine> AxisLayout::lineNear(const GridAxis& axis, int index, bool frozenPane) const
{
    const auto [from, to] = pane(frozenPane);
    const int size = axis.size(index);
    if (from == to || size == 0)
        return std::nullopt;
    const int screen = m_end - m_origin;
    if (index < from->index) {
        const int gap = cappedSize(axis, index, from->index - 1, screen);
        // A line before the pane is placed back from the pane's first line by the sizes of the
        // lines between them.
        return gap > screen ? std::nullopt : std::optional(GridLine {index, from->start - gap, size});
    }
    const GridLine& last = *(to - 1);
    if (index > last.index) {
        const int gap = cappedSize(axis, last.index + 1, index - 1, screen);
        return gap > screen ? std::nullopt : std::optional(GridLine {index, last.end() + gap, size});
    }
    // Hidden lines were turned away above, and the pane's lines follow without gaps, so this finds
    // the line itself.
    auto it = std::lower_bound(from, to, index, byIndex);
    return std::optional(*it);
}

std::optional<std::pair<int, int>> AxisLayout::place(const GridAxis& axis, double from, double to, bool frozenPane) const
{
    const auto [first, last] = pane(frozenPane);
    if (first == last || to <= from)
        return std::nullopt;
    // The line that holds `from` and the pixel it starts at, then the line that holds `to`.
    int line = 1;
    double lineStart = 0;
    while (line < axis.limit() && lineStart + axis.size(line) <= from)
        lineStart += axis.size(line++);
    const int startLine = line;
    const double startOffset = from - lineStart;
    // The test above uses <= and this one uses <. A from on a line boundary belongs to the next
    // line; a to on a boundary belongs to the line it ends.
    while (line < axis.limit() && lineStart + axis.size(line) < to)
        lineStart += axis.size(line++);
    const int endLine = line;
    // Counted back from the first line of the stretch that the pane shows.
    const auto shown = std::lower_bound(first, last, startLine, byIndex);
    if (shown == last || shown->index > endLine)
        return std::nullopt;
    double start = shown->start + startOffset;
    for (int i = startLine; i < shown->index; ++i)
        start -= axis.size(i);
    return std::pair(int(std::lround(start)), int(std::lround(start + (to - from))));
}

}  // namespace host
