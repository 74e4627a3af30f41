/*
 * Appends generated rows to the Entry table of a time-and-fee database, all in one transaction.
 * For each demo year it draws `perYear` rows from a fixed-seed DemoRandom and dates them evenly
 * across the year. Fee rows get quarter-hour times priced at the person's rate; expense rows get a
 * drawn amount. Pro-forma rows carry their amount in Charges1 and VAT1 instead of the booked
 * columns. The person, project and charge-type IDs it draws point at rows that DemoModuleWriter's
 * fixed SQL writes before calling this.
 */
#include "suite/demo/DemoEntryWriter.h"

#include "suite/demo/DemoDataGenerator.h"
#include "suite/demo/DemoRandom.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteStatement.h"
#include "suite/store/SqliteTransaction.h"
#include "value/Date.h"

#include <array>
#include <cmath>

namespace suite {

namespace {

constexpr std::array<const char*, 8> FeeTexts {"Buchhaltung", "Lohnabrechnungen", "Steuererklärung",
    "Besprechung", "Jahresabschluss", "Telefonberatung", "Mehrwertsteuerabrechnung", "Korrespondenz"};
constexpr std::array<const char*, 4> ExpenseTexts {"Porti", "Kopien", "Fahrt zum Kunden", "Gebühren"};
// The rates of the demo's persons 1 to 3.
constexpr std::array<int, 3> PersonRates {180, 150, 120};
// Matches the five Project rows of the module's fixed rows; projects are drawn from 1 to this
// count.
constexpr int ProjectCount = 5;

double rounded5(double amount)
{
    // Rounds to 0.05: for example 970.2 / 20 gives 48.51 → 48.5.
    return std::round(amount * 20.0) / 20.0;
}

} // namespace

void DemoEntryWriter::write(const QString& reportingFile, int perYear)
{
    // With zero or a negative count the database is not even opened.
    if (perYear <= 0)
        return;
    SqliteDb db(reportingFile);
    SqliteTransaction transaction(db);
    SqliteStatement insert = db.prepare(QStringLiteral(
        "INSERT INTO Entry (ID, BookDate, RecTypeText, PersonID, ProjectID, Text, TimeFrom, TimeTo, TimeBreak, "
        "Charges, Expenses, Billed, VAT, Charges1, VAT1, TypeCharges, TypeExpenses, ChargesType) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // New IDs continue after the highest existing one, so the fixed entries keep theirs; an empty
    // table starts at 1.
    std::int64_t id = db.scalarInt(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM Entry"));
    // Every row depends on the order of the draws below, so adding or moving a draw changes all
    // later rows.
    DemoRandom random(0x54494D45464545ull);
    // Fees by the hour are work time (A); expenses are entered as charges (G).
    const QString fee = QStringLiteral("A Arbeitszeit");
    const QString expense = QStringLiteral("G Gebühren");
    for (int i = 0; i < DemoDataGenerator::YearCount; ++i) {
        const int year = DemoDataGenerator::FirstYear + i;
        const std::int64_t first = std::int64_t(value::Date::fromYmd(year, 1, 1).serial());
        // Days in the year, 365 for both demo years.
        const std::int64_t days = std::int64_t(value::Date::fromYmd(year + 1, 1, 1).serial()) - first;
        for (int n = 0; n < perYear; ++n) {
            insert.reset();
            const int person = random.between(1, 3);
            const bool isFee = random.chance(85);
            const bool proforma = random.chance(3);
            insert.bind(1, ++id);
            // The product is taken before the integer division, so row n falls on day
            // n·days/perYear: with 600 rows, row 599 gets 599·365/600 = 364, the last day.
            insert.bind(2, double(first + n * days / perYear));
            insert.bind(3, isFee ? fee : expense);
            insert.bind(4, person);
            insert.bind(5, random.between(1, ProjectCount));
            double amount = 0;
            if (isFee) {
                insert.bind(6, QString::fromUtf8(FeeTexts[random.between(0, int(FeeTexts.size()) - 1)]));
                // 28 to 64 quarter hours is 7:00 to 16:00; a day has 96, so 32 gives 32/96 = 8:00.
                const int from = random.between(28, 64); // quarter hours of the day
                const int length = random.between(1, 24);
                insert.bind(7, from / 96.0).bind(8, (from + length) / 96.0).bind(9, 0.0);
                // For example 6 quarter hours by person 2 give 1.5 × 150 = 225.
                amount = rounded5(length / 4.0 * PersonRates[person - 1]);
            } else {
                insert.bind(6, QString::fromUtf8(ExpenseTexts[random.between(0, int(ExpenseTexts.size()) - 1)]));
                insert.bindNull(7).bindNull(8).bindNull(9);
                amount = random.amount(5, 200).toDouble();
            }
            // 630 × 0.077 = 48.51, rounded to 48.5, the VAT of the fixed first entry.
            const double vat = rounded5(amount * 0.077);
            // A pro-forma row books nothing: its amount and VAT go only into Charges1 and VAT1,
            // and it is never billed.
            insert.bind(10, isFee && !proforma ? amount : 0.0);
            insert.bind(11, !isFee && !proforma ? amount : 0.0);
            insert.bind(12, !proforma && random.chance(40) ? amount : 0.0);
            insert.bind(13, proforma ? 0.0 : vat);
            insert.bind(14, proforma ? amount : 0.0);
            insert.bind(15, proforma ? vat : 0.0);
            // Types 1 and 2 are the two TypeCharges and the two TypeExpenses rows of the fixed
            // data.
            if (isFee)
                insert.bind(16, random.between(1, 2)).bindNull(17);
            else
                insert.bindNull(16).bind(17, random.between(1, 2));
            insert.bind(18, proforma ? -1 : 0);
            insert.run();
        }
    }
    transaction.commit();
}

} // namespace suite
