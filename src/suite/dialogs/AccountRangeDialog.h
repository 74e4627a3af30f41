#pragma once
// The account range dialog: a range of account codes ("von", "bis"; either may stay empty) of the
// general-ledger accounts or of the client accounts. The choice is kept for the next Show.

#include "value/Variant.h"

#include <memory>

namespace suite {

class FinanceEngine;

class AccountRangeDialog : public value::Object {
public:
    explicit AccountRangeDialog(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Asks the user; Canceled tells whether the range was confirmed. Error 91 when no year is open.
    void Show();

    bool Canceled() const { return m_canceled; }
    // The codes as typed, trimmed; "" when left empty.
    value::Variant CodeFrom() const { return m_codeFrom; }
    value::Variant CodeTo() const { return m_codeTo; }
    // True: general-ledger accounts; False: client accounts.
    bool GeneralLedger() const { return m_generalLedger; }

private:
    std::shared_ptr<FinanceEngine> m_engine;
    bool m_canceled = true;
    QString m_codeFrom;
    QString m_codeTo;
    bool m_generalLedger = true;
};

} // namespace suite
