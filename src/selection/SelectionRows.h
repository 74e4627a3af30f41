#pragma once
// The entry rows a sheet selection covers, read from its address in absolute R1C1 notation
// ("R5C1:R9C18,R12C3"): areas in order, rows from the first to the last reference of an area; a row
// counts when it is an entry row and a selected cell of it lies in columns A to N. A whole row
// ("R6") counts by column A; a whole column ("C3", "C1:C18") covers every entry row.

#include "selection/MarkRowsLayout.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace selection {

// Sheet rows, each once, in the order the selection walk meets them.
QList<std::int32_t> SelectedEntryRows(const QString& r1c1Address, const MarkRowsLayout& layout);

}  // namespace selection
