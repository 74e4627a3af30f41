#pragma once
// What the property records read: the accounts of the open Finance year (the property tree) and the
// property module's tables in the time-and-fee database. Created for each use from the module, so
// that it always reads the databases open now.

#include "suite/property/RentSchedule.h"
#include "value/Variant.h"

#include <QList>
#include <QString>
#include <memory>

namespace jet {
class Database;
}

namespace suite {

class EngineAccount;
class FinanceEngine;

// A tenant's row of LiegTenant; the dates Null when not given.
struct TenantData {
    value::Variant EntryDate = value::Variant::null();
    value::Variant ExitDate = value::Variant::null();
    QString Salutation, Name, Street, ZipCode, City, Phone;
};

// An owner's or property's row of LiegAddress.
struct AddressData {
    QString Name, Street, ZipCode, City;
};

class PropertyBooks {
public:
    // Error 91 without an open Finance year; the module database may be closed (no rents then).
    PropertyBooks(std::shared_ptr<FinanceEngine> finance, std::shared_ptr<jet::Database> moduleDatabase);

    const std::shared_ptr<FinanceEngine>& Finance() const { return m_finance; }
    // By ID or code, or an EngineAccount object; null when unknown or for Nothing.
    std::shared_ptr<EngineAccount> Account(const value::Variant& key) const;
    // The accounts directly below the account with that type code, by code; typeCode 0: all.
    QList<std::shared_ptr<EngineAccount>> Children(int parentId, int typeCode) const;
    // The accounts of that type code anywhere below the account, in tree order.
    QList<std::shared_ptr<EngineAccount>> Descendants(int parentId, int typeCode) const;
    // The accounts of the type code in the whole year, by code.
    QList<std::shared_ptr<EngineAccount>> AllOfType(int typeCode) const;

    QList<RentItem> RentItems(const QString& code) const;
    TenantData Tenant(const QString& code) const;
    AddressData Address(const QString& code) const;
    // The credits booked to the account in the open year up to the day (turned positive).
    value::Currency CreditsUpTo(int accountId, value::Date upTo) const;

    value::Date YearBegin() const;
    value::Date YearEnd() const;

private:
    std::shared_ptr<FinanceEngine> m_finance;
    std::shared_ptr<jet::Database> m_module;
};

// Access text literal: the text in double quotes, quotes inside doubled.
QString AccessText(const QString& text);

} // namespace suite
