#pragma once
// One stored cell of a sheet: sixteen bytes. Texts are indexes into the workbook's StringPool,
// formats indexes into its FormatTable, formulas indexes of the sheet's formula slots.

#include <cstdint>

namespace xl {

enum class CellKind : std::uint8_t {
    Blank, // no value, only a format
    Number,
    Currency,
    Date,
    Boolean,
    Text,
    Error,
    Formula,
};

struct Cell {
    static constexpr std::uint8_t TextPrefix = 1; // the text was entered with a leading apostrophe

    std::uint16_t column = 0;
    CellKind kind = CellKind::Blank;
    std::uint8_t flags = 0;
    std::uint32_t format = 0;
    union {
        double number;
        std::int64_t units; // Currency
        std::uint32_t index; // Text: string pool; Formula: formula slot
        std::int32_t code; // Error; Boolean 0 or 1
    } data {0.0};
};
static_assert(sizeof(Cell) == 16, "a cell is meant to take sixteen bytes");

}  // namespace xl
