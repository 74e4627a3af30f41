/*
 * Gives the VAT form views one popup row, which opens the VAT configuration editor through the
 * global command object.
 */
#include "views/finance/VatFormView.h"

#include "core/Globals.h"
#include "core/OnAction.h"
#include "value/Required.h"

namespace views {

QList<core::PopupRow> VatFormView::PopupRows(long)
{
    return {{QStringLiteral("Konfiguration"), QStringLiteral("Edit"), 6608, true,
        [] { value::Required(core::goOnAction).F_EditVat(); }}};
}

} // namespace views
