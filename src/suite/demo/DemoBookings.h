#pragma once
// The bookings of one demo year: sales and purchase invoices with VAT, payments, salaries, cash,
// foreign-currency receipts and payments, client money, transfers and closing bookings, each of one
// to three lines with or without a counter account, spread over the year in date order; besides them
// 52 weekly cash sales, so that the cash account has more than 50 movements in any year.

#include "suite/demo/DemoBooking.h"
#include "suite/demo/DemoRandom.h"

#include <functional>

namespace suite {

class DemoChart;

struct DemoYearPlan {
    int year = 2025;
    bool first = true; // the first demo year: its deleted accounts are used, it is closed
    int bookings = 600; // bookings drawn from the templates (closing and paired bookings come on top)
    int postedQuarters = 4;
};

class DemoBookings {
public:
    DemoBookings(const DemoChart& chart, const DemoYearPlan& plan);

    // Hands every booking to the sink in date order; document numbers count from 1.
    void generate(const std::function<void(const DemoBooking&)>& sink);

private:
    static constexpr int WeeksOfCashSales = 52;

    DemoBooking start(value::Date date);
    void addWeeklyCashSale(value::Date date, int week, const std::function<void(const DemoBooking&)>& sink);
    void finish(DemoBooking& booking, const std::function<void(const DemoBooking&)>& sink);
    void addPair(DemoBooking& b, int debitId, int creditId, value::Currency amount, const QString& text, int taxId = 0);
    void addSplit(DemoBooking& b, int mainId, const std::vector<std::pair<int, value::Currency>>& lines,
        const QString& text, int taxId);
    void draw(value::Date date, const std::function<void(const DemoBooking&)>& sink);

    const DemoChart& m_chart;
    DemoYearPlan m_plan;
    DemoRandom m_random;
    int m_document = 0;
    int m_invoice = 0;
};

} // namespace suite
