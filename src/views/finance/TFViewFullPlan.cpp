/*
 * Gives the full balance sheet its layout and its right-click menu, in which the entries are
 * enabled only on rows whose item is above 0.
 */
#include "views/finance/TFViewFullPlan.h"

namespace views {

bool TFViewFullPlan::layout(Layout& result) const
{
    // The walk's start key is a 16-bit integer 0.
    result = {QStringLiteral("Totalbilanz"), QStringLiteral("Totalbilanz"), value::Variant(qint16(0))};
    return true;
}

QList<core::PopupRow> TFViewFullPlan::PopupRows(long row)
{
    const bool account = ItemOfRow(row) > 0;
    QList<core::PopupRow> rows {{QStringLiteral("Kontoauszug..."), QStringLiteral("Account"), 6101, account,
        [this] { ShowAccountStatement(activeItem()); }}};
    // "Bearbeiten..." is added only when EditAccount is set, and it carries no action of its own.
    if (EditAccount)
        rows.append({QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6101, account});
    return rows;
}

} // namespace views
