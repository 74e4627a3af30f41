#pragma once
// The open business year as the engine and the editors work on it: the suite's own connection to
// the file, the year's key data and the chart of accounts held in memory. Shared by the engine's
// objects; once closed, every call raises error 91.

#include "suite/engine/AccountRecord.h"
#include "value/Date.h"

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace suite {

class SqliteDb;

class FinanceYear {
public:
    struct Sums {
        value::Currency amount;
        value::Currency foreign; // the account's own foreign-currency amounts only
    };

    // Opens a Finance year file. Errors: those of SqliteDb, and 3343 with a German text when the file
    // is a database of another kind.
    explicit FinanceYear(const QString& path);
    ~FinanceYear();

    const QString& path() const { return m_path; }
    void close();
    bool isOpen() const { return m_db != nullptr; }
    SqliteDb& db() const;

    int businessYearId() const { return m_businessYearId; }
    value::Date begin() const { return m_begin; }
    value::Date end() const { return m_end; }
    int state() const { return m_state; }

    const QString& userName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }

    // The year's key data and the chart of accounts; reload() after they changed.
    void reload();
    const std::vector<AccountRecord>& accounts() const { return m_accounts; }
    const AccountRecord* account(int id) const;
    const AccountRecord* accountByCode(const QString& code) const;
    // The account and every account below it: tree children and the client accounts of a
    // collective account, depth first.
    std::vector<int> subtree(int id) const;
    bool hasChildren(int id) const;
    // The accounts directly below (tree children, or the client accounts of a collective account) by
    // position, then code.
    std::vector<int> children(int id) const;
    // The accounts above it, nearest first (the collective account of a client account first).
    std::vector<int> ancestors(int id) const;

    // Opening balances and movements of the account's subtree; movements dated on or before upTo
    // when given.
    Sums balance(int id, std::optional<value::Date> upTo) const;
    // The same at each of the dates (in ascending order), from one pass over the movements.
    std::vector<Sums> balances(int id, const std::vector<value::Date>& upTo) const;

    // Adds changes of movements to the stored Balance and FCBalance of the accounts and of every
    // account above them. Runs inside the caller's transaction.
    void addToStoredBalances(const std::map<int, Sums>& changes);
    // Recomputes the stored balances of every account from opening balances and movements.
    void refreshStoredBalances();

    // Error 91 "Keine Finanzbuchhaltung geöffnet." when closed.
    void requireOpen() const;
    // Error 5 with a German text when the year is closed or archived and cannot be changed; error 3027
    // naming the file and the cause when jet::WriteProtection keeps its file from being written.
    void requireChangeable() const;

private:
    // The opening balances of the account's subtree (the account's own foreign-currency one).
    Sums openingOf(int id, const std::vector<int>& subtreeIds) const;
    void loadYear();

    QString m_path;
    std::unique_ptr<SqliteDb> m_db;
    int m_businessYearId = 0;
    value::Date m_begin;
    value::Date m_end;
    int m_state = 0;
    QString m_userName;
    std::vector<AccountRecord> m_accounts;
    std::map<int, std::size_t> m_byId;
    std::map<QString, std::size_t> m_byCode;
    std::multimap<int, int> m_below; // parent or collective account -> account
};

} // namespace suite
