/*
 * Adds a property-management part to a firm's Finance years and its time-and-fee database. It
 * builds one account subtree below assets "1" in every given year file. Only the last year gets
 * bookings: a rent claim per due month and payments in six tenant payment patterns, with rents
 * computed by RentSchedule from each tenant's fees. Those bookings are then merged into date
 * order. Last, the tenants, their fees and the owner and property addresses go into the module
 * database.
 */
#include "suite/demo/DemoPropertyWriter.h"

#include "suite/property/RentSchedule.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"

#include <map>
#include <optional>

namespace suite {

using value::Currency;
using value::Date;

// The tree's root account; the bookings only move amounts inside its subtree.
const QString DemoPropertyWriter::GroupCode = QStringLiteral("1900");
// The account every rent payment is debited to.
const QString DemoPropertyWriter::RentBankCode = QStringLiteral("1990");

namespace {

// One account of Tree. `sum` becomes IsSum -1 or 0, and `parent` must name a node listed earlier.
struct Node {
    const char* code;
    const char* name;
    const char* parent; // nullptr: below the assets "1"
    int typeCode;
    bool sum;
};

// The tree, parents before children.
const Node Tree[] = {
    {"1900", "Liegenschaftsverwaltung", nullptr, 10, true},
    {"1910", "Gerber Anna", "1900", 20, true},
    {"1911", "MFH Seestrasse 14, Zug", "1910", 30, true},
    {"191101", "3-Zimmer-Wohnung 1. OG", "1911", 60, true},
    {"19110101", "Keller Thomas", "191101", 70, false},
    {"191102", "4-Zimmer-Wohnung 2. OG", "1911", 60, true},
    {"19110201", "Weber Sandra", "191102", 70, false},
    {"19110202", "Frei Marco", "191102", 70, false},
    {"191190", "Mietzinsertrag Seestrasse 14", "1911", 50, false},
    {"1912", "EFH Bergweg 3, Baar", "1910", 30, true},
    {"191201", "Einfamilienhaus", "1912", 60, true},
    {"19120101", "Lang Petra", "191201", 70, false},
    {"191290", "Mietzinsertrag Bergweg 3", "1912", 50, false},
    {"1920", "Meier Immobilien AG", "1900", 20, true},
    {"1921", "Geschäftshaus Bahnhofstrasse 8, Luzern", "1920", 30, true},
    {"192101", "Laden EG", "1921", 60, true},
    {"19210101", "Bäckerei Sutter GmbH", "192101", 70, false},
    {"192102", "Büro 1. OG", "1921", 60, true},
    {"19210201", "Amrein Treuhand", "192102", 70, false},
    {"192103", "Lager UG", "1921", 60, true},
    {"192190", "Mietzinsertrag Bahnhofstrasse 8", "1921", 50, false},
    {"1990", "Mietzinskonto", "1900", 11, false},
    // The closing accounts, last so that the IDs above stay as they were.
    {"191199", "Erfolg Seestrasse 14", "1911", 31, false},
    {"191299", "Erfolg Bergweg 3", "1912", 31, false},
    {"192199", "Erfolg Bahnhofstrasse 8", "1921", 31, false},
    {"1919", "Kontokorrent Gerber Anna", "1910", 21, false},
    {"1929", "Kontokorrent Meier Immobilien AG", "1920", 21, false},
};

// Each pattern decides which claimed months get a payment booking, on which day and for how much;
// see the switch in bookings().
enum class Pays { OnTime, Late, Quarterly, StopsAfterJuly, MissesMarch };

// A rent that applies from the first day of year/month on; it becomes one RentItem and one LiegFee
// row.
struct Fee {
    int year, month;
    double net, costs;
};

// `code` is the tenant's account in Tree and `income` the property's income account that rent
// claims are credited to.
struct TenantSpec {
    const char* code;
    const char* income;
    Date entry;
    std::optional<Date> exit;
    QList<Fee> fees;
    Pays pays;
    const char* street;
    const char* city;
};

QList<TenantSpec> tenants()
{
    const int y = DemoPropertyWriter::AdjustmentYear, m = DemoPropertyWriter::AdjustmentMonth;
    // Most tenants get a second fee from the adjustment month on. 19110201 leaves the 4-room flat
    // on 2026-04-30 and 19110202 takes it from 2026-06-01.
    return {
        {"19110101", "191190", Date::fromYmd(2018, 4, 1), {}, {{2018, 4, 1650, 220}, {y, m, 1700, 220}}, Pays::OnTime,
            "Seestrasse 14", "6300 Zug"},
        {"19110201", "191190", Date::fromYmd(2019, 10, 1), Date::fromYmd(2026, 4, 30),
            {{2019, 10, 2100, 260}, {y, m, 2160, 260}}, Pays::OnTime, "Seestrasse 14", "6300 Zug"},
        {"19110202", "191190", Date::fromYmd(2026, 6, 1), {}, {{2026, 6, 2250, 260}}, Pays::Late, "Seestrasse 14",
            "6300 Zug"},
        {"19120101", "191290", Date::fromYmd(2021, 1, 1), {}, {{2021, 1, 2800, 150}, {y, m, 2880, 150}},
            Pays::StopsAfterJuly, "Bergweg 3", "6340 Baar"},
        {"19210101", "192190", Date::fromYmd(2015, 1, 1), {}, {{2015, 1, 3200, 450}, {y, m, 3290, 450}},
            Pays::Quarterly, "Bahnhofstrasse 8", "6003 Luzern"},
        {"19210201", "192190", Date::fromYmd(2022, 7, 1), {}, {{2022, 7, 2400, 300}, {y, m, 2470, 300}},
            Pays::MissesMarch, "Bahnhofstrasse 8", "6003 Luzern"},
    };
}

QList<RentItem> rentItems(const TenantSpec& tenant)
{
    QList<RentItem> items;
    for (const Fee& fee : tenant.fees)
        items << RentItem {
            Date::fromYmd(fee.year, fee.month, 1), Currency::fromDouble(fee.net), Currency::fromDouble(fee.costs)};
    return items;
}

// The accounts in one year file; returns their IDs by code.
std::map<QString, std::int64_t> writeAccounts(SqliteDb& db)
{
    std::map<QString, std::int64_t> ids;
    // The tree hangs below the existing assets account "1", so every year file must already have
    // one.
    const std::int64_t assets = db.scalarInt(QStringLiteral("SELECT ID FROM Accounts WHERE Code = '1'"));
    auto insert = db.prepare(QStringLiteral("INSERT INTO Accounts (Code, Name, ParentID, Class, IsSum, TypeCode) "
                                            "VALUES (?, ?, ?, 1, ?, ?)"));
    for (const Node& node : Tree) {
        // The `ids.at` lookup throws when a parent comes after its child, which is why Tree lists
        // parents first.
        insert.bind(1, QString::fromUtf8(node.code))
            .bind(2, QString::fromUtf8(node.name))
            .bind(3, node.parent ? ids.at(QString::fromUtf8(node.parent)) : assets)
            .bind(4, node.sum ? -1 : 0)
            .bind(5, node.typeCode)
            .run();
        ids[QString::fromUtf8(node.code)] = db.lastInsertId();
    }
    return ids;
}

// `journal` is 1 for rent claims and 2 for payments.
struct Booking {
    Date date;
    QString debit, credit;
    Currency amount;
    QString text;
    int journal;
};

QList<Booking> bookings(int year)
{
    QList<Booking> list;
    const Date yearBegin = Date::fromYmd(year, 1, 1), yearEnd = Date::fromYmd(year, 12, 31);
    for (const TenantSpec& t : tenants()) {
        const RentSchedule schedule(rentItems(t), t.entry, t.exit, yearBegin, yearEnd);
        const QString code = QString::fromUtf8(t.code);
        QList<std::pair<Date, Currency>> months; // due day, gross rent
        Currency previous;
        for (int month = 1; month <= 12; ++month) {
            const Date first = Date::fromYmd(year, month, 1);
            const Currency upTo = schedule.GrossRent(Date(Date::fromYmd(year, month, 1).serial()));
            // A month is taken only when DueMonths for its first day differs from the number taken
            // so far. The rent of a taken month is the increase of GrossRent since the last taken
            // one.
            if (schedule.DueMonths(first) == int(months.size()))
                continue;
            months << std::make_pair(first, upTo - previous);
            previous = upTo;
        }
        // Claims debit the tenant and credit the income account, with texts such as "Mietzins 03".
        for (const auto& [first, rent] : months)
            list << Booking {first, code, QString::fromUtf8(t.income), rent,
                QStringLiteral("Mietzins %1").arg(first.month(), 2, 10, QLatin1Char('0')), 1};
        for (int i = 0; i < months.size(); ++i) {
            const auto& [first, rent] = months[i];
            const int month = first.month();
            std::optional<Date> paid;
            Currency amount = rent;
            // OnTime pays on the due day and Late on the 20th. StopsAfterJuly pays only months 1
            // to 7, leaving later claims open. MissesMarch pays on the 15th except in March.
            switch (t.pays) {
            case Pays::OnTime: paid = first; break;
            case Pays::Late: paid = Date::fromYmd(year, month, 20); break;
            case Pays::StopsAfterJuly:
                if (month <= 7)
                    paid = first;
                break;
            case Pays::MissesMarch:
                if (month != 3)
                    paid = Date::fromYmd(year, month, 15);
                break;
            case Pays::Quarterly:
                // In taken months 1, 4, 7 and 10 it pays that month and the next two taken ones
                // together; the other months get no payment.
                if ((month - 1) % 3 == 0) {
                    paid = first;
                    amount = Currency();
                    for (int j = i; j < months.size() && j < i + 3; ++j)
                        amount += months[j].second;
                }
                break;
            }
            if (paid)
                list << Booking {
                    *paid, DemoPropertyWriter::RentBankCode, code, amount, QStringLiteral("Zahlung Mietzins"), 2};
        }
    }
    return list;
}

// The demo's bookings are numbered in date order, documents too, and the quarters posted are posted
// whole: the new bookings (from firstEntry on) take their places among the others. The order tables
// are keyed, so that a million bookings renumber in seconds.
void mergeIntoDateOrder(SqliteDb& db, std::int64_t firstEntry)
{
    // (month + 2) / 3 is the quarter: March gives 5 / 3 = 1 and April 6 / 3 = 2. New entries join
    // a definitive journal only when its ID, taken as the quarter, exists, and that journal's date
    // range widens to cover them. IDs are renumbered by (Date, ID) through negative values so that
    // no new ID collides with an old one still in the table. Movements are then repointed, and
    // documents are numbered in the new order.
    db.exec(QStringLiteral(
        "UPDATE BookEntries SET Definitive = (CAST(strftime('%m', Date + 2415018.5) AS INTEGER) + 2) / 3 "
        "WHERE ID >= %1 AND (CAST(strftime('%m', Date + 2415018.5) AS INTEGER) + 2) / 3 "
        "<= (SELECT COALESCE(MAX(ID), 0) FROM DefinitiveJournals);"
        "UPDATE BookEntries SET DefinitiveJournal = Definitive WHERE ID >= %1;"
        "UPDATE DefinitiveJournals SET "
        "DateFrom = MIN(DateFrom, (SELECT MIN(Date) FROM BookEntries WHERE Definitive = DefinitiveJournals.ID)), "
        "DateTo = MAX(DateTo, (SELECT MAX(Date) FROM BookEntries WHERE Definitive = DefinitiveJournals.ID));"
        "CREATE TEMP TABLE EntryOrder (Old INTEGER PRIMARY KEY, New INTEGER);"
        "INSERT INTO EntryOrder SELECT ID, ROW_NUMBER() OVER (ORDER BY Date, ID) FROM BookEntries;"
        "UPDATE BookEntries SET ID = -(SELECT New FROM EntryOrder WHERE Old = BookEntries.ID);"
        "UPDATE BookEntries SET ID = -ID;"
        "UPDATE Movements SET EntryID = (SELECT New FROM EntryOrder WHERE Old = Movements.EntryID);"
        "DROP TABLE EntryOrder;"
        "CREATE TEMP TABLE DocumentOrder (ID INTEGER PRIMARY KEY, Document INTEGER);"
        "INSERT INTO DocumentOrder SELECT ID, ROW_NUMBER() OVER (ORDER BY ID) FROM BookEntries "
        "WHERE DocumentID IS NOT NULL OR Reference = 'LG';"
        "UPDATE BookEntries SET DocumentID = (SELECT Document FROM DocumentOrder WHERE DocumentOrder.ID = "
        "BookEntries.ID) WHERE ID IN (SELECT ID FROM DocumentOrder);"
        "DROP TABLE DocumentOrder;")
                .arg(firstEntry));
}

// Posts one year's claims and payments, sets the tree's balances and merges the new entries into
// date order; the caller's transaction holds it all.
void writeBookings(SqliteDb& db, const std::map<QString, std::int64_t>& ids, int year)
{
    // The new entries get IDs above the current maximum; this first one is how mergeIntoDateOrder
    // finds them.
    const std::int64_t firstEntry = db.scalarInt(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM BookEntries"));
    // CreatedAt is the booking date, so nothing depends on today's date.
    auto entry = db.prepare(QStringLiteral("INSERT INTO BookEntries (Date, JournalID, Reference, Kind, CreatedBy, "
                                           "CreatedAt) VALUES (?, ?, ?, 0, 'Anna Keller', ?)"));
    auto movement = db.prepare(QStringLiteral(
        "INSERT INTO Movements (EntryID, AccountID, BalancingAccountID, Amount, FCAmount, Text) VALUES (?,?,?,?,0,?)"));
    std::map<std::int64_t, Currency> balances;
    for (const Booking& b : bookings(year)) {
        entry.bind(1, stored::fromDate(b.date))
            .bind(2, b.journal)
            .bind(3, QStringLiteral("LG"))
            .bind(4, stored::fromDate(b.date))
            .run();
        const std::int64_t id = db.lastInsertId();
        const std::int64_t debit = ids.at(b.debit), credit = ids.at(b.credit);
        // Each booking has two movements, +amount on the debit side against the credit and −amount
        // mirrored, so they sum to zero.
        movement.bind(1, id)
            .bind(2, debit)
            .bind(3, credit)
            .bind(4, stored::fromCurrency(b.amount))
            .bind(5, b.text)
            .run();
        movement.bind(1, id)
            .bind(2, credit)
            .bind(3, debit)
            .bind(4, stored::fromCurrency(-b.amount))
            .bind(5, b.text)
            .run();
        balances[debit] += b.amount;
        balances[credit] -= b.amount;
    }
    // Each account carries its subtree; the tree's bookings balance, so nothing above it changes.
    std::map<QString, Currency> totals;
    std::map<QString, QString> parentOf;
    for (const Node& node : Tree)
        parentOf[QString::fromUtf8(node.code)] = node.parent ? QString::fromUtf8(node.parent) : QString();
    for (const auto& [code, id] : ids) {
        const auto found = balances.find(id);
        if (found == balances.end())
            continue;
        // Each balance is added to the account and all its ancestors up to the root, whose parent
        // is empty. A claim of 1870 from 19110101 to 191190 adds +1870 through 191101, 1911, 1910
        // and 1900, and −1870 through 1911, 1910 and 1900, so 1911 and above net zero.
        for (QString up = code; !up.isEmpty(); up = parentOf[up])
            totals[up] += found->second;
    }
    auto update = db.prepare(QStringLiteral("UPDATE Accounts SET Balance = ? WHERE ID = ?"));
    // Sets the Balance outright: writeAccounts has just inserted these accounts in this
    // transaction.
    for (const auto& [code, total] : totals)
        update.bind(1, stored::fromCurrency(total)).bind(2, ids.at(code)).run();
    // Runs last, after balances are set by account ID; the renumbering only changes entry IDs.
    mergeIntoDateOrder(db, firstEntry);
}

void writeModuleRows(SqliteDb& db)
{
    auto fee = db.prepare(
        QStringLiteral("INSERT INTO LiegFee (F_Code, F_DateStart, F_NetRent, F_Cost1, F_Cost2) VALUES (?,?,?,?,?)"));
    auto tenant = db.prepare(QStringLiteral("INSERT INTO LiegTenant (T_Code, T_EntryDate, T_ExitDate, T_Name, "
                                            "T_Street, T_ZipCode, T_City) VALUES (?,?,?,?,?,?,?)"));
    std::map<QString, QString> names;
    for (const Node& node : Tree)
        names[QString::fromUtf8(node.code)] = QString::fromUtf8(node.name);
    for (const TenantSpec& t : tenants()) {
        const QString code = QString::fromUtf8(t.code);
        for (const Fee& f : t.fees) {
            // Ancillary costs in two items: heating and the rest.
            const Currency costs = Currency::fromDouble(f.costs);
            // Heating is 100 whenever costs exceed 100, else 0: costs 220 split into 100 and 120,
            // costs 150 into 100 and 50.
            const Currency heating = Currency::fromDouble(f.costs > 100 ? 100 : 0);
            fee.bind(1, code)
                .bind(2, stored::fromDate(Date::fromYmd(f.year, f.month, 1)))
                .bind(3, f.net)
                .bind(4, stored::fromCurrency(heating))
                .bind(5, stored::fromCurrency(costs - heating))
                .run();
        }
        const QString city = QString::fromUtf8(t.city);
        tenant.bind(1, code).bind(2, stored::fromDate(t.entry));
        if (t.exit)
            tenant.bind(3, stored::fromDate(*t.exit));
        else
            tenant.bindNull(3);
        // The name is the tenant's account name in Tree. "6300 Zug" splits into zip "6300" and
        // city "Zug", and section(…, 1) keeps any further words of the city.
        tenant.bind(4, names.at(code))
            .bind(5, QString::fromUtf8(t.street))
            .bind(6, city.section(QLatin1Char(' '), 0, 0))
            .bind(7, city.section(QLatin1Char(' '), 1))
            .run();
    }
    // Addresses of the two owners and three properties, keyed by their account codes in Tree.
    db.exec(QStringLiteral("INSERT INTO LiegAddress (A_Code, A_Name, A_Street, A_ZipCode, A_City) VALUES "
                           "('1910', 'Anna Gerber', 'Lindenweg 5', '6300', 'Zug'), "
                           "('1920', 'Meier Immobilien AG', 'Pilatusstrasse 20', '6003', 'Luzern'), "
                           "('1911', 'MFH Seestrasse 14', 'Seestrasse 14', '6300', 'Zug'), "
                           "('1912', 'EFH Bergweg 3', 'Bergweg 3', '6340', 'Baar'), "
                           "('1921', 'Geschäftshaus Bahnhofstrasse 8', 'Bahnhofstrasse 8', '6003', 'Luzern')"));
}

} // namespace

// Every year file gets the accounts so that the tree exists in each year. Each file commits on its
// own, so a later failure leaves earlier files written.
void DemoPropertyWriter::write(const QStringList& years, const QString& reportingFile)
{
    for (int i = 0; i < years.size(); ++i) {
        SqliteDb db(years[i]);
        SqliteTransaction transaction(db);
        const auto ids = writeAccounts(db);
        // Only the last file in `years` gets bookings, for the year in which its current business
        // year begins.
        if (i + 1 == years.size())
            writeBookings(db, ids,
                int(db.scalarInt(QStringLiteral("SELECT CAST(strftime('%Y', Beginn + 2415018.5) AS INTEGER) "
                                                "FROM BusinessYears WHERE ID = (SELECT BusinessYearID FROM Setup)"))));
        transaction.commit();
    }
    // Written after all year files, in a separate transaction; the file must already have the
    // property tables.
    SqliteDb db(reportingFile);
    SqliteTransaction transaction(db);
    writeModuleRows(db);
    transaction.commit();
}

} // namespace suite
