/*
 * Keeps one Finance year file open through SQLite and holds its setup row and a copy of its chart
 * of accounts in memory. The chart is kept as a vector in code order, maps from ID and from code
 * to positions in that vector, and m_below, which maps each account to those directly under it.
 * reload fills all of these, and account() and accountByCode hand out pointers into the vector.
 * Balances are computed from the Movements and BookEntries tables over the subtree that m_below
 * gives. addToStoredBalances and refreshStoredBalances write summed balances back into the
 * Accounts table.
 */
#include "suite/engine/FinanceYear.h"

#include "jet/WriteProtection.h"
#include "suite/schema/FinanceSchema.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Error.h"

#include <QStringList>
#include <algorithm>

namespace suite {

namespace {

// Builds the comma list for an SQL IN clause; for example, {4, 12} becomes "4,12". The values are
// integers and go into the statement text directly.
QString idList(const std::vector<int>& ids)
{
    QStringList texts;
    texts.reserve(qsizetype(ids.size()));
    for (int id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

} // namespace

FinanceYear::FinanceYear(const QString& path)
    : m_path(path)
{
    // The file is opened read-write, and the schema check follows before anything else is read.
    m_db = std::make_unique<SqliteDb>(path, SqliteDb::Mode::ReadWrite);
    if (!FinanceSchema::isFinanceDatabase(*m_db)) {
        // The handle is dropped before throwing, so the rejected file does not stay open.
        m_db.reset();
        throw value::Error(value::err::UnrecognizedDatabaseFormat,
            QStringLiteral("Die Datei ist keine Datenbank der Finanzbuchhaltung: %1").arg(path));
    }
    // Errors from reading the setup or the accounts leave the constructor, so no year object
    // exists after them.
    reload();
}

FinanceYear::~FinanceYear() = default;

void FinanceYear::close()
{
    // From now on db() and requireOpen raise error 91, while the in-memory records stay as they
    // were.
    m_db.reset();
}

SqliteDb& FinanceYear::db() const
{
    requireOpen();
    return *m_db;
}

void FinanceYear::requireOpen() const
{
    if (!m_db)
        throw value::Error(value::err::ObjectVariableNotSet, QStringLiteral("Keine Finanzbuchhaltung geöffnet."));
}

void FinanceYear::requireChangeable() const
{
    requireOpen();
    // States 2 and above (closed, archived) refuse changes; 0 and 1 allow them.
    if (m_state >= 2)
        throw value::Error(value::err::InvalidProcedureCall,
            QStringLiteral("Das Geschäftsjahr ist abgeschlossen und kann nicht mehr geändert werden."));
    // The file itself must not be write-protected; this check comes after the state check.
    jet::WriteProtection::require(m_path);
}

void FinanceYear::loadYear()
{
    // Only the first Setup row by ID counts. Its BusinessYearID selects the year's dates and
    // state.
    auto query = db().prepare(
        QStringLiteral("SELECT s.BusinessYearID, y.Beginn, y.Ende, y.State FROM Setup s JOIN BusinessYears y "
                       "ON y.ID = s.BusinessYearID ORDER BY s.ID LIMIT 1"));
    if (!query.step())
        throw value::Error(value::err::DatabaseCorrupt,
            QStringLiteral("Der Datei fehlt das Geschäftsjahr, das sie enthält: %1").arg(m_path));
    m_businessYearId = stored::longAt(query, 0);
    m_begin = stored::dateAt(query, 1);
    m_end = stored::dateAt(query, 2);
    m_state = stored::longAt(query, 3);
}

void FinanceYear::reload()
{
    // loadYear runs first, so a file without its year fails before the old records are cleared.
    loadYear();
    m_accounts.clear();
    m_byId.clear();
    m_byCode.clear();
    m_below.clear();
    auto query = db().prepare(
        QStringLiteral("SELECT ID, Code, Name, ParentID, MasterID, Class, IsSum, IsMaster, IsGeneralLedger, DebitSide, "
                       "DeleteOnCloture, TypeCode, DefaultTaxID, ForeinCurrencyID, OpeningBalance, FCOpeningBalance, "
                       "Position FROM Accounts ORDER BY Code"));
    while (query.step()) {
        AccountRecord a;
        a.id = stored::longAt(query, 0);
        a.code = query.text(1);
        a.name = query.text(2);
        a.parentId = stored::longAt(query, 3);
        a.masterId = stored::longAt(query, 4);
        a.accountClass = stored::longAt(query, 5);
        a.isSum = stored::boolAt(query, 6);
        a.isMaster = stored::boolAt(query, 7);
        a.isGeneralLedger = stored::boolAt(query, 8);
        a.debitSide = stored::boolAt(query, 9);
        a.deleteOnCloture = stored::boolAt(query, 10);
        a.typeCode = stored::longAt(query, 11);
        a.defaultTaxId = stored::longAt(query, 12);
        a.foreignCurrencyId = stored::longAt(query, 13);
        a.opening = stored::currencyAt(query, 14);
        a.openingFC = stored::currencyAt(query, 15);
        a.position = stored::longAt(query, 16);
        // The size before push_back is the index the record is about to get. On a duplicate code
        // the later record takes over m_byCode.
        m_byId[a.id] = m_accounts.size();
        m_byCode[a.code] = m_accounts.size();
        m_accounts.push_back(a);
    }
    // A record with a master account hangs under it and not under its tree parent. An account with
    // neither has no entry and is a top-level account.
    for (const AccountRecord& a : m_accounts) {
        if (a.masterId)
            m_below.emplace(a.masterId, a.id);
        else if (a.parentId)
            m_below.emplace(a.parentId, a.id);
    }
}

const AccountRecord* FinanceYear::account(int id) const
{
    const auto it = m_byId.find(id);
    // The pointer stays valid only until the next reload clears the vector.
    return it == m_byId.end() ? nullptr : &m_accounts[it->second];
}

const AccountRecord* FinanceYear::accountByCode(const QString& code) const
{
    const auto it = m_byCode.find(code);
    return it == m_byCode.end() ? nullptr : &m_accounts[it->second];
}

std::vector<int> FinanceYear::subtree(int id) const
{
    std::vector<int> ids;
    // Depth-first walk from the account itself. The result starts with id and holds each account
    // below it once.
    std::vector<int> pending {id};
    while (!pending.empty()) {
        const int next = pending.back();
        pending.pop_back();
        // A chart with a cycle must not loop for ever.
        if (std::find(ids.begin(), ids.end(), next) != ids.end())
            continue;
        ids.push_back(next);
        const auto [first, last] = m_below.equal_range(next);
        for (auto it = first; it != last; ++it)
            pending.push_back(it->second);
    }
    return ids;
}

std::vector<int> FinanceYear::children(int id) const
{
    std::vector<int> ids;
    // The children come out in m_below's order and are then sorted stably by position, so code
    // order survives among equal positions. Example: codes A, B, C with positions 2, 1, 1 give B,
    // C, A.
    const auto [first, last] = m_below.equal_range(id);
    for (auto it = first; it != last; ++it)
        ids.push_back(it->second);
    // m_below holds them in code order.
    std::stable_sort(ids.begin(), ids.end(), [this](int a, int b) { return account(a)->position < account(b)->position; });
    return ids;
}

bool FinanceYear::hasChildren(int id) const
{
    // True for tree children and client accounts alike.
    return m_below.count(id) > 0;
}

std::vector<int> FinanceYear::ancestors(int id) const
{
    std::vector<int> chain;
    const AccountRecord* a = account(id);
    while (a) {
        // The master account takes precedence over the tree parent, as in m_below.
        const int up = a->masterId ? a->masterId : a->parentId;
        // The walk stops at 0, at an ID already in the chain, or when the chain would come back to
        // id. An ID that is not in the year is still added and ends the walk, since account() then
        // returns null.
        if (!up || std::find(chain.begin(), chain.end(), up) != chain.end() || up == id)
            break;
        chain.push_back(up);
        a = account(up);
    }
    return chain;
}

// The money part adds up the openings of the whole subtree. The foreign part is the account's own
// opening only.
FinanceYear::Sums FinanceYear::openingOf(int id, const std::vector<int>& subtreeIds) const
{
    Sums sums;
    for (int member : subtreeIds) {
        if (const AccountRecord* a = account(member))
            sums.amount += a->opening;
    }
    if (const AccountRecord* own = account(id))
        sums.foreign = own->openingFC;
    return sums;
}

FinanceYear::Sums FinanceYear::balance(int id, std::optional<value::Date> upTo) const
{
    if (upTo)
        return balances(id, {*upTo}).front();
    requireOpen();
    const std::vector<int> ids = subtree(id);
    Sums sums = openingOf(id, ids);
    // Grouping by account lets the foreign sums be taken from the account's own row only, while
    // the money sums of every row are added.
    auto query = m_db->prepare(QStringLiteral("SELECT m.AccountID, SUM(m.Amount), SUM(m.FCAmount) FROM Movements m "
                                              "WHERE m.AccountID IN (%1) GROUP BY m.AccountID")
                                   .arg(idList(ids)));
    while (query.step()) {
        sums.amount += stored::currencyAt(query, 1);
        if (stored::longAt(query, 0) == id)
            sums.foreign += stored::currencyAt(query, 2);
    }
    return sums;
}

std::vector<FinanceYear::Sums> FinanceYear::balances(int id, const std::vector<value::Date>& upTo) const
{
    requireOpen();
    std::vector<Sums> sums(upTo.size());
    if (upTo.empty())
        return sums;
    const std::vector<int> ids = subtree(id);
    Sums opening = openingOf(id, ids);
    // Each date becomes an exclusive bound. Example: serial 45000 at 14:00 gives 45001, so every
    // booking of that day counts. The dates must be ascending, since front() and back() are taken
    // as the first and last bounds.
    std::vector<double> ends; // the first day serial after each date
    for (const value::Date& date : upTo)
        ends.push_back(date.datePart().serial() + 1.0);
    // Before the first booking (an opening balance, mostly) the sums are the opening balances, and
    // after the last one they take every movement: neither needs the bookings' dates.
    auto bounds = m_db->prepare(
        QStringLiteral("SELECT (SELECT MIN(Date) FROM BookEntries), (SELECT MAX(Date) FROM BookEntries)"));
    // With no bookings at all, or a first booking on or after the last bound, every result is the
    // opening. Example: bounds up to 45001 and a first booking on 45010 give the opening for every
    // date.
    if (!bounds.step() || bounds.isNull(0) || bounds.real(0) >= ends.back()) {
        std::fill(sums.begin(), sums.end(), opening);
        return sums;
    }
    // The last booking lies before the first bound, so every date sees all movements and one total
    // query is enough.
    if (bounds.real(1) < ends.front()) {
        auto total = m_db->prepare(QStringLiteral("SELECT SUM(Amount), SUM(CASE WHEN AccountID = ? THEN FCAmount END) "
                                                  "FROM Movements WHERE AccountID IN (%1)")
                                       .arg(idList(ids)));
        total.bind(1, id);
        total.step();
        opening.amount += stored::currencyAt(total, 0);
        opening.foreign += stored::currencyAt(total, 1);
        std::fill(sums.begin(), sums.end(), opening);
        return sums;
    }
    // The movements summed per day, and the days added to the sums of every date they fall before.
    auto query = m_db->prepare(QStringLiteral("SELECT b.Date, SUM(m.Amount), SUM(CASE WHEN m.AccountID = ? THEN "
                                              "m.FCAmount END) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID "
                                              "WHERE m.AccountID IN (%1) AND b.Date < ? GROUP BY b.Date ORDER BY b.Date")
                                   .arg(idList(ids)));
    // Only days before the last bound are read, summed per day in ascending order.
    query.bind(1, id).bind(2, ends.back());
    std::vector<Sums> perPeriod(upTo.size());
    size_t period = 0;
    while (query.step()) {
        const double day = query.real(0);
        // The period moves on to the first date whose bound lies after the day. Example: with
        // bounds 45001 and 45031, day 45010 goes to period 1. Periods are only ever advanced,
        // which is why the days must come in ascending order.
        while (period < ends.size() && day >= ends[period])
            ++period;
        if (period == ends.size())
            break;
        perPeriod[period].amount += stored::currencyAt(query, 1);
        // This is NULL when none of the day's movements belong to the account itself.
        if (!query.isNull(2))
            perPeriod[period].foreign += stored::currencyAt(query, 2);
    }
    // Running totals turn the per-period sums into the balance after each date.
    Sums running = opening;
    for (size_t i = 0; i < upTo.size(); ++i) {
        running.amount += perPeriod[i].amount;
        running.foreign += perPeriod[i].foreign;
        sums[i] = running;
    }
    return sums;
}

// Adds per-account changes to the stored Balance and FCBalance and passes each change's money part
// up to every ancestor. There it also counts in ChildrensBalance. Example: a change of 50 on an
// account under a group and a total raises the account's Balance by 50 and the Balance and
// ChildrensBalance of both others by 50.
void FinanceYear::addToStoredBalances(const std::map<int, Sums>& changes)
{
    std::map<int, Sums> totals;
    std::map<int, value::Currency> below; // the changes of the accounts below each account
    for (const auto& [id, change] : changes) {
        totals[id].amount += change.amount;
        totals[id].foreign += change.foreign;
        // Foreign amounts stay on the account itself; ancestors get only the money part.
        for (int up : ancestors(id)) {
            totals[up].amount += change.amount;
            below[up] += change.amount;
        }
    }
    auto read = db().prepare(QStringLiteral("SELECT Balance, FCBalance, ChildrensBalance FROM Accounts WHERE ID = ?"));
    auto write = m_db->prepare(
        QStringLiteral("UPDATE Accounts SET Balance = ?, FCBalance = ?, ChildrensBalance = ? WHERE ID = ?"));
    for (const auto& [id, change] : totals) {
        read.bind(1, id);
        // An ID missing from the table is skipped. reset readies the statement for the next bind.
        if (!read.step()) {
            read.reset();
            continue;
        }
        const value::Currency balance = stored::currencyAt(read, 0) + change.amount;
        const value::Currency foreign = stored::currencyAt(read, 1) + change.foreign;
        // below[id] gives 0 for an account whose own amount changed but nothing below it.
        const value::Currency children = stored::currencyAt(read, 2) + below[id];
        read.reset();
        write.bind(1, stored::fromCurrency(balance))
            .bind(2, stored::fromCurrency(foreign))
            .bind(3, stored::fromCurrency(children))
            .bind(4, id)
            .run();
    }
}

// Recomputes every stored balance from scratch: the opening plus all movements of each account,
// then passed up to its ancestors as in addToStoredBalances. The openings come from m_accounts, so
// reload must run first when they changed, as OpeningBalanceRestore does.
void FinanceYear::refreshStoredBalances()
{
    std::map<int, Sums> totals;
    for (const AccountRecord& a : m_accounts)
        totals[a.id] = {a.opening, a.openingFC};
    auto query = db().prepare(
        QStringLiteral("SELECT AccountID, SUM(Amount), SUM(FCAmount) FROM Movements GROUP BY AccountID"));
    while (query.step()) {
        // Movements of an account missing from the chart get an entry starting from 0. It has no
        // ancestors, and its UPDATE matches no row.
        Sums& own = totals[stored::longAt(query, 0)];
        own.amount += stored::currencyAt(query, 1);
        own.foreign += stored::currencyAt(query, 2);
    }
    std::map<int, Sums> balances;
    std::map<int, value::Currency> below; // the part of the accounts below each account
    for (const auto& [id, own] : totals) {
        balances[id].amount += own.amount;
        balances[id].foreign += own.foreign;
        for (int up : ancestors(id)) {
            balances[up].amount += own.amount;
            below[up] += own.amount;
        }
    }
    auto write = m_db->prepare(
        QStringLiteral("UPDATE Accounts SET Balance = ?, FCBalance = ?, ChildrensBalance = ? WHERE ID = ?"));
    for (const auto& [id, sums] : balances)
        write.bind(1, stored::fromCurrency(sums.amount))
            .bind(2, stored::fromCurrency(sums.foreign))
            .bind(3, stored::fromCurrency(below[id]))
            .bind(4, id)
            .run();
}

} // namespace suite
