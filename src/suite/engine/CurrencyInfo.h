#pragma once
// One entry of the engine's code list (FinanceEngine.Currencies): the tax codes that bookings'
// TaxID and an account's default code refer to.

#include "value/Variant.h"

#include <QString>

namespace suite {

class CurrencyInfo : public value::Object {
public:
    CurrencyInfo(int id, QString code, QString name, double rate)
        : m_id(id)
        , m_code(std::move(code))
        , m_name(std::move(name))
        , m_rate(rate)
    {
    }

    int ID() const { return m_id; }
    const QString& Code() const { return m_code; }
    const QString& Name() const { return m_name; }
    // Percent.
    double Rate() const { return m_rate; }

private:
    int m_id;
    QString m_code;
    QString m_name;
    double m_rate;
};

} // namespace suite
