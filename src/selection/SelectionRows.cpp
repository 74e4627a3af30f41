/*
 * Parses an R1C1 address into references and walks each comma-separated area row by row. In
 * parseReference, a missing row stands for a whole column and a missing column stands for column
 * 1. SelectedEntryRows clamps each area to the layout's entry rows and skips areas whose smaller
 * column lies beyond SelectionLastColumn. A set ensures that a row covered by several areas is
 * listed once, where it is first met.
 */
#include "selection/SelectionRows.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace selection {

namespace {

struct Reference {
    std::optional<std::int32_t> row;  // none for a whole column
    std::int32_t column = 1;
};

std::optional<std::int32_t> number(const QString& digits)
{
    bool ok = false;
    const std::int32_t n = digits.toInt(&ok);
    // Zero, negative or non-numeric digits reject the whole reference.
    return ok && n > 0 ? std::optional<std::int32_t>(n) : std::nullopt;
}

// "R5C3", "R6" (a whole row) or "C3" (a whole column).
std::optional<Reference> parseReference(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    Reference ref;
    const int c = int(t.indexOf(u'C'));
    if (t.startsWith(u'R')) {
        // When a C follows, the row digits end before it: "R5C3" takes mid(1, c-1) = "5".
        ref.row = number(c < 0 ? t.mid(1) : t.mid(1, c - 1));
        if (!ref.row)
            return std::nullopt;
    } else if (c != 0) {
        return std::nullopt;
    }
    if (c >= 0) {
        const auto column = number(t.mid(c + 1));
        if (!column)
            return std::nullopt;
        ref.column = *column;
    }
    return ref;
}

}  // namespace

QList<std::int32_t> SelectedEntryRows(const QString& r1c1Address, const MarkRowsLayout& layout)
{
    QList<std::int32_t> rows;
    QSet<std::int32_t> seen;
    for (const QString& area : r1c1Address.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = area.split(u':');
        const auto first = parseReference(parts.first());
        const auto last = parts.size() > 1 ? parseReference(parts.at(1)) : first;
        if (!first || !last)
            continue;
        // Only the smaller column is tested, so an area counts when either of its ends lies within
        // the allowed columns.
        if (std::min(first->column, last->column) > MarkRowsLayout::SelectionLastColumn)
            continue;
        const std::int32_t rowFrom = first->row.value_or(layout.EntryRowFirst());
        const std::int32_t rowTo = last->row.value_or(layout.EntryRowLast());
        // A reversed area such as "R9:R5" is walked from 9 down to 5, keeping the order of the
        // selection.
        const std::int32_t step = rowTo < rowFrom ? -1 : 1;
        // Only rows that can be entry rows are visited: a whole-sheet selection costs the entry rows.
        const std::int32_t lowest = std::max(std::min(rowFrom, rowTo), layout.EntryRowFirst());
        const std::int32_t highest = std::min(std::max(rowFrom, rowTo), layout.EntryRowLast());
        if (lowest > highest)
            continue;
        for (std::int32_t row = step > 0 ? lowest : highest; row >= lowest && row <= highest; row += step)
            if (!seen.contains(row)) {
                seen.insert(row);
                rows.append(row);
            }
    }
    return rows;
}

}  // namespace selection
