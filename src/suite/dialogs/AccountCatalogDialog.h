#pragma once
// The account catalog dialog: which parts of the chart the catalog lists (the balance sheet, the
// income statement, the client accounts of chosen collective accounts), in which order, which
// accounts and whether with their balances, and which balances.

#include "value/Variant.h"

#include <memory>

namespace suite {

class FinanceEngine;

class AccountCatalogDialog : public value::Object {
public:
    explicit AccountCatalogDialog(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Asks the user; returns when the dialog is closed (the argument, modal or not, changes nothing:
    // the dialog is always modal). Error 91 when no year is open.
    void Show(const value::Variant& modal = value::Variant::missing());

    bool DialogCanceled() const { return m_canceled; }
    // The sections joined by ";": "1" balance sheet, "2" income statement, otherwise the ID of a
    // collective account (digits only).
    QString CatalogSelection() const { return m_selection; }
    bool SortByCode() const { return m_flags[0]; }
    // Accounts kept at the closing; accounts deleted at the closing.
    bool AccountsNormal() const { return m_flags[1]; }
    bool AccountsDeleted() const { return m_flags[2]; }
    bool SaldoShow() const { return m_flags[3]; }
    // Balances on the debit side, zero balances, balances on the credit side.
    bool SaldoSoll() const { return m_flags[4]; }
    bool SaldoNull() const { return m_flags[5]; }
    bool SaldoHaben() const { return m_flags[6]; }

private:
    std::shared_ptr<FinanceEngine> m_engine;
    bool m_canceled = true;
    bool m_balance = true;
    bool m_income = true;
    QString m_masters;
    QString m_selection = QStringLiteral("1;2");
    bool m_flags[7] = {true, true, true, true, true, true, true};
};

} // namespace suite
