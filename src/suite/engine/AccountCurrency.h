#pragma once
// The foreign currency an account is kept in (EngineAccount.ForeignCurrency).

#include "value/Variant.h"

#include <QString>

namespace suite {

class AccountCurrency : public value::Object {
public:
    AccountCurrency(int id, QString code, QString description, value::Currency rounding, value::Currency rate)
        : m_id(id)
        , m_code(std::move(code))
        , m_description(std::move(description))
        , m_rounding(rounding)
        , m_rate(rate)
    {
    }

    int ID() const { return m_id; }
    const QString& Code() const { return m_code; }
    const QString& Description() const { return m_description; }
    // The rounding unit of amounts in the currency (0.01, 0.05, 1).
    value::Currency Rounding() const { return m_rounding; }
    // The number of units a rate is given for (1, or 100 for small units).
    value::Currency Rate() const { return m_rate; }

private:
    int m_id;
    QString m_code;
    QString m_description;
    value::Currency m_rounding;
    value::Currency m_rate;
};

} // namespace suite
