/*
 * Answers the property records' questions with SQL. Account queries run on the Finance year's
 * database and turn the IDs they find into objects through the engine's account collection,
 * skipping any ID it does not resolve. Rent, tenant and address rows come from the module database
 * by code, embedded as quoted literals, and read as empty results when no module database was
 * given.
 */
#include "suite/property/PropertyBooks.h"

#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <cmath>

namespace suite {

using value::Currency;
using value::Date;
using value::Variant;

QString AccessText(const QString& text)
{
    // A code Ab"c becomes "Ab""c" in quotes, so a code containing a quote stays one literal in the
    // SQL text.
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

namespace {

QString field(jet::Recordset& rs, const char* name)
{
    // A Null column reads as empty text instead of being converted.
    const Variant value = rs.Fields(name).Value();
    return value.isNull() ? QString() : value::CStr(value);
}

} // namespace

PropertyBooks::PropertyBooks(std::shared_ptr<FinanceEngine> finance, std::shared_ptr<jet::Database> moduleDatabase)
    : m_finance(std::move(finance))
    , m_module(std::move(moduleDatabase))
{
    // Checked once here, so the other methods use the engine and its database without further
    // checks.
    if (!m_finance || !m_finance->Database())
        throw value::Error(value::err::ObjectVariableNotSet);
}

std::shared_ptr<EngineAccount> PropertyBooks::Account(const Variant& key) const
{
    // An object key is cast, giving null when it is not an EngineAccount; other keys go to the
    // engine's collection.
    if (key.isObject())
        return std::dynamic_pointer_cast<EngineAccount>(key.objectValue());
    return m_finance->Accounts()->Item(key);
}

QList<std::shared_ptr<EngineAccount>> PropertyBooks::Children(int parentId, int typeCode) const
{
    QString sql = QStringLiteral("SELECT ID FROM Accounts WHERE ParentID = %1").arg(parentId);
    if (typeCode)
        sql += QStringLiteral(" AND TypeCode = %1").arg(typeCode);
    sql += QStringLiteral(" ORDER BY Code");
    QList<std::shared_ptr<EngineAccount>> accounts;
    const auto rs = m_finance->Database()->OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        if (auto account = m_finance->Accounts()->Item(rs->Fields("ID").Value()))
            accounts << account;
    return accounts;
}

QList<std::shared_ptr<EngineAccount>> PropertyBooks::Descendants(int parentId, int typeCode) const
{
    QList<std::shared_ptr<EngineAccount>> found;
    // All children are fetched (type 0) so that the walk passes through accounts of other types;
    // each match comes before the matches below it, with one query per visited account.
    for (const auto& child : Children(parentId, 0)) {
        if (child->TypeCode() == typeCode)
            found << child;
        found << Descendants(child->ID(), typeCode);
    }
    return found;
}

QList<std::shared_ptr<EngineAccount>> PropertyBooks::AllOfType(int typeCode) const
{
    QList<std::shared_ptr<EngineAccount>> accounts;
    const auto rs = m_finance->Database()->OpenRecordset(
        QStringLiteral("SELECT ID FROM Accounts WHERE TypeCode = %1 ORDER BY Code").arg(typeCode), jet::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        if (auto account = m_finance->Accounts()->Item(rs->Fields("ID").Value()))
            accounts << account;
    return accounts;
}

QList<RentItem> PropertyBooks::RentItems(const QString& code) const
{
    QList<RentItem> items;
    if (!m_module)
        return items;
    const auto rs = m_module->OpenRecordset(
        QStringLiteral("SELECT F_DateStart, F_NetRent, F_Cost1, F_Cost2, F_Cost3, F_Cost4, F_Cost5, F_Cost6 "
                       "FROM LiegFee WHERE F_Code = %1 ORDER BY F_DateStart")
            .arg(AccessText(code)),
        jet::dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        RentItem item {value::CDate(rs->Fields("F_DateStart").Value()), value::CCur(rs->Fields("F_NetRent").Value()), {}, {}};
        // The six cost columns are kept and summed: costs 50 and 20 with the rest 0 give
        // AncillaryCost 70.
        for (int i = 0; i < 6; ++i) {
            item.Costs[std::size_t(i)] = value::CCur(rs->Fields(QStringLiteral("F_Cost%1").arg(i + 1)).Value());
            item.AncillaryCost += item.Costs[std::size_t(i)];
        }
        items << item;
    }
    return items;
}

TenantData PropertyBooks::Tenant(const QString& code) const
{
    TenantData data;
    if (!m_module)
        return data;
    const auto rs = m_module->OpenRecordset(
        QStringLiteral("SELECT * FROM LiegTenant WHERE T_Code = %1").arg(AccessText(code)), jet::dbOpenSnapshot);
    // No row for the code gives the default: Null dates and empty texts.
    if (rs->Eof())
        return data;
    data.EntryDate = rs->Fields("T_EntryDate").Value();
    data.ExitDate = rs->Fields("T_ExitDate").Value();
    data.Salutation = field(*rs, "T_Salutation");
    data.Name = field(*rs, "T_Name");
    data.Street = field(*rs, "T_Street");
    data.ZipCode = field(*rs, "T_ZipCode");
    data.City = field(*rs, "T_City");
    data.Phone = field(*rs, "T_Phone");
    return data;
}

AddressData PropertyBooks::Address(const QString& code) const
{
    AddressData data;
    if (!m_module)
        return data;
    const auto rs = m_module->OpenRecordset(
        QStringLiteral("SELECT * FROM LiegAddress WHERE A_Code = %1").arg(AccessText(code)), jet::dbOpenSnapshot);
    if (rs->Eof())
        return data;
    data.Name = field(*rs, "A_Name");
    data.Street = field(*rs, "A_Street");
    data.ZipCode = field(*rs, "A_ZipCode");
    data.City = field(*rs, "A_City");
    return data;
}

Currency PropertyBooks::CreditsUpTo(int accountId, Date upTo) const
{
    // floor drops a time of day and the query takes dates before the next day, so the whole day
    // counts: serial 45000.75 gives 45001, and bookings on day 45000 are included.
    const Date dayAfter(std::floor(upTo.serial()) + 1);
    const auto rs = m_finance->Database()->OpenRecordset(
        QStringLiteral("SELECT -Sum(Movements.Amount) AS Paid FROM Movements INNER JOIN BookEntries "
                       "ON Movements.EntryID = BookEntries.ID WHERE Movements.AccountID = %1 "
                       "AND Movements.Amount < 0 AND BookEntries.Date < %2")
            .arg(accountId)
            .arg(dayAfter.serial(), 0, 'f', 0),
        jet::dbOpenSnapshot);
    const Variant paid = rs->Fields("Paid").Value();
    // With no credit rows the sum is Null, which is returned as zero.
    return paid.isNull() ? Currency() : value::CCur(paid);
}

Date PropertyBooks::YearBegin() const
{
    return m_finance->YearBegin();
}

Date PropertyBooks::YearEnd() const
{
    return m_finance->YearEnd();
}

} // namespace suite
