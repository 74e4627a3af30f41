/*
 * Keeps the hyperlinks of one sheet in insertion order, each tied to a row and column. Add writes
 * the cell's shown value through the sheet and marks it changed. Item reads links by 1-based
 * position, and shift moves or drops links through the reference adjuster when rows or columns are
 * inserted or deleted.
 */
#include "xl/Hyperlinks.h"

#include "value/Error.h"
#include "xl/Worksheet.h"
#include "xl/formula/Adjust.h"

namespace xl {

Hyperlink& Hyperlinks::Add(const Range& anchor, const QString& address, const QString& subAddress,
    const QString& screenTip, const QString& textToDisplay)
{
    if (anchor.sheet().get() != &m_sheet)
        throw value::Error(value::err::ApplicationDefined);
    const int row = anchor.Row();
    const int column = anchor.Column();
    // A cell holds at most one link, so an older link on the same cell goes before the new one is
    // appended.
    std::erase_if(m_links, [&](const Hyperlink& link) { return link.row == row && link.column == column; });
    // A non-empty textToDisplay always overwrites the cell's value. Without it only an empty cell
    // is filled, with the address, or with the sub-address when the address is empty.
    if (!textToDisplay.isEmpty())
        m_sheet.setCellConstant(row, column, value::Variant(textToDisplay));
    else if (m_sheet.cellValue(row, column).isEmpty())
        m_sheet.setCellConstant(row, column, value::Variant(address.isEmpty() ? subAddress : address));
    m_links.push_back({row, column, address, subAddress, screenTip, textToDisplay});
    m_sheet.markChanged();
    // The reference stays valid only until m_links next grows or is rebuilt.
    return m_links.back();
}

const Hyperlink& Hyperlinks::Item(int index) const
{
    if (index < 1 || index > Count())
        throw value::Error(value::err::SubscriptOutOfRange);
    return m_links[std::size_t(index - 1)];
}

void Hyperlinks::shift(bool rows, int at, int count, int first, int last)
{
    formula::Shift shift;
    shift.rows = rows;
    shift.at = at;
    shift.count = count;
    shift.first = first;
    shift.last = last;
    std::vector<Hyperlink> kept;
    for (Hyperlink link : m_links)
        if (const auto moved = formula::shiftedCell(shift, link.row, link.column)) {
            link.row = moved->first;
            link.column = moved->second;
            kept.push_back(link);
        }
    m_links = std::move(kept);
}

} // namespace xl
