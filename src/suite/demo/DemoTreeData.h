#pragma once
// The demo data the account-tree reports need beyond the ledger's: in every quarter a sale at each
// VAT rate, a purchase and an investment with input tax, fees taken from two clients' money
// (tagged "Leistung") and a posting of the "System" journal; in
// the first year a staff loan paid out and paid back on the group that exists only in that year.
// After the year's writer has finished: the "System" journal, the budgets of the income statement,
// the account group "tfeGroup1" of the client-money funds, and the stored balances with the part of
// the accounts below each account, and the lines of the VAT form.

#include "suite/demo/DemoBooking.h"
#include "suite/demo/DemoBookings.h"

#include <functional>

namespace suite {

class DemoChart;
class SqliteDb;

class DemoTreeData {
public:
    // The journal the System postings go to.
    static constexpr int SystemJournalId = 5;

    DemoTreeData(const DemoChart& chart, const DemoYearPlan& plan);

    // Hands the bookings to the sink, not in date order; their document numbers are placeholders.
    void generate(const std::function<void(const DemoBooking&)>& sink);

    // Completes the year file the writer has finished.
    static void complete(const QString& path, const DemoChart& chart);

private:
    DemoBooking start(int month, int day, int journalId = 1);
    void finish(DemoBooking& booking, const std::function<void(const DemoBooking&)>& sink);

    const DemoChart& m_chart;
    DemoYearPlan m_plan;
    int m_document = 90000;
};

} // namespace suite
