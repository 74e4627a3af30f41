#pragma once
// One account of the open year. The account's data is read when the object is made; balances are
// computed from the file when asked. After the year is closed every balance raises error 91.
//
// Balances are money values, debit positive: the opening balance and the movements of the account
// and of every account below it (tree children, client accounts of a collective account). The
// foreign-currency balances are the account's own amounts in its foreign currency (0 without one).

#include "suite/engine/AccountRecord.h"
#include "value/Variant.h"

#include <QList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace suite {

class AccountCurrency;
class CurrencyInfo;
class FinanceYear;

class EngineAccount : public value::Object {
public:
    EngineAccount(std::shared_ptr<FinanceYear> year, AccountRecord record);

    int ID() const { return m_record.id; }
    const QString& Code() const { return m_record.code; }
    const QString& Name() const { return m_record.name; }
    // Code, a blank and the name.
    QString DisplayName() const;
    // A collective account of client accounts.
    bool IsCollective() const { return m_record.isMaster; }
    // A group of the chart that sums its sub-accounts.
    bool IsSum() const { return m_record.isSum; }
    bool HasChildren() const;
    // The accounts directly below, in report order (position, then code): the tree children and, under
    // a collective account, its client accounts. Error 91 when the year is closed.
    QList<std::shared_ptr<EngineAccount>> Children() const;
    // 1 balance-sheet account, 2 income-statement account.
    int AccountType() const { return m_record.accountClass; }
    int TypeCode() const { return m_record.typeCode; }
    bool DeleteOnCloture() const { return m_record.deleteOnCloture; }
    bool DebitSide() const { return m_record.debitSide; }
    int ParentID() const { return m_record.parentId; }
    int MasterID() const { return m_record.masterId; }

    // The account's foreign currency, or null.
    std::shared_ptr<AccountCurrency> ForeignCurrency() const;
    // The account's default tax code (an entry of FinanceEngine.Currencies), or null.
    std::shared_ptr<CurrencyInfo> Currency() const;

    // The four yes/no attributes the chart of accounts shows beside an account (columns F, H, I, J):
    // F: its default tax code is an input-tax code (the tax is booked to a debit-side account);
    // H: its foreign-currency balance is revalued at the closing (a balance-sheet account with a
    //    foreign currency);
    // I: it is deleted at the closing;
    // J: it has movements in the open year.
    bool PlanFlagF() const;
    bool PlanFlagH() const { return m_record.foreignCurrencyId != 0 && m_record.accountClass == 1; }
    bool PlanFlagI() const { return m_record.deleteOnCloture; }
    bool PlanFlagJ() const;

    value::Currency OpeningBalance() const;
    value::Currency OpeningBalanceFC() const { return m_record.openingFC; }
    value::Currency Balance() const;
    value::Currency BalanceFC() const;
    // After every booking up to and including the date (its time ignored).
    value::Currency BalanceAt(value::Date date) const;
    value::Currency BalanceAtFC(value::Date date) const;
    // Balance and BalanceFC (up to the date when one is given) from one pass over the movements.
    std::pair<value::Currency, value::Currency> BalanceWithFC(std::optional<value::Date> upTo) const;
    // BalanceAt for each of the dates (in ascending order), in one pass over the movements.
    std::vector<value::Currency> BalancesAt(const std::vector<value::Date>& dates) const;
    // The services recorded for a client: the amounts of the account's bookings tagged "Leistung"
    // (fees taken from the client's money), debit positive; OpeningServicesBalance those of the
    // opening day only.
    value::Currency ServicesBalance() const;
    value::Currency OpeningServicesBalance() const;

private:
    value::Currency servicesUpTo(std::optional<value::Date> day) const;

    std::shared_ptr<FinanceYear> m_year;
    AccountRecord m_record;
};

} // namespace suite
