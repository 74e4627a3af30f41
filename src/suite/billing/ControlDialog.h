#pragma once
// BillingModule.ControlDialog: which invoices the payment control lists (form kind
// "BillingControl"): the billing period, the default payment period, the limit date and the mode.
//
// Modes: 0 every invoice; 1 paid within the period (LimitOk); 2 paid late (LimitNotOk); 3 open (less
// paid than billed) past the period on the limit date (a condition on the invoices, no sheet filter).

#include "value/Variant.h"

#include <QString>

namespace suite {

class ControlDialog : public value::Object {
public:
    void Show();

    bool Canceled() const { return m_canceled; }
    // The Access-SQL condition on BesrItem ("" for every invoice) and its description.
    const QString& SQL() const { return m_sql; }
    const QString& Description() const { return m_description; }
    int LimitDays() const { return m_limitDays; }
    value::Date LimitDate() const { return m_limitDate; }
    bool LimitOk() const { return m_mode == 1; }
    bool LimitNotOk() const { return m_mode == 2; }
    int Mode() const { return m_mode; }

private:
    bool m_canceled = true;
    QString m_sql;
    QString m_description;
    int m_limitDays = 30;
    value::Date m_limitDate;
    int m_mode = 0;
};

} // namespace suite
