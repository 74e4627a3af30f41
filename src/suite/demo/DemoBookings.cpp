/*
 * Generates a demo financial year's bookings and hands each complete booking to a sink in date
 * order. generate first adds an opening payment, then the planned number of drawn bookings spread
 * evenly over the year, with the weekly cash sales interleaved by date. In the first year only, it
 * ends with two depreciations on the last day. start numbers each booking's document and draws its
 * author and times from the generator seeded with the year. addPair and addSplit add movements
 * that sum to zero. finish fills foreign-currency amounts and the posting state, then calls the
 * sink. Any change to the order of random draws shifts every later booking.
 */
#include "suite/demo/DemoBookings.h"

#include "suite/demo/DemoChart.h"
#include "suite/demo/DemoRates.h"

#include <QDate>
#include <cmath>

namespace suite {

namespace {

using value::Currency;
using value::Date;

const QString UserKeller = QStringLiteral("Anna Keller");
const QString UserDAngelo = QStringLiteral("Luca D'Angelo");

const char* const Suppliers[] = {"Papeterie Kunz AG", "Swisscom (Schweiz) AG", "Informatik Zehnder GmbH",
    "Grosshandel Fischer AG", "Reinigung Blitzblank", "Druckerei Ammann"};
const char* const CashItems[] = {"Büromaterial", "Porto", "Kaffee und Getränke", "Parkgebühren", "Reinigungsmittel"};
const char* const Projects[] = {"Jahresabschluss", "Steuerberatung", "Lohnbuchhaltung", "Revision"};

// Indexed by month minus one, so month 3 gives "März".
const QList<QString>& monthNames()
{
    static const QList<QString> names = {QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),
        QStringLiteral("April"), QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"),
        QStringLiteral("August"), QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"),
        QStringLiteral("Dezember")};
    return names;
}

// Rounded to five centimes, as Swiss franc amounts are.
Currency percentOf(Currency amount, double percent)
{
    // Counts in twentieths of a franc. For example, 8.1 % of 360.00 is 29.16; times 20 that is
    // 583.2, which rounds to 583, and times 500 units gives 29.15.
    const double units = amount.toDouble() * percent / 100.0 * 20.0;
    return Currency::fromUnits(std::int64_t(std::llround(units)) * 500);
}

Currency foreignAmount(Currency amount, double rate)
{
    // Divides by the rate and rounds to whole centimes of 100 units each. For example, 1000.00 at
    // a rate of 0.95 gives 105263.16 hundredths, which rounds to 1052.63.
    return Currency::fromUnits(std::int64_t(std::llround(amount.toDouble() / rate * 100.0)) * 100);
}

} // namespace

DemoBookings::DemoBookings(const DemoChart& chart, const DemoYearPlan& plan)
    : m_chart(chart)
    , m_plan(plan)
    , m_random(0x7A11E1u + std::uint64_t(plan.year))
{
}

