#pragma once
// The demo firm's chart of accounts: a small Swiss business with the roots 1 (balance sheet) and 2
// (income statement), nested groups, two collective accounts with client accounts (one coded with
// leading zeros, one opened only in the second year), two foreign-currency bank accounts, accounts
// that are deleted at the closing and a branch nested deeper than eight levels.
// Its accounts carry their opening balances of the first demo year.

#include "suite/engine/AccountRecord.h"

#include <QList>
#include <QSet>
#include <QString>

namespace suite {

class DemoChart {
public:
    DemoChart();

    const QList<AccountRecord>& accounts() const { return m_accounts; }
    const AccountRecord& account(const QString& code) const;
    int id(const QString& code) const { return account(code).id; }
    // The client accounts of a collective account, in the chart's order; with or without those deleted
    // at the closing; in the first year without those opened later.
    QList<int> clientsOf(const QString& masterCode, bool withDeleted, bool firstYear = false) const;
    // The account exists from the second demo year on.
    bool opensLater(int id) const { return m_openedLater.contains(id); }
    // The ID of the account deleted at the closing that lies under the given collective account.
    int deletedClientOf(const QString& masterCode) const;

private:
    AccountRecord& find(const QString& code);
    void add(const QString& code, const QString& name, const QString& parentCode, int kind);
    void addClient(const QString& code, const QString& name, const QString& masterCode, bool deleted = false);
    void setOpening(const QString& code, const char* amount, const char* amountFC = nullptr);

    QList<AccountRecord> m_accounts;
    QSet<int> m_openedLater;
};

} // namespace suite
