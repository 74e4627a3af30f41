/*
 * Wraps one account record of a FinanceYear. Attributes come straight from the record copied at
 * construction, while tree walks, flags and balances go back to the shared year object and its
 * SQLite file on each call. Money balances are delegated to FinanceYear::balance and balances,
 * which add opening balances and movements over the account's subtree. The foreign-currency part
 * covers the account alone.
 */
#include "suite/engine/EngineAccount.h"

#include "suite/engine/AccountCurrency.h"
#include "suite/engine/CurrencyList.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"

namespace suite {

EngineAccount::EngineAccount(std::shared_ptr<FinanceYear> year, AccountRecord record)
    : m_year(std::move(year))
    , m_record(std::move(record))
{
}

QString EngineAccount::DisplayName() const
{
    return m_record.code + QLatin1Char(' ') + m_record.name;
}

bool EngineAccount::HasChildren() const
{
    m_year->requireOpen();
    return m_year->hasChildren(m_record.id);
}

QList<std::shared_ptr<EngineAccount>> EngineAccount::Children() const
{
    m_year->requireOpen();
    QList<std::shared_ptr<EngineAccount>> children;
    // Each child is built from a copy of the year's current record. The IDs come from the same
    // loaded chart, so account(id) finds them.
    for (int id : m_year->children(m_record.id))
        children.append(std::make_shared<EngineAccount>(m_year, *m_year->account(id)));
    return children;
}

std::shared_ptr<AccountCurrency> EngineAccount::ForeignCurrency() const
{
    // An ID of 0 means no foreign currency, so no query is run.
    if (!m_record.foreignCurrencyId)
        return nullptr;
    auto query = m_year->db().prepare(
        QStringLiteral("SELECT ID, Code, Description, Round, Unit FROM ForeinCurrencies WHERE ID = ?"));
    query.bind(1, m_record.foreignCurrencyId);
    if (!query.step())
        return nullptr;
    // Unit is read as a whole number and turned into a money value, while Round is read as a
    // stored money value.
    return std::make_shared<AccountCurrency>(stored::longAt(query, 0), query.text(1), query.text(2),
        stored::currencyAt(query, 3), value::Currency(stored::longAt(query, 4)));
}

std::shared_ptr<CurrencyInfo> EngineAccount::Currency() const
{
    if (!m_record.defaultTaxId)
        return nullptr;
    // A fresh CurrencyList is built, reading every tax code, just to find this one entry.
    return CurrencyList(*m_year).find(m_record.defaultTaxId);
}

bool EngineAccount::PlanFlagF() const
{
    if (!m_record.defaultTaxId)
        return false;
    auto query = m_year->db().prepare(QStringLiteral("SELECT AccountID FROM Taxes WHERE ID = ?"));
    query.bind(1, m_record.defaultTaxId);
    if (!query.step())
        return false;
    // The tax code's own account decides the flag. It is true only when that account exists in the
    // year and is on the debit side.
    const AccountRecord* taxAccount = m_year->account(stored::longAt(query, 0));
    return taxAccount && taxAccount->debitSide;
}

bool EngineAccount::PlanFlagJ() const
{
    auto query = m_year->db().prepare(QStringLiteral("SELECT 1 FROM Movements WHERE AccountID = ? LIMIT 1"));
    query.bind(1, m_record.id);
    // True when at least one movement names this account itself; accounts below it are not looked
    // at.
    return query.step();
}

value::Currency EngineAccount::OpeningBalance() const
{
    value::Currency total;
    // subtree starts with the account itself, so this is its own opening balance plus that of
    // every account below it.
    for (int id : m_year->subtree(m_record.id))
        if (const AccountRecord* a = m_year->account(id))
            total += a->opening;
    return total;
}

value::Currency EngineAccount::Balance() const
{
    return m_year->balance(m_record.id, std::nullopt).amount;
}

value::Currency EngineAccount::BalanceFC() const
{
    return m_year->balance(m_record.id, std::nullopt).foreign;
}

value::Currency EngineAccount::ServicesBalance() const
{
    return servicesUpTo(std::nullopt);
}

value::Currency EngineAccount::OpeningServicesBalance() const
{
    return servicesUpTo(m_year->begin());
}

value::Currency EngineAccount::servicesUpTo(std::optional<value::Date> day) const
{
    m_year->requireOpen();
    // The tags are wrapped in semicolons so that "Leistung" matches only as a whole list entry.
    // For example, "A;Leistung" becomes ";A;Leistung;", while "Leistungen" does not match.
    QString sql = QStringLiteral("SELECT SUM(m.Amount) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID "
                                 "WHERE m.AccountID = ? AND (';' || IFNULL(b.Tags, '') || ';') LIKE '%;Leistung;%'");
    if (day)
        sql += QStringLiteral(" AND b.Date < ?");
    auto query = m_year->db().prepare(sql);
    query.bind(1, m_record.id);
    if (day)
        query.bind(2, day->datePart().serial() + 1.0);
    return query.step() ? stored::currencyAt(query, 0) : value::Currency();
}

value::Currency EngineAccount::BalanceAt(value::Date date) const
{
    return m_year->balance(m_record.id, date).amount;
}

std::vector<value::Currency> EngineAccount::BalancesAt(const std::vector<value::Date>& dates) const
{
    std::vector<value::Currency> amounts;
    // One call to balances covers every date; only the money part of each result is kept.
    for (const FinanceYear::Sums& sums : m_year->balances(m_record.id, dates))
        amounts.push_back(sums.amount);
    return amounts;
}

value::Currency EngineAccount::BalanceAtFC(value::Date date) const
{
    return m_year->balance(m_record.id, date).foreign;
}

std::pair<value::Currency, value::Currency> EngineAccount::BalanceWithFC(std::optional<value::Date> upTo) const
{
    const FinanceYear::Sums sums = m_year->balance(m_record.id, upTo);
    return {sums.amount, sums.foreign};
}

} // namespace suite