void DemoBookings::generate(const std::function<void(const DemoBooking&)>& sink)
{
    const Date begin = Date::fromYmd(m_plan.year, 1, 1);
    // Counting the leap day lets the evenly spread bookings reach the year's last day.
    const int days = QDate::isLeapYear(m_plan.year) ? 366 : 365;

    if (m_plan.first) {
        // The client whose account is deleted at the closing pays its debt at the start of the year.
        const int deleted = m_chart.deletedClientOf(QStringLiteral("1100"));
        // Account IDs are 1-based positions in accounts(), hence the minus one used throughout.
        const AccountRecord& client = m_chart.accounts()[deleted - 1];
        DemoBooking b = start(begin);
        b.journalId = 2;
        // Debits the bank and credits the deleted client with its whole opening balance.
        addPair(b, m_chart.id(QStringLiteral("1020")), deleted, client.opening,
            QStringLiteral("Schlusszahlung %1").arg(client.name));
        finish(b, sink);
    }
    if (!m_plan.first) {
        // The client whose account is opened this year pays in its first money.
        const int opened = m_chart.id(QStringLiteral("0015"));
        DemoBooking b = start(begin);
        b.journalId = 2;
        // The amount is fixed rather than drawn.
        addPair(b, m_chart.id(QStringLiteral("1020")), opened, Currency(15000),
            QStringLiteral("Einzahlung %1").arg(m_chart.accounts()[opened - 1].name));
        finish(b, sink);
    }
    // The weekly cash sales come between the drawn bookings of their days, whatever their number.
    int week = 0;
    // week lives outside the lambda and only moves forward, so each cash sale is added once. The
    // first falls four days after the year's start, and each next one seven days later, up to
    // WeeksOfCashSales.
    const auto weeklyUpTo = [&](Date day) {
        for (; week < WeeksOfCashSales && Date(begin.serial() + 4 + 7 * week) <= day; ++week)
            addWeeklyCashSale(Date(begin.serial() + 4 + 7 * week), week, sink);
    };
    for (int i = 0; i < m_plan.bookings; ++i) {
        // Spreads the bookings evenly. With 365 days and 730 bookings, booking i falls on day
        // floor(i / 2), two a day.
        const Date day(begin.serial() + std::floor(double(i) * days / m_plan.bookings));
        // Cash sales dated on or before this booking's day go first, which keeps the sink's
        // sequence in date order.
        weeklyUpTo(day);
        draw(day, sink);
    }
    // Adds the remaining weeks after the last drawn booking.
    weeklyUpTo(Date::fromYmd(m_plan.year, 12, 31));
    if (m_plan.first) {
        const Date last = Date::fromYmd(m_plan.year, 12, 31);
        const int expense = m_chart.id(QStringLiteral("6800"));
        for (const char* code : {"1500", "1520"}) {
            DemoBooking b = start(last);
            b.journalId = 4;
            b.kind = 1;
            // The closing tag carries the year after "ABSCHLUSS-".
            b.tag = QStringLiteral("ABSCHLUSS-%1").arg(m_plan.year);
            b.tags = QStringLiteral("Abschluss");
            const AccountRecord& asset = m_chart.account(QString::fromLatin1(code));
            // Each depreciation is a fifth of the asset's opening value, rounded to five centimes,
            // debited to 6800.
            addPair(b, expense, asset.id, percentOf(asset.opening, 20.0),
                QStringLiteral("Abschreibung %1").arg(asset.name));
            finish(b, sink);
        }
    }
}

void DemoBookings::addWeeklyCashSale(Date date, int week, const std::function<void(const DemoBooking&)>& sink)
{
    // No random draw: the other bookings stay as they are, whatever the number of weeks.
    DemoBooking b;
    b.date = date;
    b.documentId = ++m_document;
    b.journalId = 1;
    b.createdBy = UserKeller;
    // Dated three quarters into the day, with a fixed author and no change record.
    b.createdAt = Date(date.serial() + 0.75);
    // The amount cycles without randomness. Week 0 gives 120.00. Week 1 gives 157.05: (120 + 37) ×
    // 10000 units plus 500.
    const Currency amount = Currency::fromUnits(std::int64_t(120 + (week * 37) % 280) * 10000 + (week % 4) * 500);
    addPair(b, m_chart.id(QStringLiteral("1000")), m_chart.id(QStringLiteral("3200")), amount,
        QStringLiteral("Barverkäufe Woche %1").arg(week + 1));
    finish(b, sink);
}

DemoBooking DemoBookings::start(Date date)
{
    DemoBooking b;
    b.date = date;
    b.documentId = ++m_document;
    b.journalId = 1;
    // The author is drawn first, then a creation offset of 0 to 2 days plus 30 to 70 hundredths of
    // a day, then the chance of a change.
    const bool keller = m_random.chance(60);
    b.createdBy = keller ? UserKeller : UserDAngelo;
    b.createdAt = Date(date.serial() + m_random.between(0, 2) + m_random.between(30, 70) / 100.0);
    if (m_random.chance(8)) {
        // The changer is the other of the two users, a drawn 1 to 5 days after creation. An
        // unchanged booking keeps changedAt at serial 0.
        b.changedBy = keller ? UserDAngelo : UserKeller;
        b.changedAt = Date(b.createdAt.serial() + m_random.between(1, 5));
    }
    return b;
}

void DemoBookings::finish(DemoBooking& b, const std::function<void(const DemoBooking&)>& sink)
{
    const QDate day = b.date.toQDate();
    for (MovementData& m : b.movements) {
        // Only movements on accounts with a foreign currency get an amount in it, at the demo rate
        // of the booking's month.
        const AccountRecord& account = m_chart.accounts()[m.accountId - 1];
        if (account.foreignCurrencyId)
            m.fcAmount = foreignAmount(m.amount, demoRate(account.foreignCurrencyId, day.year(), day.month()));
    }
    const int quarter = (day.month() - 1) / 3 + 1;
    // A booking in a posted quarter gets that quarter as definitive; with two posted quarters,
    // March gives 1. An unposted booking after day 350 loses its journal.
    if (quarter <= m_plan.postedQuarters)
        b.definitive = quarter;
    else if (day.dayOfYear() > 350)
        b.journalId = 0;
    sink(b);
}

