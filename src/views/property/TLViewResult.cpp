/*
 * Supplies the balance sheet's layout from the start account and its one popup entry,
 * "Kontoauszug...".
 */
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
    // An AccountInfo that Item does not resolve gives False, so nothing is written.
    if (!account)
        return false;
    // For example, TypeText "Eigentümer" and account code 200 give the sheet name "Bilanz (E)
    // 200".
    result.sheetName = QStringLiteral("Bilanz (") + TypeText.left(1) + QStringLiteral(") ") + account->Code();
    result.title = QStringLiteral("Bilanz ") + TypeText + QStringLiteral(": ") + account->DisplayName();
    result.start = value::Variant(std::static_pointer_cast<value::Object>(account));
    return true;
}

QList<core::PopupRow> TLViewResult::PopupRows(long row)
{
    // The row's account is looked up only while CanRefresh holds; otherwise the ID is 0 and the
    // entry is disabled. The lambda reads m_popupId only when the entry is chosen.
    m_popupId = CanRefresh() ? ItemOfRow(row) : 0;
    return {{QStringLiteral("Kontoauszug..."), QStringLiteral("Account"), 6101, m_popupId > 0,
        [this] { ShowAccountStatement(m_popupId); }}};
}

} // namespace views
