#include "views/property/TLItemView.h"

#include "core/Globals.h"
#include "value/Required.h"
#include "xl/Worksheet.h"

namespace views {

void TLItemView::Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel)
{
    if (readItem(Target.Row()))
        Cancel = EditItem();
}

bool TLItemView::readItem(long row)
{
    return Sheet() && m_item.Read(*Sheet(), row, msDatabaseName);
}

QList<core::PopupRow> TLItemView::PopupRows(long row)
{
    readItem(row);
    return {{QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, m_item.ItemCode > 0,
        [this] { setPopupCancel(EditItem()); }}};
}

} // namespace views
