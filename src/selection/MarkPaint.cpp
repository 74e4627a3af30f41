/*
 * Decides the fills of row marking: which colour and pattern a paint gives, what reversing does to
 * a colour, and which rows a filter hides.
 */
#include "selection/MarkPaint.h"

namespace selection {

RowFill PaintFill(std::int32_t color, std::int32_t standardColor, std::int32_t standardPattern)
{
    // Any other non-zero colour, InteriorColorMarked included, is painted solid.
    if (color != 0 && color != standardColor)
        return RowFill {color, PatternSolid};
    return RowFill {standardColor, standardPattern};
}

std::optional<std::int32_t> ReversedColor(std::int32_t current, std::int32_t standardColor)
{
    if (current == standardColor)
        return InteriorColorMarked;
    if (current == InteriorColorMarked)
        return standardColor;
    return std::nullopt;
}

bool FilterHides(MarkFilter filter, bool marked)
{
    switch (filter) {
    case MarkFilter::OnlyMarked: return !marked;
    case MarkFilter::OnlyUnmarked: return marked;
    case MarkFilter::All: return false;
    }
    // Reached only for a value outside the three enumerators; such a filter hides nothing.
    return false;
}

}  // namespace selection
