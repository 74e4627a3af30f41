/*
 * Builds the extra bookings a demo year needs for the account-tree reports, then completes the
 * year file once DemoYearWriter has closed it. generate creates every booking through start, which
 * sets the date, the next document number from 90000 upward, the journal, the creator and the
 * creation time. It then passes each one through finish, which marks the posted quarters as
 * definitive before handing it to the sink. complete is static and runs in two phases. First it
 * opens the file read-write and, in one transaction, adds the System journal, budgets, the account
 * group, VAT lines, tax histories and the choosable-tax flags. Then it reopens the file as a
 * FinanceYear and refreshes the stored balances in a second transaction.
 */
#include "suite/demo/DemoTreeData.h"

#include "suite/demo/DemoChart.h"
#include "suite/engine/FinanceYear.h"
#include "suite/schema/FinanceFileBuilder.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"

namespace suite {

namespace {

using value::Currency;
using value::Date;

// Parses a decimal literal such as "4000.00" without locale effects.
Currency amount(const char* text)
{
    return Currency::fromInvariantString(QString::fromLatin1(text));
}

// The tax codes of the demo file (FinanceFileBuilder::writeTaxes).
enum Tax { SalesNormal = 1, InputMaterial = 2, InputInvestment = 3, SalesReduced = 4 };

} // namespace

// Only a reference to the chart is kept, so the chart must outlive this object; the plan is
// copied.
DemoTreeData::DemoTreeData(const DemoChart& chart, const DemoYearPlan& plan)
    : m_chart(chart)
    , m_plan(plan)
{
}

// The first booking gets document 90001, and each later booking gets the next number. createdAt
// lies 0.4 serial units after the booking date, so it never precedes it.
DemoBooking DemoTreeData::start(int month, int day, int journalId)
{
    DemoBooking b;
    b.date = Date::fromYmd(m_plan.year, month, day);
    b.documentId = ++m_document;
    b.journalId = journalId;
    b.createdBy = QStringLiteral("Anna Keller");
    b.createdAt = Date(b.date.serial() + 0.4);
    return b;
}

void DemoTreeData::finish(DemoBooking& b, const std::function<void(const DemoBooking&)>& sink)
{
    // Maps a month to its quarter, for example month 5 gives 4 / 3 + 1 = 2. Only bookings in
    // quarters up to postedQuarters get that quarter as their definitive number; the others keep
    // what start left.
    const int quarter = (b.date.toQDate().month() - 1) / 3 + 1;
    if (quarter <= m_plan.postedQuarters)
        b.definitive = quarter;
    sink(b);
}

void DemoTreeData::generate(const std::function<void(const DemoBooking&)>& sink)
{
    const DemoChart& c = m_chart;
    const auto id = [&c](const char* code) { return c.id(QString::fromLatin1(code)); };
    // Adds two mirrored movements, +value on the debit account and -value on the credit account,
    // each naming the other as balancing account. The booking therefore sums to zero, and only the
    // first movement carries the tax code.
    const auto pair = [](DemoBooking& b, int debit, int credit, Currency value, const QString& text, int tax) {
        b.movements.push_back({debit, credit, value, Currency(), text, tax});
        b.movements.push_back({credit, debit, -value, Currency(), text, 0});
    };
    // y shifts the booking days by year: sales fall on day 10 + y and purchases on day 14 + y.
    const int y = m_plan.year - 2024; // 1 in the first demo year
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Months 2, 5, 8 and 11 fall in the middle of each quarter; the System posting uses month
        // + 1 (3, 6, 9, 12) on day 28.
        const int month = quarter * 3 + 2;
        // Sales at the normal and at the reduced rate: net to the revenue (carrying the tax code), tax
        // to the VAT owed, gross from the debtor.
        const struct {
            const char* revenue;
            const char* net;
            const char* tax;
            int code;
            const char* text;
        } sales[] = {{"3400", "4000.00", "324.00", SalesNormal, "Beratung Quartal"},
            {"3200", "1500.00", "39.00", SalesReduced, "Fachbücher Quartal"}};
        for (const auto& s : sales) {
            DemoBooking b = start(month, 10 + y);
            // The increment is zero in the first quarter, so quarter 0 always uses the base net
            // amount.
            const Currency net = amount(s.net) + Currency(100 * quarter * y);
            // The rate is applied to the integer units and integer division truncates. 81 / 1000
            // is 8.1 % and 26 / 1000 is 2.6 %, so 4000.00 gives 324.00 and 1500.00 gives 39.00.
            const Currency tax = s.code == SalesNormal ? Currency::fromUnits(net.units() * 81 / 1000)
                                                       : Currency::fromUnits(net.units() * 26 / 1000);
            const QString text = QStringLiteral("%1 %2").arg(QString::fromUtf8(s.text)).arg(quarter + 1);
            // Debtor 11004 takes the gross amount with no balancing account (0). Revenue and VAT
            // owed take -net and -tax, so the three movements sum to zero.
            b.movements.push_back({id("11004"), 0, net + tax, Currency(), text, 0});
            b.movements.push_back({id(s.revenue), id("11004"), -net, Currency(), text, s.code});
            b.movements.push_back({id("2200"), id("11004"), -tax, Currency(), text, 0});
            finish(b, sink);
        }
        // A purchase and an investment with input tax.
        const struct {
            const char* account;
            const char* net;
            int code;
            const char* text;
        } purchases[] = {{"6570", "800.00", InputMaterial, "Softwarewartung Quartal"},
            {"1520", "2000.00", InputInvestment, "Hardware Quartal"}};
        for (const auto& p : purchases) {
            DemoBooking b = start(month, 14 + y);
            // Unlike sales, purchases grow only with the quarter and not with the year; both
            // purchase codes use the 8.1 % rate.
            const Currency net = amount(p.net) + Currency(50 * quarter);
            const Currency tax = Currency::fromUnits(net.units() * 81 / 1000);
            const QString text = QStringLiteral("%1 %2").arg(QString::fromUtf8(p.text)).arg(quarter + 1);
            // The creditor takes -(net + tax) while the expense or asset and the input tax take
            // net and tax, which again sums to zero.
            b.movements.push_back({id("2000"), 0, -(net + tax), Currency(), text, 0});
            b.movements.push_back({id(p.account), id("2000"), net, Currency(), text, p.code});
            b.movements.push_back({id("1170"), id("2000"), tax, Currency(), text, 0});
            finish(b, sink);
        }
        // Fees of the fiduciary taken from the money of two clients (services, tagged "Leistung").
        for (const char* client : {"0010", "0011"}) {
            // Each client account is debited, and revenue 3400 credited, 300 + 50·quarter.
            DemoBooking fee = start(month, 20);
            fee.tags = QStringLiteral("Leistung");
            pair(fee, id(client), id("3400"), Currency(300 + 50 * quarter), QStringLiteral("Honorar Verwaltung"), 0);
            finish(fee, sink);
        }
        // A posting of the System journal: interest credited by the bank.
        DemoBooking system = start(month + 1, 28, SystemJournalId);
        system.kind = 1;
        pair(system, id("1020"), id("6900"), Currency(35 + 5 * quarter), QStringLiteral("Zinsgutschrift"), 0);
        finish(system, sink);
    }
    // Only in the plan's first year. The loan goes out on 1 March and comes back on 30 September
    // in journal 2, so 1700 ends the year where it began.
    if (m_plan.first) {
        DemoBooking out = start(3, 1, 2);
        pair(out, id("1700"), id("1020"), amount("6000.00"), QStringLiteral("Darlehen an Mitarbeiterin"), 0);
        finish(out, sink);
        DemoBooking back = start(9, 30, 2);
        pair(back, id("1020"), id("1700"), amount("6000.00"), QStringLiteral("Rückzahlung Darlehen"), 0);
        finish(back, sink);
    }
}

