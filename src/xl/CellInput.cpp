#include "xl/CellInput.h"

#include "value/Conversions.h"

namespace xl {

std::optional<TypedNumber> readTypedNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QChar first = t[0];
    // Only texts that may be numbers or dates are tried; the parsers are not cheap.
    const bool currency = t.startsWith(value::Locale::current().currencySymbol);
    if (!first.isDigit() && first != '-' && first != '+' && first != '(' && first != '.' && !currency
        && !first.isLetter())
        return std::nullopt;
    // A text that begins with a letter is a number only behind the currency symbol ("Fr. 12").
    const bool foreignForm = t.contains('&') || t.contains('d') || t.contains('D');
    if (!foreignForm && (currency || !first.isLetter())) {
        if (t.endsWith('%')) {
            if (const auto n = value::parseNumber(t.chopped(1))) {
                const bool decimals = t.contains(value::Locale::current().decimalSeparator);
                return TypedNumber {*n / 100.0, decimals ? QStringLiteral("0.00%") : QStringLiteral("0%")};
            }
        } else if (const auto n = value::parseNumber(t)) {
            return TypedNumber {*n, {}};
        }
    }
    if (first.isLetter()) {
        // A date that begins with a letter begins with a month ("Mai 2024"): a cheap test first.
        static const QStringList months = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mär"),
            QStringLiteral("mar"), QStringLiteral("mrz"), QStringLiteral("apr"), QStringLiteral("mai"),
            QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
            QStringLiteral("sep"), QStringLiteral("okt"), QStringLiteral("oct"), QStringLiteral("nov"),
            QStringLiteral("dez"), QStringLiteral("dec")};
        if (t.size() < 3 || !months.contains(t.left(3).toLower()))
            return std::nullopt;
    }
    if (const auto d = value::parseDate(t)) {
        const bool hasDate = d->serial() >= 1 || d->serial() < 0;
        const bool hasTime = d->hasTime();
        QString format = QStringLiteral("dd.mm.yyyy");
        if (!hasDate)
            format = QStringLiteral("hh:mm");
        else if (hasTime)
            format = QStringLiteral("dd.mm.yyyy hh:mm");
        return TypedNumber {*d, format};
    }
    return std::nullopt;
}

}  // namespace xl
