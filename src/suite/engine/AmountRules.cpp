/*
 * Checks amounts before they are booked and builds the German refusal texts. amountProblem tests
 * one amount, and openSumProblem adds the open amounts of a statement one by one with checkedSum.
 */
#include "suite/engine/AmountRules.h"

#include "suite/store/SqliteStatement.h"
#include "suite/store/StoredValues.h"

namespace suite {

QString amountProblem(const QString& field, value::Currency amount, bool positive)
{
    const QString text = amount.toInvariantString();
    // A remainder modulo 100 in the unit count means a fraction of a Rappen; this is checked
    // before the sign, so that text wins.
    if (amount.units() % 100 != 0)
        return QStringLiteral("%1: der Betrag %2 hat mehr als zwei Dezimalstellen.").arg(field, text);
    if (positive && amount <= value::Currency())
        return QStringLiteral("%1: der Betrag %2 muss grösser als null sein.").arg(field, text);
    return QString();
}

std::optional<value::Currency> checkedSum(value::Currency sum, value::Currency amount)
{
    std::int64_t units = 0;
    if (__builtin_add_overflow(sum.units(), amount.units(), &units))
        return std::nullopt;
    return value::Currency::fromUnits(units);
}

QString sumOverflowProblem(qint64 count)
{
    return QStringLiteral("Die Summe der %1 offenen Beträge ist grösser, als die Buchhaltung fassen kann (Überlauf).")
        .arg(count);
}

QString openSumProblem(const QString& field, value::Currency amount, SqliteStatement& openAmounts)
{
    std::optional<value::Currency> sum = amount;
    qint64 count = 1;
    // Stops at the first overflow, so count includes the given amount and the row that overflowed:
    // an overflow at the second row gives 3.
    while (sum && openAmounts.step()) {
        sum = checkedSum(*sum, stored::currencyAt(openAmounts, 0));
        ++count;
    }
    if (sum)
        return QString();
    return QStringLiteral("%1: der Betrag %2 ist zu gross. ").arg(field, amount.toInvariantString())
        + sumOverflowProblem(count);
}

} // namespace suite