void DemoTreeData::complete(const QString& path, const DemoChart& chart)
{
    {
        SqliteDb db(path, SqliteDb::Mode::ReadWrite);
        SqliteTransaction transaction(db);
        // writeMasterData writes journals 1 to 4, so ID 5 is free for this row.
        db.prepare(QStringLiteral("INSERT INTO Journals (ID, Code, Name) VALUES (?, 9999998, 'System')"))
            .bind(1, SystemJournalId)
            .run();
        // One prepared statement is reused for every row, with both parameters bound again each
        // time. A code that matches no account updates no row and raises nothing.
        auto budget = db.prepare(QStringLiteral("UPDATE Accounts SET Budget = ? WHERE Code = ?"));
        const struct {
            const char* code;
            const char* budget;
        } budgets[] = {{"3200", "-30000.00"}, {"3400", "-120000.00"}, {"4200", "18000.00"}, {"5000", "60000.00"},
            {"5700", "4000.00"}, {"6000", "29400.00"}, {"6500", "3000.00"}, {"6510", "2400.00"},
            {"6570", "5000.00"}, {"6800", "5000.00"}, {"6900", "600.00"}};
        for (const auto& b : budgets)
            budget.bind(1, stored::fromCurrency(Currency::fromInvariantString(QString::fromLatin1(b.budget))))
                .bind(2, QString::fromLatin1(b.code))
                .run();
        // Group 1 must exist before the member row inserted further down refers to it.
        db.exec(QStringLiteral("INSERT INTO AccountGroups (ID, Name) VALUES (1, 'tfeGroup1')"));
        FinanceFileBuilder::writeVatLines(db);
        // The tax codes' histories: the normal rates rose in 2024.
        db.exec(QStringLiteral(
            "INSERT INTO TaxHistories (TaxID, DateFrom, Description, HistoryRate, IsNetAmount, HistoryAccountID) "
            "SELECT ID, 43101, Name || ' (bis 2023)', CASE WHEN Rate = 8.1 THEN 7.7 ELSE 2.5 END, -1, AccountID FROM "
            "Taxes UNION ALL SELECT ID, 45292, Name, Rate, CASE WHEN Code = 'VI81' THEN 0 ELSE -1 END, AccountID "
            "FROM Taxes"));
        db.exec(QStringLiteral("UPDATE Accounts SET TaxCanChoose = -1 WHERE Code IN ('3200', '6500')"));
        db.prepare(QStringLiteral("INSERT INTO AccountGroupMembers (GroupID, AccountID, Position) VALUES (1, ?, 1)"))
            .bind(1, chart.id(QStringLiteral("1040")))
            .run();
        // Committed inside the inner scope, so the database is closed at the brace before
        // FinanceYear opens the same file.
        transaction.commit();
    }
    FinanceYear year(path);
    SqliteTransaction transaction(year.db());
    // Runs inside its own transaction on the FinanceYear connection, so the refreshed balances are
    // stored only by the commit.
    year.refreshStoredBalances();
    transaction.commit();
}

} // namespace suite
