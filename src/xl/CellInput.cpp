#include "xl/CellInput.h"

#include "value/Conversions.h"

#include <string_view>

namespace xl {

namespace {

// Whether the text begins with the first three letters of a month's name (case ignored).
bool beginsWithMonth(QStringView text)
{
    static constexpr std::u16string_view months[] = {u"jan", u"feb", u"mär", u"mar", u"mrz", u"apr", u"mai",
        u"may", u"jun", u"jul", u"aug", u"sep", u"okt", u"oct", u"nov", u"dez", u"dec"};
    if (text.size() < 3)
        return false;
    const char16_t start[] = {char16_t(QChar::toLower(text[0].unicode())), char16_t(QChar::toLower(text[1].unicode())),
        char16_t(QChar::toLower(text[2].unicode()))};
    const std::u16string_view begin(start, 3);
    for (const std::u16string_view month : months)
        if (begin == month)
            return true;
    return false;
}

}  // namespace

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
    const auto foreignForm = [&t] { return t.contains('&') || t.contains('d') || t.contains('D'); };
    if ((currency || !first.isLetter()) && !foreignForm()) {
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
        if (!beginsWithMonth(t))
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
