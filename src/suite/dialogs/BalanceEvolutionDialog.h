#pragma once
// The balance-evolution dialog: one account, a period range and whether the previous year is
// wanted. After a confirmed Show it holds the periods (months) and the account's balance at the end
// of each, in the open year and on the same day of the previous business year.

#include "value/Variant.h"

#include <QList>
#include <memory>

namespace suite {

class EngineAccount;
class FinanceEngine;

class BalanceEvolutionDialog : public value::Object {
public:
    explicit BalanceEvolutionDialog(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // True when the user confirmed. Error 91 when no year is open.
    bool Show();

    std::shared_ptr<EngineAccount> Account() const { return m_account; }
    value::Variant DateFrom() const { return m_dateFrom; }
    value::Variant DateTo() const { return m_dateTo; }
    bool WithPrevious() const { return m_withPrevious; }
    int PeriodFirst() const { return 1; }
    int PeriodLast() const { return int(m_periods.size()); }
    // Error 9 outside PeriodFirst to PeriodLast.
    value::Date PeriodDate(int index) const;
    // year 1: the open year; 2: the previous year (0 when there is none or it lacks the account).
    value::Currency PeriodBalance(int index, int year) const;

private:
    struct Period {
        value::Date date;
        value::Currency balance;
        value::Currency previous;
    };
    const Period& period(int index) const;
    void computePreviousYear();

    std::shared_ptr<FinanceEngine> m_engine;
    std::shared_ptr<EngineAccount> m_account;
    value::Variant m_dateFrom = value::Variant::null();
    value::Variant m_dateTo = value::Variant::null();
    bool m_withPrevious = false;
    QList<Period> m_periods;
};

} // namespace suite
