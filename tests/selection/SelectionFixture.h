#pragma once
// A small Finance database for the list and account criteria and the entry search, and a clock
// pinned to a known day.

#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "platform/Clock.h"
#include "support/ValueTesting.h"

#include <QTemporaryDir>
#include <memory>

namespace selection::test {

// Accounts: 1000 Kasse, 1020 Bank, collective 1100 Debitoren (ID 12) and 2000 Kreditoren (ID 15)
// with sub-accounts, 25 client accounts "11xx" under 1100; journals 1 "Haupt" (code 1), 3 "Lohn"
// (code 5), 4 "Abschluss" (code 9999999), 5 "Vorlage" (code 9999998); bookings with movements.
class FinanceFixture {
public:
    FinanceFixture();
    std::shared_ptr<jet::Database> database() const { return m_database; }
    std::shared_ptr<jet::Database> openAgain();

private:
    QTemporaryDir m_dir;
    jet::DBEngine m_engine;
    std::shared_ptr<jet::Database> m_database;
};

// Sets the clock to a day for its lifetime.
class ClockScope {
public:
    explicit ClockScope(int year, int month, int day);
    ~ClockScope();
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

private:
    platform::FakeClock m_clock;
};

}  // namespace selection::test
