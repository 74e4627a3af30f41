#pragma once
// FinanceEngine: the open Finance business year. One engine lives for the whole run of the suite
// interface; opening a year file makes Database() non-null, closing it makes it null again.
//
// While no year is open, Database() is null, DatabaseName() is "", and every member that needs the
// year raises error 91 ("Keine Finanzbuchhaltung geöffnet."). Members are virtual so that tests of
// the add-in can replace single answers.

#include "value/Variant.h"

#include <QString>
#include <memory>

namespace jet {
class DBEngine;
class Database;
} // namespace jet

namespace suite {

class AccountGroupList;
class VatEngine;
class BookEntries;
class BusinessYearList;
class ClientInfo;
class CurrencyList;
class DatabaseUsers;
class EngineAccounts;
class EngineCallback;
class FinanceYear;
class MasterAccountList;

class FinanceEngine : public value::Object {
public:
    FinanceEngine();
    ~FinanceEngine() override;

    // The database layer's connection to the open year file; null when none is open.
    virtual std::shared_ptr<jet::Database> Database() const;
    // The full path of the open file, the same text as Database()->Name(); "" when none is open.
    virtual QString DatabaseName() const;

    virtual value::Date YearBegin() const;
    virtual value::Date YearEnd() const;
    // 0 open, 1 closed provisionally, 2 closed, 3 and above archived.
    virtual int YearState() const;
    virtual int BusinessYearID() const;
    virtual std::shared_ptr<BusinessYearList> BusinessYears() const;
    virtual std::shared_ptr<ClientInfo> Client() const;
    // The name of the user working with the suite, as bookings carry it in CreatedBy and ChangedBy.
    virtual QString UserName() const;
    virtual std::shared_ptr<EngineAccounts> Accounts() const;
    // The collective accounts of the year.
    virtual std::shared_ptr<MasterAccountList> AccountMasters() const;
    // The code list of the year: its tax codes (see CurrencyList).
    virtual std::shared_ptr<CurrencyList> Currencies() const;
    virtual std::shared_ptr<suite::BookEntries> BookEntries() const;
    // The named account lists of the year (AccountGroupList).
    virtual std::shared_ptr<AccountGroupList> AccountGroups() const;
    // The VAT objects of the open year: the same object until the year is closed.
    virtual std::shared_ptr<VatEngine> Vat() const;
    // The suite's version; works without an open year.
    virtual QString Version() const;
    // Who has the open year's file open (no one while none is open).
    virtual std::shared_ptr<DatabaseUsers> Users() const;

    // The sum of the opening balances (0 when they balance), and the same of the saved version.
    virtual value::Currency OpeningBalanceDifference() const;
    virtual value::Currency SavedOpeningBalanceDifference() const;
    // Puts the saved opening balances back in one transaction. Error 5 when the year is closed.
    virtual void OpeningBalanceRestore();

    virtual std::shared_ptr<EngineCallback> Callback() const { return m_callback; }
    virtual void setCallback(std::shared_ptr<EngineCallback> callback) { m_callback = std::move(callback); }
    // Closes the open year and drops the callback; the last call before the engine is released.
    virtual void Terminate();

    // The suite's own members.
    // Opens a year file by its full path, closing the open one first. Errors as FinanceYear and the
    // database layer raise them; no year is open after a failure.
    void open(const QString& path);
    void close();
    void setUserName(const QString& name);
    // The open year for the suite's editors; error 91 when none is open.
    std::shared_ptr<FinanceYear> year() const;
    // Tells the callback that a definitive journal was written ("DoneDefinitive").
    void notifyDefinitiveDone(int journalNumber);

private:
    std::unique_ptr<jet::DBEngine> m_dbEngine;
    std::shared_ptr<FinanceYear> m_year;
    std::shared_ptr<jet::Database> m_database;
    std::shared_ptr<EngineCallback> m_callback;
    mutable std::shared_ptr<VatEngine> m_vat;
    QString m_userName;
};

} // namespace suite
