#pragma once
// The outline bar of one axis: a level button per outline level (ShowLevels) and, beside each
// group, a bracket with a button on its summary line (the line after the group) that collapses or
// expands it. The hidden flags of the sheet are the state: a group whose last line is hidden shows "+".

#include "host/GridLayout.h"

#include <optional>

class QPainter;

namespace xl {
class Worksheet;
}

namespace host {

class OutlineBar {
public:
    struct Action {
        enum Kind { ShowLevel, Toggle };
        Kind kind;
        int level;
        int summary = 0;  // Toggle: the summary line after the group
    };

    OutlineBar(const GridLayout& layout, Axis axis);

    void paint(QPainter& painter) const;
    std::optional<Action> actionAt(QPoint point) const;
    // Shows the levels, or collapses (expands) the group before the summary line.
    void apply(const Action& action, xl::Worksheet& sheet) const;

    // Where the buttons are: the button of a level, and the toggle of a group of `level` ending
    // before a visible summary line (empty when there is none).
    QRect levelButton(int level) const;
    QRect toggleButton(int summary, int level) const;

private:
    int levels() const;
    const AxisLayout& lines() const;
    const GridAxis& axis() const;
    // Points and rectangles from positions along the axis and across the bar.
    QPoint point(int along, int across) const;
    QRect rect(int along, int alongSize, int across, int acrossSize) const;
    QRect toggleButton(const GridLine& summary, int level) const;
    // True when a group of `level` ends right before the summary line.
    bool endsGroup(int summary, int level) const;

    const GridLayout& m_layout;
    Axis m_axis;
};

}  // namespace host
