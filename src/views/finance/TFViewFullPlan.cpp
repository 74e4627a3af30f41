#include "views/finance/TFViewFullPlan.h"

namespace views {

bool TFViewFullPlan::layout(Layout& result) const
{
    result = {QStringLiteral("Totalbilanz"), QStringLiteral("Totalbilanz"), value::Variant(qint16(0))};
    return true;
}

void TFViewFullPlan::AddPopupItems(long)
{
    AddPopupItem(QStringLiteral("Kontoauszug..."), QStringLiteral("Account"), 6101, clickedId() > 0);
    if (EditAccount)
        AddPopupItem(QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6101, clickedId() > 0);
}

bool TFViewFullPlan::PopupCommand(const QString& key)
{
    if (key == QLatin1String("Account")) {
        ShowAccountStatement(clickedId());
        return true;
    }
    return key == QLatin1String("Edit");
}

} // namespace views
