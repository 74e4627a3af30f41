#pragma once
// The sum dialog: the accounts whose sums to show (entered as codes, handed over as IDs), the
// journals to leave out, the period, and how group totals are written. A cancelled dialog hands over
// no accounts.

#include "value/Variant.h"

#include <memory>

namespace suite {

class FinanceEngine;

class SumDialog : public value::Object {
public:
    explicit SumDialog(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Asks the user; error 91 when no year is open.
    void Show();
    // Account IDs joined by ";", "" when nothing was chosen or the dialog was cancelled.
    QString AccountIDs() const { return m_accountIds; }
    // Journal IDs joined by "," (digits and commas only), "" for none.
    value::Variant JournalsToExclude() const { return m_journalsToExclude; }
    value::Variant DateFrom() const { return m_dateFrom; }
    value::Variant DateTo() const { return m_dateTo; }
    int SumBalanced() const { return m_sumBalanced; }
    int TrafficOnly() const { return m_trafficOnly; }

private:
    std::shared_ptr<FinanceEngine> m_engine;
    QString m_accountIds;
    value::Variant m_journalsToExclude = QString();
    value::Variant m_dateFrom = value::Variant::null();
    value::Variant m_dateTo = value::Variant::null();
    int m_sumBalanced = 0;
    int m_trafficOnly = 0;
};

} // namespace suite
