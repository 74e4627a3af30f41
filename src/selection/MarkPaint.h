#pragma once
// The colour decisions of row marking. A row is marked exactly when its column-A fill is
// InteriorColorMarked; painting with 0 or the sheet's standard colour gives the standard fill.

#include <cstdint>
#include <optional>

namespace selection {

inline constexpr std::int32_t InteriorColorMarked = 13434828;  // RGB 204, 255, 204
inline constexpr std::int32_t InteriorColorDeleted = 12632319;  // RGB 255, 192, 192
inline constexpr std::int32_t PatternSolid = 1;

struct RowFill {
    std::int32_t color = 0;
    std::int32_t pattern = PatternSolid;
    friend bool operator==(const RowFill&, const RowFill&) = default;
};

// The fill PaintEntry gives a row: the colour solid, or for 0 and the standard colour the standard
// colour with the standard pattern (those of cell A1).
RowFill PaintFill(std::int32_t color, std::int32_t standardColor, std::int32_t standardPattern);
// "Alle umkehren": a standard row becomes marked, a marked row standard, any other colour stays.
std::optional<std::int32_t> ReversedColor(std::int32_t current, std::int32_t standardColor);

enum class MarkFilter { OnlyMarked, OnlyUnmarked, All };
// Whether a filter hides a row.
bool FilterHides(MarkFilter filter, bool marked);

}  // namespace selection
