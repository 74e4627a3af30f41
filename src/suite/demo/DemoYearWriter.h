#pragma once
// Writes one demo business-year file: master data, the chart with its opening balances, the
// bookings handed to add(), and at the end the balances and the definitive journals.

#include "suite/demo/DemoBooking.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"

#include <QList>
#include <map>
#include <memory>
#include <optional>

namespace suite {

class DemoChart;

struct DemoYear {
    int id = 0;
    int year = 0;
    QString baseName;
    int state = 0;
};

struct DemoBalance {
    value::Currency amount;
    value::Currency foreign;
};

class DemoYearWriter {
public:
    // Creates the file (error 58 when it exists) with the schema's tables.
    DemoYearWriter(const QString& path, const DemoChart& chart, const QList<DemoYear>& years, int yearIndex);
    ~DemoYearWriter();

    // The chart's accounts that exist in this year (none deleted at an earlier closing) with their
    // opening balances (leaf accounts only), and all master data.
    void writeMasterData(const std::map<int, DemoBalance>& opening);
    void add(const DemoBooking& booking);
    // Writes the balances and the definitive journals and commits.
    void finish();

    // Closing balances of the leaf accounts.
    const std::map<int, DemoBalance>& balances() const { return m_balances; }
    qint64 bookings() const { return m_bookings; }
    qint64 movements() const { return m_movements; }

private:
    void writeAccounts(const std::map<int, DemoBalance>& opening);
    void writeBalances();
    void writeClipboard();

    const DemoChart& m_chart;
    QList<DemoYear> m_years;
    DemoYear m_year;
    std::unique_ptr<SqliteDb> m_db;
    std::optional<SqliteTransaction> m_transaction;
    std::optional<SqliteStatement> m_insertEntry;
    std::optional<SqliteStatement> m_insertMovement;
    std::map<int, DemoBalance> m_balances;
    std::map<int, std::pair<value::Date, value::Date>> m_definitive;
    qint64 m_bookings = 0;
    qint64 m_movements = 0;
};

} // namespace suite
