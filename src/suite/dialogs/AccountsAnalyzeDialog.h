#pragma once
// The accounts-analysis dialog: finds the inactive client accounts of the open year (client
// accounts, not yet marked for deletion, without a movement on or after a given day) and offers their
// list as a sheet and, as its second step, marks them for deletion at the closing.
//
// AccountsList holds the found accounts' codes, each in double quotes, joined by ";"
// ("\"0010\";\"11003\""): unquoted, each key is a code that EngineAccounts.Item finds, leading zeros
// included.

#include "value/Variant.h"

#include <QStringList>
#include <memory>

namespace suite {

class FinanceEngine;

class AccountsAnalyzeDialog : public value::Object {
public:
    explicit AccountsAnalyzeDialog(std::shared_ptr<FinanceEngine> engine)
        : m_engine(std::move(engine))
    {
    }

    // Asks the user and, when confirmed, finds the accounts. Error 91 when no year is open.
    void Show();

    bool Canceled() const { return m_canceled; }
    bool ListWanted() const { return !m_canceled && m_listWanted; }
    bool FollowUpWanted() const { return !m_canceled && m_followUpWanted; }
    QString AccountsList() const;
    // "Klientenkonten ohne Bewegung seit dd.MM.yyyy".
    QString Text() const { return m_text; }
    // As given; "" lets the sheet take its own name.
    QString SheetName() const { return m_sheetName; }
    // Marks the found accounts for deletion at the closing, in one transaction. Error 5 when the
    // year is closed.
    void FollowUp();

private:
    std::shared_ptr<FinanceEngine> m_engine;
    bool m_canceled = true;
    bool m_listWanted = true;
    bool m_followUpWanted = false;
    QString m_text;
    QString m_sheetName;
    QList<int> m_found;
    QStringList m_codes;
};

} // namespace suite
