#pragma once
// The demo firm's chart of accounts: a small Swiss business with the roots 1 (balance sheet) and 2
// (income statement), nested groups, two collective accounts with client accounts (one coded with
// leading zeros), two foreign-currency bank accounts and accounts that are deleted at the closing.

#include "value/Currency.h"

#include <QList>
#include <QString>

namespace suite {

struct DemoAccount {
    int id = 0;
    QString code;
    QString name;
    int parentId = 0;  // 0: none
    int masterId = 0;  // 0: none
    int accountClass = 1;
    bool isSum = false;
    bool isMaster = false;
    bool isGeneralLedger = true;
    bool debitSide = true;
    bool deleteOnCloture = false;
    int taxId = 0;
    int foreignCurrencyId = 0;
    value::Currency opening;    // opening balance of the first demo year
    value::Currency openingFC;  // the same in the foreign currency
};

class DemoChart {
public:
    DemoChart();

    const QList<DemoAccount>& accounts() const { return m_accounts; }
    const DemoAccount& account(const QString& code) const;
    int id(const QString& code) const { return account(code).id; }
    // The client accounts of a collective account, in code order; with or without those deleted at
    // the closing.
    QList<int> clientsOf(const QString& masterCode, bool withDeleted) const;
    // The ID of the account deleted at the closing that lies under the given collective account.
    int deletedClientOf(const QString& masterCode) const;

private:
    DemoAccount& find(const QString& code);
    void add(const QString& code, const QString& name, const QString& parentCode, int kind);
    void addClient(const QString& code, const QString& name, const QString& masterCode, bool deleted = false);
    void setOpening(const QString& code, const char* amount, const char* amountFC = nullptr);

    QList<DemoAccount> m_accounts;
};

}  // namespace suite
