#include "views/property/TLViewResult.h"

#include "core/Globals.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Required.h"

namespace views {

bool TLViewResult::layout(Layout& result) const
{
    const auto account = value::Required(value::Required(core::goFinanceEngine).Accounts()).Item(AccountInfo);
    if (!account)
        return false;
    result.sheetName = QStringLiteral("Bilanz (") + TypeText.left(1) + QStringLiteral(") ") + account->Code();
    result.title = QStringLiteral("Bilanz ") + TypeText + QStringLiteral(": ") + account->DisplayName();
    result.start = value::Variant(std::static_pointer_cast<value::Object>(account));
    return true;
}

void TLViewResult::AddPopupItems(long row)
{
    m_popupId = CanRefresh() ? ItemOfRow(row) : 0;
    AddPopupItem(QStringLiteral("Kontoauszug..."), QStringLiteral("Account"), 6101, m_popupId > 0);
}

bool TLViewResult::PopupCommand(const QString& key)
{
    if (key != QLatin1String("Account"))
        return false;
    ShowAccountStatement(m_popupId);
    return true;
}

} // namespace views
