#pragma once
// The coverage dialog: the notarial balance and the client-money coverage proof of a report date,
// for chosen collective client accounts (entered as codes, handed over as IDs joined by ",").

#include "value/Variant.h"

#include <memory>

namespace suite {

class FinanceEngine;

class CoverageDialog : public value::Object {
public:
    explicit CoverageDialog(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Asks the user; error 91 when no year is open.
    void Show();
    bool Canceled() const { return m_canceled; }
    bool WithCoverage() const { return m_withCoverage; }
    bool WithBalance() const { return m_withBalance; }
    bool Opening() const { return m_opening; }
    value::Variant DateEnd() const { return m_dateEnd; }
    // Account IDs joined by ","; the collective accounts of the balance sheet until the user chooses.
    value::Variant DetailAccounts() const { return m_detailAccounts; }

private:
    std::shared_ptr<FinanceEngine> m_engine;
    bool m_canceled = true;
    bool m_withCoverage = true;
    bool m_withBalance = false;
    bool m_opening = false;
    value::Variant m_dateEnd = value::Variant::null();
    value::Variant m_detailAccounts = QString();
};

} // namespace suite
