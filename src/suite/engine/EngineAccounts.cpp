/*
 * Hands the script the year's accounts as EngineAccount objects, made fresh on each call from the
 * FinanceYear's in-memory records. Every member first checks that the year is still open.
 */
#include "suite/engine/EngineAccounts.h"

#include "suite/engine/FinanceYear.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <cmath>

namespace suite {

EngineAccounts::EngineAccounts(std::shared_ptr<FinanceYear> year)
    : m_year(std::move(year))
{
}

int EngineAccounts::Count() const
{
    m_year->requireOpen();
    return int(m_year->accounts().size());
}

std::shared_ptr<EngineAccount> EngineAccounts::Item(const value::Variant& key) const
{
    m_year->requireOpen();
    const AccountRecord* found = nullptr;
    if (key.isString()) {
        const QString code = key.stringValue().trimmed();
        found = m_year->accountByCode(code);
        // The code lookup comes first, so an account whose code itself begins with "ID" wins over
        // reading the rest as an ID.
        if (!found && code.startsWith(QLatin1String("ID"), Qt::CaseInsensitive)) {
            bool ok = false;
            const int id = code.mid(2).toInt(&ok);
            if (ok)
                found = m_year->account(id);
        }
    } else if (key.isNumber()) {
        const double number = value::CDbl(key);
        // Only whole numbers within the int range become IDs. For example, 3.5 or 1e10 find
        // nothing and return null rather than raising an error.
        if (number == std::floor(number) && std::fabs(number) <= 2147483647.0)
            found = m_year->account(int(number));
    } else if (key.isObject()) {
        // An account of this year stands for itself (looked up again by its ID).
        const auto account = std::dynamic_pointer_cast<EngineAccount>(key.objectValue());
        if (!account)
            throw value::Error(value::err::TypeMismatch);
        // The key's ID is looked up again in this year. An account object from another year
        // therefore yields this year's account of that ID, or null.
        found = m_year->account(account->ID());
    } else {
        throw value::Error(value::err::TypeMismatch);
    }
    return found ? std::make_shared<EngineAccount>(m_year, *found) : nullptr;
}

QList<std::shared_ptr<EngineAccount>> EngineAccounts::all() const
{
    m_year->requireOpen();
    QList<std::shared_ptr<EngineAccount>> accounts;
    for (const AccountRecord& a : m_year->accounts())
        accounts.append(std::make_shared<EngineAccount>(m_year, a));
    return accounts;
}

} // namespace suite
