#include "views/finance/VatFormView.h"

#include "core/Globals.h"
#include "core/OnAction.h"
#include "value/Required.h"

namespace views {

void VatFormView::AddPopupItems(long)
{
    AddPopupItem(QStringLiteral("Konfiguration"), QStringLiteral("Edit"), 6608, true);
}

bool VatFormView::PopupCommand(const QString& key)
{
    if (key != QLatin1String("Edit"))
        return false;
    value::Required(core::goOnAction).F_EditVat();
    return true;
}

} // namespace views
