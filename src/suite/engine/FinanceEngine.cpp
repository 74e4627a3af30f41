/*
 * Holds the open year and the database layer's connection to the same file. On each call it hands
 * out fresh list objects built on the year. Every member that needs the year goes through year(),
 * which raises error 91 when nothing is open. open and close keep the two handles in step. The VAT
 * object is kept until close, and the callback outlives years until Terminate drops it.
 */
#include "suite/engine/FinanceEngine.h"

#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "suite/engine/AccountGroupList.h"
#include "suite/engine/VatEngine.h"
#include "suite/engine/BookEntries.h"
#include "suite/engine/BusinessYearList.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/CurrencyList.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/EngineCallback.h"
#include "suite/engine/FinanceYear.h"
#include "suite/engine/MasterAccountList.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "value/Error.h"

namespace suite {

FinanceEngine::FinanceEngine()
    : m_dbEngine(std::make_unique<jet::DBEngine>())
{
}

FinanceEngine::~FinanceEngine()
{
    // Closing here releases both the year's SQLite handle and the database layer's connection when
    // the engine goes away.
    close();
}

std::shared_ptr<jet::Database> FinanceEngine::Database() const
{
    return m_database;
}

QString FinanceEngine::DatabaseName() const
{
    return m_year ? m_year->path() : QString();
}

std::shared_ptr<FinanceYear> FinanceEngine::year() const
{
    // Every member that needs the year passes through this check.
    if (!m_year)
        throw value::Error(value::err::ObjectVariableNotSet, QStringLiteral("Keine Finanzbuchhaltung geöffnet."));
    return m_year;
}

value::Date FinanceEngine::YearBegin() const
{
    return year()->begin();
}

value::Date FinanceEngine::YearEnd() const
{
    return year()->end();
}

int FinanceEngine::YearState() const
{
    return year()->state();
}

int FinanceEngine::BusinessYearID() const
{
    return year()->businessYearId();
}

std::shared_ptr<BusinessYearList> FinanceEngine::BusinessYears() const
{
    return std::make_shared<BusinessYearList>(*year());
}

std::shared_ptr<ClientInfo> FinanceEngine::Client() const
{
    auto query = year()->db().prepare(QStringLiteral("SELECT Name, Street, ZipCode, City FROM Client ORDER BY ID"));
    // A file without a client row gives empty fields rather than an error. With several rows, the
    // one of lowest ID is used.
    if (!query.step())
        return std::make_shared<ClientInfo>(QString(), QString(), QString(), QString());
    return std::make_shared<ClientInfo>(query.text(0), query.text(1), query.text(2), query.text(3));
}

QString FinanceEngine::UserName() const
{
    return m_userName;
}

void FinanceEngine::setUserName(const QString& name)
{
    m_userName = name;
    // The new name is passed on so the open year's bookings carry it; a year opened later gets it
    // in open.
    if (m_year)
        m_year->setUserName(name);
}

std::shared_ptr<EngineAccounts> FinanceEngine::Accounts() const
{
    return std::make_shared<EngineAccounts>(year());
}

std::shared_ptr<MasterAccountList> FinanceEngine::AccountMasters() const
{
    return std::make_shared<MasterAccountList>(year());
}

std::shared_ptr<CurrencyList> FinanceEngine::Currencies() const
{
    return std::make_shared<CurrencyList>(*year());
}

std::shared_ptr<VatEngine> FinanceEngine::Vat() const
{
    // The open-year check comes first. The object made on the first call is then reused until
    // close resets it.
    const auto open = year();
    if (!m_vat)
        m_vat = std::make_shared<VatEngine>(open);
    return m_vat;
}

std::shared_ptr<AccountGroupList> FinanceEngine::AccountGroups() const
{
    return std::make_shared<AccountGroupList>(year());
}

std::shared_ptr<suite::BookEntries> FinanceEngine::BookEntries() const
{
    return std::make_shared<suite::BookEntries>(year());
}

value::Currency FinanceEngine::OpeningBalanceDifference() const
{
    value::Currency total;
    // Sum groups are left out so each amount counts only once. Example: openings of 1000 and -1000
    // give 0, meaning the openings balance.
    auto query = year()->db().prepare(QStringLiteral("SELECT OpeningBalance FROM Accounts WHERE IsSum = 0"));
    while (query.step())
        total += stored::currencyAt(query, 0);
    return total;
}

value::Currency FinanceEngine::SavedOpeningBalanceDifference() const
{
    value::Currency total;
    auto query = year()->db().prepare(QStringLiteral("SELECT SavedOpeningBalance FROM Accounts WHERE IsSum = 0"));
    while (query.step())
        total += stored::currencyAt(query, 0);
    return total;
}

void FinanceEngine::OpeningBalanceRestore()
{
    const std::shared_ptr<FinanceYear> y = year();
    // Raises an error, before anything is written, when the year is closed or the file is
    // write-protected.
    y->requireChangeable();
    try {
        SqliteTransaction transaction(y->db());
        // Accounts without a saved value get 0.
        y->db().exec(QStringLiteral("UPDATE Accounts SET OpeningBalance = COALESCE(SavedOpeningBalance, 0), "
                                    "FCOpeningBalance = COALESCE(SavedFCOpeningBalance, 0) WHERE IsSum = 0"));
        // reload brings the in-memory records in line with the restored openings.
        // refreshStoredBalances then rewrites every stored balance from those records, all before
        // the commit.
        y->reload();
        y->refreshStoredBalances();
        transaction.commit();
    } catch (...) {
        // This runs after the transaction object has gone out of scope, so the records are read
        // again from what the file now holds before the error is passed on.
        y->reload();
        throw;
    }
}

void FinanceEngine::Terminate()
{
    close();
    m_callback.reset();
}

void FinanceEngine::open(const QString& path)
{
    // The previous year is closed before anything else, so a failure below leaves no year open.
    close();
    auto year = std::make_shared<FinanceYear>(path);
    year->setUserName(m_userName);
    std::shared_ptr<jet::Database> database = m_dbEngine->OpenDatabase(path);
    // The members are set only after both the year and the connection opened. A failure in either
    // leaves both null.
    m_year = std::move(year);
    m_database = std::move(database);
}

void FinanceEngine::close()
{
    // The VAT object is dropped first because it was built on the year being closed.
    m_vat.reset();
    if (m_database) {
        m_database->Close();
        m_database.reset();
    }
    if (m_year) {
        m_year->close();
        m_year.reset();
    }
}

void FinanceEngine::notifyDefinitiveDone(int journalNumber)
{
    // Without a registered callback nothing happens.
    if (!m_callback)
        return;
    // Action takes its arguments by reference, so they must be named variables.
    value::Variant name(QStringLiteral("DoneDefinitive"));
    value::Variant number(journalNumber);
    m_callback->Action(name, number);
}

} // namespace suite
