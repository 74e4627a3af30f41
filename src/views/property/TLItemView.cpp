#include "views/property/TLItemView.h"

#include "core/Globals.h"
#include "foundation/PopUp.h"
#include "ui/PopupMenu.h"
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

void TLItemView::editPopup(const xl::Range& Target, bool& Cancel, bool orientationLocked)
{
    readItem(Target.Row());
    Cancel = true;
    foundation::PopUpClear();
    AddPopupItem(QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, m_item.ItemCode > 0);
    foundation::PopUpAddStandardItems(CanRefresh(), orientationLocked);
    auto& menu = value::Required(core::goPopupMenu);
    const long index = menu.Show(-1, -1);
    if (index <= 0)
        return;
    if (menu.ItemKey(index) == QLatin1String("Edit"))
        Cancel = EditItem();
    else
        Cancel = foundation::PopUpStandardCommand(*this, index);
}

} // namespace views
