/*
 * Gives the property item sheets their shared row handling and layout. A double-click, or the
 * popup's single entry, reads the clicked row into m_item through TLItemRow::Read. If the row
 * holds an item, the subclass's EditItem runs, and its result becomes the cancel flag.
 * ItemListFrame and AmountColumn build the frame pieces that the derived lists extend with their
 * own columns.
 */
#include "views/property/TLItemView.h"

#include "core/Globals.h"
#include "foundation/XLUtils.h"
#include "value/Required.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

void TLItemView::Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel)
{
    // A row without an item, or a sheet whose database is not the open one, leaves Cancel as the
    // spreadsheet passed it.
    if (readItem(Target.Row()))
        Cancel = EditItem();
}

bool TLItemView::readItem(long row)
{
    // Without a sheet nothing is read, and m_item keeps whatever it held before.
    return Sheet() && m_item.Read(*Sheet(), row, msDatabaseName);
}

QList<core::PopupRow> TLItemView::PopupRows(long row)
{
    // The result is not checked: a row without an item leaves ItemCode at -1, and ItemCode above 0
    // is what enables the entry.
    readItem(row);
    return {{QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, m_item.ItemCode > 0,
        [this] { setPopupCancel(EditItem()); }}};
}

core::ReportFrame TLItemView::ItemListFrame(const QString& title, const QString& description, int orientation)
{
    // Rows 1 to 4 repeat on each printed page; the data starts below the caption row, at row 5.
    return {.printTitleRows = QStringLiteral("$1:$4"),
        .orientation = orientation,
        .titles = {core::FrameTitle::client(QStringLiteral("C1")), core::FrameTitle::line(QStringLiteral("C2"), title),
            core::FrameTitle::line(QStringLiteral("C3"), description)},
        .firstRow = 5,
        .captionLook = core::CaptionLook::Framed,
        .columns = {{.column = 1,
                        .name = QStringLiteral("AccountID"),
                        .caption = QStringLiteral("ItemID"),
                        .hidden = true,
                        .captionAlignment = core::UnframedCaption},
            {.column = 2,
                .name = QStringLiteral("TypeCode"),
                .caption = QStringLiteral("LiegenCode"),
                .hidden = true,
                .captionAlignment = core::UnframedCaption},
            {.column = 3, .name = QStringLiteral("AccountTypeName"), .caption = QStringLiteral("Objekt"), .width = 14},
            {.column = 4, .name = QStringLiteral("Name"), .caption = QStringLiteral("Konto"), .width = 40}},
        .failure = {.restoreScreen = true}};
}

core::FrameColumn TLItemView::AmountColumn(
    int column, const QString& name, const QString& caption, core::TotalRule total)
{
    // The amounts get two decimals through CellFormatAmount, and the caption is right-aligned to
    // sit over the figures.
    return {.column = column,
        .name = name,
        .caption = caption,
        .style = {.numberFormat = foundation::CellFormatAmount(std::nullopt, 2, false)},
        .total = total,
        .width = 14,
        .captionAlignment = xl::xlRight};
}

} // namespace views
