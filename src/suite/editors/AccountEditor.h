#pragma once
// The chart-of-accounts editor: edits one account (or enters a new one) and creates client accounts
// of a collective account, each in one transaction.

#include "value/Variant.h"

#include <memory>

namespace suite {

class EngineAccount;
class FinanceEngine;

class AccountEditor : public value::Object {
public:
    explicit AccountEditor(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Edits the account with that code; an empty or unknown code enters a new account. The other
    // three arguments are accepted and change nothing. Errors: 5 when the year is closed, 91 when
    // none is open, database errors (nothing stored then).
    void Edit(
        const QString& code, const value::Variant& second = value::Variant::missing(), int third = 0, int fourth = 0);
    // Creates a client account of a collective account (its code or ID; the first collective account
    // when left out or not one) and returns it; null when cancelled.
    std::shared_ptr<EngineAccount> CreateClient(const value::Variant& master = value::Variant::missing());
    // The editor of the year's standard booking texts ("BookingTextEdit"); True when changes were
    // stored. Errors: 5 when the year is closed, 91 when none is open.
    bool BookingTextEdit();

private:
    std::shared_ptr<FinanceEngine> m_engine;
};

} // namespace suite
