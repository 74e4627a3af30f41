#pragma once
// The visible lines of one axis in a viewport: first the frozen lines 1 .. frozen, then the lines from
// the first scrolled one on, until the viewport is full. Hidden lines take no place and are left out.

#include "host/GridAxis.h"

#include <optional>
#include <utility>
#include <vector>

namespace host {

struct GridLine {
    int index;
    int start;  // pixel in the viewport
    int size;
    int end() const { return start + size; }
};

class AxisLayout {
public:
    AxisLayout() = default;
    // Lays out lines in the pixels origin .. origin + length.
    AxisLayout(const GridAxis& axis, int origin, int length, int firstScrolled, int frozen);

    const std::vector<GridLine>& lines() const { return m_lines; }
    // lines()[0 .. frozenCount()) lie in the frozen pane, the others in the scrolled pane.
    int frozenCount() const { return m_frozenCount; }
    int origin() const { return m_origin; }
    int end() const { return m_end; }
    // Where the scrolled pane begins.
    int scrolledOrigin() const { return m_scrolledOrigin; }
    // The highest index laid out, 0 when none.
    int lastIndex() const;

    const GridLine* lineAt(int pixel) const;
    const GridLine* find(int index) const;
    // The pixels from the start of `first` to the end of `last` in one pane, counting the lines of the
    // range that lie outside the view (up to a screenful more); nullopt when none of them is visible.
    std::optional<std::pair<int, int>> span(const GridAxis& axis, int first, int last, bool frozenPane) const;
    // Where a line lies in one pane, visible or up to a screenful beside it; nullopt when it is hidden,
    // farther away, or the pane is empty.
    std::optional<GridLine> lineNear(const GridAxis& axis, int index, bool frozenPane) const;
    // Where a stretch given in pixels from the sheet's first line (a chart's place) lies in one pane:
    // its start and end, exact however far they lie outside the view; nullopt when none of it is in
    // the pane's lines.
    std::optional<std::pair<int, int>> place(const GridAxis& axis, double from, double to, bool frozenPane) const;

private:
    using Lines = std::vector<GridLine>::const_iterator;
    std::pair<Lines, Lines> pane(bool frozen) const;

    std::vector<GridLine> m_lines;
    int m_frozenCount = 0;
    int m_origin = 0;
    int m_end = 0;
    int m_scrolledOrigin = 0;
};

}  // namespace host