void DemoBookings::addPair(DemoBooking& b, int debitId, int creditId, Currency amount, const QString& text, int taxId)
{
    // The two movements mirror each other, and each names the other as its counter account. Only
    // the first carries the tax code, and the pair sums to zero.
    b.movements.push_back({debitId, creditId, amount, Currency(), text, taxId});
    b.movements.push_back({creditId, debitId, -amount, Currency(), text, 0});
}

void DemoBookings::addSplit(
    DemoBooking& b, int mainId, const std::vector<std::pair<int, Currency>>& lines, const QString& text, int taxId)
{
    Currency total;
    for (const auto& line : lines)
        total += line.second;
    // The main account takes the negated total, with counter account 0. Only the first line
    // carries the tax code. With lines −1000 and −81, the main movement is +1081.
    b.movements.push_back({mainId, 0, -total, Currency(), text, 0});
    for (std::size_t i = 0; i < lines.size(); ++i)
        b.movements.push_back({lines[i].first, mainId, lines[i].second, Currency(), text, i == 0 ? taxId : 0});
}

void DemoBookings::draw(Date date, const std::function<void(const DemoBooking&)>& sink)
{
    const DemoChart& c = m_chart;
    const int bank = c.id(QStringLiteral("1020"));
    const QList<int> debtors = c.clientsOf(QStringLiteral("1100"), false);
    const QList<int> trustees = c.clientsOf(QStringLiteral("2030"), false, m_plan.first);
    const int month = date.toQDate().month();
    // The supplier is drawn for every booking, whether used or not, so every booking takes the
    // same leading draws.
    const QString supplier = QString::fromUtf8(Suppliers[m_random.between(0, 5)]);
    DemoBooking b = start(date);
    // Over the values 1 to 100, pick gives these shares: 20 client invoices, 14 client payments,
    // 12 supplier invoices, 10 supplier payments, 3 salaries, 7 cash purchases, 2 rents, 6 bank
    // charges, 5 euro receipts, 4 dollar purchases, 12 trustee movements, 3 transfers and 2 other
    // expenses.
    const int pick = m_random.between(1, 100);

    if (pick <= 20) {
        const AccountRecord& client = c.accounts()[debtors[m_random.between(0, int(debtors.size()) - 1)] - 1];
        const Currency net = m_random.amount(300, 8000);
        // Invoice numbers count up across the generator's bookings and are padded to four digits
        // after the year and a dash, so the seventh ends in "-0007".
        const QString number = QStringLiteral("%1-%2").arg(m_plan.year).arg(++m_invoice, 4, 10, QLatin1Char('0'));
        b.reference = QStringLiteral("RE ") + number;
        if (m_random.chance(40))
            b.tags = QStringLiteral("Projekt=") + QString::fromUtf8(Projects[m_random.between(0, 3)]);
        const int revenue = c.id(m_random.chance(70) ? QStringLiteral("3400") : QStringLiteral("3200"));
        // The client is debited with net plus 8.1 % VAT. Revenue takes the net and 2200 takes the
        // VAT.
        addSplit(b, client.id, {{revenue, -net}, {c.id(QStringLiteral("2200")), -percentOf(net, 8.1)}},
            QStringLiteral("Rechnung %1 %2").arg(number, client.name), 1);
    } else if (pick <= 34) {
        const AccountRecord& client = c.accounts()[debtors[m_random.between(0, int(debtors.size()) - 1)] - 1];
        b.journalId = 2;
        b.valuta = Date(date.serial() + 1);
        addPair(b, bank, client.id, m_random.amount(200, 6000), QStringLiteral("Zahlung %1").arg(client.name));
    } else if (pick <= 46) {
        static const char* const expenses[] = {"6500", "6510", "6570", "4200"};
        const Currency net = m_random.amount(80, 3000);
        b.reference = QStringLiteral("ER %1").arg(m_random.between(10000, 99999));
        addSplit(b, c.id(QStringLiteral("2000")),
            {{c.id(QString::fromLatin1(expenses[m_random.between(0, 3)])), net},
                {c.id(QStringLiteral("1170")), percentOf(net, 8.1)}},
            QStringLiteral("Rechnung %1").arg(supplier), 2);
    } else if (pick <= 56) {
        b.journalId = 2;
        b.valuta = Date(date.serial() + m_random.between(0, 2));
        addPair(b, c.id(QStringLiteral("2000")), bank, m_random.amount(80, 3000),
            QStringLiteral("Zahlung %1").arg(supplier));
    } else if (pick <= 59) {
        const Currency gross = m_random.amount(4200, 6800);
        const Currency employer = percentOf(gross, 6.4);
        // For example, gross 5000.00 gives an employer share of 320.00, deductions of 660.00 and
        // net of 4340.00. The 2270 line is then 4340 − 5000 − 320 = −980.00, so the four movements
        // sum to zero.
        const Currency net = gross - percentOf(gross, 13.2);
        b.journalId = 3;
        b.tags = QStringLiteral("Lohn=") + QString::number(month);
        // The bank pays the net salary; wages and the employer's share go against it; the social
        // insurance owes the rest.
        b.movements.push_back({bank, 0, -net, Currency(), QString(), 0});
        const QString text = QStringLiteral("Lohn %1 %2").arg(monthNames()[month - 1]).arg(m_plan.year);
        b.movements.push_back({c.id(QStringLiteral("5000")), bank, gross, Currency(), text, 0});
        b.movements.push_back({c.id(QStringLiteral("5700")), bank, employer, Currency(), text, 0});
        b.movements.push_back({c.id(QStringLiteral("2270")), bank, net - gross - employer, Currency(), text, 0});
        // The bank movement was added before the text was built, so it gets the same text
        // afterwards.
        b.movements[0].text = text;
    } else if (pick <= 66) {
        addPair(b, c.id(QStringLiteral("6500")), c.id(QStringLiteral("1000")), m_random.amount(5, 180),
            QStringLiteral("Barkauf %1").arg(QString::fromUtf8(CashItems[m_random.between(0, 4)])), 2);
    } else if (pick <= 68) {
        b.journalId = 2;
        addPair(b, c.id(QStringLiteral("6000")), bank, Currency(2450),
            QStringLiteral("Miete %1").arg(monthNames()[month - 1]));
    } else if (pick <= 74) {
        b.journalId = 2;
        addPair(b, c.id(QStringLiteral("6900")), bank, m_random.amount(5, 60), QStringLiteral("Bankspesen"));
    } else if (pick <= 79) {
        b.journalId = 2;
        addPair(b, c.id(QStringLiteral("1021")), c.id(QStringLiteral("3200")), m_random.amount(500, 5000),
            QStringLiteral("Zahlungseingang EUR Export"));
    } else if (pick <= 83) {
        b.journalId = 2;
        addPair(b, c.id(QStringLiteral("4200")), c.id(QStringLiteral("1022")), m_random.amount(300, 4000),
            QStringLiteral("Wareneinkauf USD"), 2);
    } else if (pick <= 95) {
        const AccountRecord& client = c.accounts()[trustees[m_random.between(0, int(trustees.size()) - 1)] - 1];
        b.journalId = 2;
        b.tags = QStringLiteral("Klient=") + client.code;
        // Picks 84 to 90 are deposits and 91 to 95 are withdrawals.
        if (pick <= 90)
            addPair(b, bank, client.id, m_random.amount(1000, 20000), QStringLiteral("Einzahlung %1").arg(client.name));
        else
            addPair(b, client.id, bank, m_random.amount(500, 8000), QStringLiteral("Auszahlung %1").arg(client.name));
    } else if (pick <= 98) {
        const Currency amount = m_random.amount(1000, 10000);
        const int post = c.id(QStringLiteral("1010"));
        b.journalId = 2;
        // In the first year the transfer is two bookings through 1099. The first is handed to the
        // sink here. The second starts fresh with its own document number and draws, and is
        // finished at the end of draw.
        if (m_plan.first) {
            // Through the transfer account, which is empty again at the end of each transfer.
            const int transfer = c.id(QStringLiteral("1099"));
            addPair(b, transfer, post, amount, QStringLiteral("Übertrag Post an Bank"));
            finish(b, sink);
            b = start(date);
            b.journalId = 2;
            addPair(b, bank, transfer, amount, QStringLiteral("Übertrag Post an Bank"));
        } else {
            addPair(b, bank, post, amount, QStringLiteral("Übertrag Post an Bank"));
        }
    } else {
        // The last two picks use one expense account and text in the first year, and another in
        // later years.
        const QString expense = m_plan.first ? QStringLiteral("6599") : QStringLiteral("6510");
        addPair(b, c.id(expense), bank, m_random.amount(200, 2500),
            m_plan.first ? QStringLiteral("Umzug: Transport") : QStringLiteral("Internet Zusatzleistung"));
    }
    finish(b, sink);
}

} // namespace suite
