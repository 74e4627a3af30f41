/*
 * Writes one business-year file in a single pass. The constructor creates the file and its tables,
 * opens one transaction that stays open throughout, and prepares the entry and movement inserts.
 * Calls must come in the order writeMasterData, then add for each booking, then finish.
 * writeAccounts seeds m_balances with the opening balances, and add would lose its totals to that
 * seeding if it ran first. add keeps running leaf balances and the date range of each definitive
 * number. finish rolls the balances up the tree, writes the definitive journals, releases the
 * statements, commits and closes the database.
 */
#include "suite/demo/DemoYearWriter.h"

#include "suite/demo/DemoChart.h"
#include "suite/demo/DemoRates.h"
#include "suite/schema/FinanceFileBuilder.h"
#include "suite/schema/FinanceSchema.h"
#include "suite/store/StoredValues.h"

namespace suite {

namespace {

using value::Currency;
using value::Date;

// A serial of 0.0 means no date and is stored as NULL; this is used for valuta and changedAt.
void bindDateOrNull(SqliteStatement& s, int index, Date d)
{
    if (d.serial() == 0.0)
        s.bindNull(index);
    else
        s.bind(index, stored::fromDate(d));
}

} // namespace

// yearIndex must lie within years; the chosen year is copied into m_year.
DemoYearWriter::DemoYearWriter(const QString& path, const DemoChart& chart, const QList<DemoYear>& years, int yearIndex)
    : m_chart(chart)
    , m_years(years)
    , m_year(years[yearIndex])
{
    m_db = std::make_unique<SqliteDb>(path, SqliteDb::Mode::Create);
    // Turns off SQLite's sync-to-disk waits for speed, at the cost of durability if the machine
    // fails mid-write.
    m_db->exec(QStringLiteral("PRAGMA synchronous = OFF"));
    FinanceSchema::createTables(*m_db);
    // The transaction opens only after the tables exist and stays open until finish commits it.
    m_transaction.emplace(*m_db);
    // The 14 placeholders follow the column list in order; add binds them by these positions.
    m_insertEntry.emplace(m_db->prepare(QStringLiteral(
        "INSERT INTO BookEntries (Date, DocumentID, JournalID, Reference, Valuta, Kind, Tag, Tags, Definitive, "
        "DefinitiveJournal, CreatedBy, CreatedAt, ChangedBy, ChangedAt) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")));
    m_insertMovement.emplace(m_db->prepare(
        QStringLiteral("INSERT INTO Movements (EntryID, AccountID, BalancingAccountID, Amount, FCAmount, Text, TaxID) "
                       "VALUES (?,?,?,?,?,?,?)")));
}

// Releases both statements before the transaction; after finish these are already empty and
// resetting them does nothing.
DemoYearWriter::~DemoYearWriter()
{
    m_insertEntry.reset();
    m_insertMovement.reset();
    m_transaction.reset();
}

void DemoYearWriter::writeMasterData(const std::map<int, DemoBalance>& opening)
{
    SqliteDb& db = *m_db;
    // The Setup row names this file's own year ID and the schema version.
    db.prepare(QStringLiteral("INSERT INTO Setup (ID, BusinessYearID, SchemaVersion) VALUES (1, ?, ?)"))
        .bind(1, m_year.id)
        .bind(2, FinanceSchema::Version)
        .run();
    db.exec(QStringLiteral("INSERT INTO Client (ID, Name, Street, ZipCode, City) VALUES "
                           "(1, 'Alpenblick Treuhand AG', 'Bahnhofstrasse 12', '8400', 'Winterthur')"));
    // Every year of the list goes into every file, so each file knows all years.
    for (const DemoYear& y : m_years) {
        db.prepare(QStringLiteral("INSERT INTO BusinessYears (ID, Beginn, Ende, dbname, State) VALUES (?,?,?,?,?)"))
            .bind(1, y.id)
            .bind(2, stored::fromDate(Date::fromYmd(y.year, 1, 1)))
            .bind(3, stored::fromDate(Date::fromYmd(y.year, 12, 31)))
            .bind(4, y.baseName)
            .bind(5, y.state)
            .run();
    }
    // The doubled apostrophe escapes the quote inside the SQL string. Journal IDs 1 to 4 leave 5
    // for DemoTreeData.
    db.exec(QStringLiteral(
        "INSERT INTO Users (ID, Name, FullName) VALUES (1, 'Anna Keller', 'Anna Keller'), "
        "(2, 'Luca D''Angelo', 'Luca D''Angelo');"
        "INSERT INTO Journals (ID, Code, Name) VALUES (1, 1, 'Hauptjournal'), (2, 2, 'Bank'), (3, 3, 'Lohn'), "
        "(4, 9999999, 'Abschluss');"));
    FinanceFileBuilder::writePeriods(db, m_year.year);
    // The tax codes are linked to VAT owed (2200) and input tax (1170).
    FinanceFileBuilder::writeTaxes(db, m_chart.id(QStringLiteral("2200")), m_chart.id(QStringLiteral("1170")));

    const int lost = m_chart.id(QStringLiteral("6942"));
    const int gain = m_chart.id(QStringLiteral("6952"));
    // Both currencies share unit 1, rounding 0.01 and the same exchange loss and gain accounts.
    auto currency = db.prepare(
        QStringLiteral("INSERT INTO ForeinCurrencies (ID, Code, Description, Unit, Round, AccountExchangeLostID, "
                       "AccountExchangeGainID) VALUES (?,?,?,1,0.01,?,?)"));
    currency.bind(1, 1)
        .bind(2, QStringLiteral("EUR"))
        .bind(3, QStringLiteral("Euro"))
        .bind(4, lost)
        .bind(5, gain)
        .run();
    currency.bind(1, 2)
        .bind(2, QStringLiteral("USD"))
        .bind(3, QStringLiteral("US-Dollar"))
        .bind(4, lost)
        .bind(5, gain)
        .run();
    auto rate = db.prepare(QStringLiteral(
        "INSERT INTO ForeinCurrencyHistories (ForeinCurrencyID, RateCode, RateDate, Rate) VALUES (?,?,?,?)"));
    // Writes 24 rows, two currencies by twelve months, each dated the first of its month. The rate
    // code takes the form year-month with a two-digit month, for example 2026-03.
    for (int id = 1; id <= 2; ++id) {
        for (int month = 1; month <= 12; ++month) {
            rate.bind(1, id)
                .bind(2, QStringLiteral("%1-%2").arg(m_year.year).arg(month, 2, 10, QLatin1Char('0')))
                .bind(3, stored::fromDate(Date::fromYmd(m_year.year, month, 1)))
                .bind(4, demoRate(id, m_year.year, month))
                .run();
        }
    }
    // Accounts follow the master data, and the clipboard is filled only in the last year and only
    // when there is more than one year.
    writeAccounts(opening);
    if (m_year.id == m_years.last().id && m_years.size() > 1)
        writeClipboard();
}

// Three clipboard rows fall on 28 to 30 December. The debit codes are looked up in the chart,
// while the credit side already holds account IDs.
void DemoYearWriter::writeClipboard()
{
    const int bank = m_chart.id(QStringLiteral("1020"));
    const int cash = m_chart.id(QStringLiteral("1000"));
    auto insert = m_db->prepare(QStringLiteral(
        "INSERT INTO ClipboardEntries (EntryDate, DebitAccountID, CreditAccountID, EntryAmount, EntryText) "
        "VALUES (?,?,?,?,?)"));
    const struct {
        int day;
        const char* debit;
        int credit;
        const char* amount;
        const char* text;
    } entries[] = {{28, "6500", cash, "38.50", "Barkauf Druckerpatronen"},
        {29, "6900", bank, "12.00", "Bankspesen Dezember"}, {30, "6510", bank, "89.90", "Internet Dezember"}};
    for (const auto& e : entries) {
        insert.bind(1, stored::fromDate(Date::fromYmd(m_year.year, 12, e.day)))
            .bind(2, m_chart.id(QString::fromLatin1(e.debit)))
            .bind(3, e.credit)
            .bind(4, stored::fromCurrency(Currency::fromInvariantString(QString::fromLatin1(e.amount))))
            .bind(5, QString::fromUtf8(e.text))
            .run();
    }
}

void DemoYearWriter::writeAccounts(const std::map<int, DemoBalance>& opening)
{
    const bool firstYear = m_year.id == m_years.first().id;
    QList<AccountRecord> accounts;
    for (AccountRecord a : m_chart.accounts()) {
        // In later years, accounts deleted on closing are left out; in the first year, accounts
        // that open only later are left out.
        if ((a.deleteOnCloture && !firstYear) || (firstYear && m_chart.opensLater(a.id)))
            continue;
        const auto it = opening.find(a.id);
        // An account with no opening entry starts from a default DemoBalance.
        const DemoBalance start = it == opening.end() ? DemoBalance() : it->second;
        a.opening = start.amount;
        a.openingFC = start.foreign;
        accounts.append(a);
        // Only leaf accounts enter m_balances; sum accounts get their totals in writeBalances.
        if (!a.isSum)
            m_balances[a.id] = start;
    }
    FinanceFileBuilder::writeAccounts(*m_db, accounts);
}

void DemoYearWriter::add(const DemoBooking& b)
{
    SqliteStatement& e = *m_insertEntry;
    e.bind(1, stored::fromDate(b.date)).bind(2, b.documentId).bind(3, b.journalId);
    e.bindTextOrNull(4, b.reference);
    bindDateOrNull(e, 5, b.valuta);
    e.bind(6, b.kind).bindTextOrNull(7, b.tag).bindTextOrNull(8, b.tags);
    // The same definitive number goes into both Definitive and DefinitiveJournal.
    e.bindIdOrNull(9, b.definitive);
    e.bindIdOrNull(10, b.definitive);
    e.bind(11, b.createdBy).bind(12, stored::fromDate(b.createdAt)).bindTextOrNull(13, b.changedBy);
    bindDateOrNull(e, 14, b.changedAt);
    e.run();
    // The new entry's row ID must be read right after its insert and before any movement insert,
    // because it becomes the movements' EntryID.
    const std::int64_t entryId = m_db->lastInsertId();
    SqliteStatement& m = *m_insertMovement;
    for (const MovementData& move : b.movements) {
        m.bind(1, entryId).bind(2, move.accountId);
        m.bindIdOrNull(3, move.balancingId);
        m.bind(4, stored::fromCurrency(move.amount)).bind(5, stored::fromCurrency(move.fcAmount));
        m.bindTextOrNull(6, move.text);
        m.bindIdOrNull(7, move.taxId);
        m.run();
        // operator[] creates a zero entry for any account not seeded by writeAccounts.
        DemoBalance& balance = m_balances[move.accountId];
        balance.amount += move.amount;
        balance.foreign += move.fcAmount;
    }
    // The first booking with a number sets both ends of the range to its date; later ones widen it
    // to the earliest and latest date.
    if (b.definitive) {
        auto [it, added] = m_definitive.try_emplace(b.definitive, b.date, b.date);
        if (!added) {
            it->second.first = std::min(it->second.first, b.date);
            it->second.second = std::max(it->second.second, b.date);
        }
    }
    ++m_bookings;
    m_movements += qint64(b.movements.size());
}

void DemoYearWriter::finish()
{
    // The balances are written while the transaction is still open, so the commit below includes
    // them.
    writeBalances();
    auto insert = m_db->prepare(
        QStringLiteral("INSERT INTO DefinitiveJournals (ID, DateFrom, DateTo, Created, CreatedBy) VALUES (?,?,?,?,?)"));
    for (const auto& [number, range] : m_definitive) {
        insert.bind(1, number)
            .bind(2, stored::fromDate(range.first))
            .bind(3, stored::fromDate(range.second))
            .bind(4, stored::fromDate(Date(range.second.serial() + 10.5)))
            .bind(5, QStringLiteral("Anna Keller"))
            .run();
    }
    // Statements are released before the commit, then the transaction and the database. add must
    // not be called after this.
    m_insertEntry.reset();
    m_insertMovement.reset();
    m_transaction->commit();
    m_transaction.reset();
    m_db.reset();
}

// Each leaf balance is added to itself and to every ancestor, following masterId when set and
// parentId otherwise, until the ID is 0. For example, 100 on a leaf under P under Q adds 100 to
// the leaf, to P and to Q.
void DemoYearWriter::writeBalances()
{
    // Sum and collective accounts carry the balance of their subtree.
    std::map<int, Currency> totals;
    std::map<int, const AccountRecord*> byId;
    for (const AccountRecord& a : m_chart.accounts())
        byId[a.id] = &a;
    for (const auto& [id, balance] : m_balances) {
        totals[id] += balance.amount;
        const AccountRecord* a = byId[id];
        int up = a->masterId ? a->masterId : a->parentId;
        while (up) {
            totals[up] += balance.amount;
            const AccountRecord* parent = byId[up];
            up = parent->masterId ? parent->masterId : parent->parentId;
        }
    }
    auto update = m_db->prepare(QStringLiteral("UPDATE Accounts SET Balance = ?, FCBalance = ? WHERE ID = ?"));
    // Only accounts that appear in totals are updated. FCBalance comes from the leaf entry, so sum
    // accounts, which are not in m_balances, get an empty foreign balance.
    for (const auto& [id, total] : totals) {
        const auto leaf = m_balances.find(id);
        const Currency foreign = leaf == m_balances.end() ? Currency() : leaf->second.foreign;
        update.bind(1, stored::fromCurrency(total)).bind(2, stored::fromCurrency(foreign)).bind(3, id).run();
    }
}

} // namespace suite
