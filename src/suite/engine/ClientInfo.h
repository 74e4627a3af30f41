#pragma once
// The client (the firm) whose books the open year holds.

#include "value/Variant.h"

#include <QString>

namespace suite {

class ClientInfo : public value::Object {
public:
    ClientInfo(QString name, QString street, QString zipCode, QString city)
        : m_name(std::move(name))
        , m_street(std::move(street))
        , m_zipCode(std::move(zipCode))
        , m_city(std::move(city))
    {
    }

    // As stored; callers trim it.
    const QString& Name() const { return m_name; }
    const QString& Street() const { return m_street; }
    const QString& ZipCode() const { return m_zipCode; }
    const QString& City() const { return m_city; }

private:
    QString m_name;
    QString m_street;
    QString m_zipCode;
    QString m_city;
};

} // namespace suite
