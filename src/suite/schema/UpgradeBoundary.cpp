/*
 * Settles the two upgrade days of one module file inside its upgrade. It takes the rows still
 * marked as imported before the upgrade (SentAmount Null) and any last day an earlier version
 * kept, and finds the latest day within the limit. It stores that day and the upgrade day in Setup
 * and builds the tail of the upgrade's log line. The constructor only picks the table, the day
 * expression and the version thresholds for ESR records or pain.001 payments.
 */
#include "suite/schema/UpgradeBoundary.h"

#include "suite/schema/ModuleSchema.h"
#include "suite/schema/UpgradeDays.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "ui/CountText.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace suite {

// For ESR records a payment's day is its book date, else its payment date, and no day after the
// upgrade counts. pain.001 payments may lie up to PaymentDaysAhead days ahead.
UpgradeBoundary::UpgradeBoundary(bool reporting)
    : m_table(reporting ? "BesrData" : "ImportData")
    , m_day(reporting ? "COALESCE(BookDate, PaymentDate)" : "BookDate")
    , m_sentSince(reporting ? 2 : 3)
    , m_boundarySince(reporting ? 4 : 5)
    , m_daysAhead(reporting ? 0 : PaymentDaysAhead)
{
}

QString UpgradeBoundary::settle(SqliteDb& db, int found, const QDate& today) const
{
    const QString table = QString::fromLatin1(m_table);
    // The cast truncates a fractional stored day, so days are compared with the limit and listed
    // as whole numbers.
    const QString day = QStringLiteral("CAST(%1 AS INTEGER)").arg(QString::fromLatin1(m_day));
    const auto upgradedOn = std::int64_t(stored::fromDate(value::Date::fromQDate(today)));
    // Example: an upgrade on day 45000 gives a limit of 45090 for pain.001 and 45000 for ESR.
    const std::int64_t limit = upgradedOn + m_daysAhead;
    const std::int64_t marked
        = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SentAmount IS NULL").arg(table));
    // The last day an earlier version kept, worked out from rows that may be gone since.
    const std::optional<double> kept = found >= m_boundarySince ? ModuleSchema::upgradedUntil(db) : std::nullopt;

    QStringList leftOut;
    SqliteStatement beyond = db.prepare(
        QStringLiteral("SELECT ID, %1 FROM %2 WHERE SentAmount IS NULL AND %1 > ?1 ORDER BY 2, 1").arg(day, table));
    beyond.bind(1, limit);
    while (beyond.step())
        leftOut << QStringLiteral("Zahlung %1 vom %2").arg(beyond.int64(0)).arg(UpgradeDays::text(beyond.int64(1)));
    beyond.reset();
    std::optional<std::int64_t> last;
    SqliteStatement latest
        = db.prepare(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE SentAmount IS NULL AND %1 <= ?1").arg(day, table));
    latest.bind(1, limit);
    if (latest.step() && !latest.isNull(0))
        last = latest.int64(0);
    latest.reset();
    // A kept day beyond the limit is named as left out. Otherwise it joins the rows' latest day,
    // and the later of the two wins.
    if (kept && std::int64_t(*kept) > limit)
        leftOut << QStringLiteral("der früher bestimmte letzte Tag %1").arg(UpgradeDays::text(std::int64_t(*kept)));
    else if (kept)
        last = std::max(last.value_or(std::int64_t(*kept)), std::int64_t(*kept));

    // Both days are stored only when some row is still marked or an earlier version kept a day.
    // Otherwise both are set to Null.
    const bool holdsPayments = marked > 0 || kept.has_value();
    // Without any day that counts, the day of the upgrade.
    const std::int64_t until = last.value_or(upgradedOn);
    SqliteStatement store = db.prepare(QStringLiteral("UPDATE Setup SET UpgradedUntil = ?1, UpgradedOn = ?2"));
    if (holdsPayments)
        store.bind(1, double(until)).bind(2, double(upgradedOn));
    else
        store.bindNull(1).bindNull(2);
    store.run();

    const QString dayOfUpgrade
        = QStringLiteral(": es gilt der Tag der Umstellung, der %1").arg(UpgradeDays::text(upgradedOn));
    QString text;
    // When upgrading from before the version with the Sent* values, the line counts the rows as
    // marked now. From a later version, none are newly marked, and the line describes those marked
    // before.
    if (found < m_sentSince)
        text = QStringLiteral("; %1 %2 als vor der Umstellung eingelesen markiert%3.")
                   .arg(ui::CountText(marked, QStringLiteral("Zahlung"), QStringLiteral("Zahlungen")),
                       marked == 1 ? QStringLiteral("ist") : QStringLiteral("sind"),
                       !holdsPayments ? QString()
                           : last     ? QStringLiteral(", die letzte vom ") + UpgradeDays::text(*last)
                                      : QStringLiteral("; keine trägt einen Tag") + dayOfUpgrade);
    else if (!holdsPayments)
        text = QStringLiteral(".");
    else
        text = QStringLiteral("; keine Zahlung wurde neu als vor der Umstellung eingelesen markiert, %1.")
                   .arg(last ? QStringLiteral("die früher markierten reichen bis zum ") + UpgradeDays::text(*last)
                             : (marked == 0 ? QStringLiteral("die früher markierten stehen nicht mehr in der Liste")
                                            : QStringLiteral("die früher markierten tragen keinen Tag"))
                               + dayOfUpgrade);
    if (!leftOut.isEmpty())
        text += QStringLiteral(" Nicht gezählt, weil %1 dem Tag der Umstellung (%2): %3.")
                    .arg(m_daysAhead == 0 ? QStringLiteral("nach")
                                          : QStringLiteral("mehr als %1 Tage nach").arg(m_daysAhead),
                        UpgradeDays::text(upgradedOn), leftOut.join(QStringLiteral(", ")));
    return text;
}

} // namespace suite
