/*
 * Validates and normalises the texts of number and amount boxes, warning through a message box
 * with a retry line appended. The checks test IsNumeric first and only then convert. This way a
 * text that is no number and one out of range get separate messages, and both return the previous
 * value's text with error set.
 */
#include "foundation/InputChecks.h"

#include "foundation/TextFunctions.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Format.h"

namespace foundation {

namespace {

const QString RetryLine = QStringLiteral("\r\nBitte nochmals eingeben!");

void warn(const QString& text, const QString& title)
{
    ui::MsgBox(text + RetryLine, ui::style::OKOnly | ui::style::Exclamation, title);
}

}  // namespace

QString NumberCheck(const QString& value, std::int32_t oldValue, bool& error)
{
    // The flag is cleared first, so it never keeps a result from an earlier check.
    error = false;
    const value::Variant text(value);
    if (!value::IsNumeric(text)) {
        warn(QStringLiteral("Kann die Zahl nicht erkennen!"), QStringLiteral("Zahl"));
        error = true;
        return QString::number(oldValue);
    }
    try {
        // Conversion normalises the text, so "007" comes back as "7". CLng raises for a number
        // outside 32 bits, which the catch below handles.
        return QString::number(value::CLng(text));
    } catch (const value::Error&) {
        warn(QStringLiteral("Ungültige Zahl!"), QStringLiteral("Zahl"));
        error = true;
        return QString::number(oldValue);
    }
}

bool TextLengthCheck(const QString& text, int maximum, const QString& field)
{
    if (text.size() <= maximum)
        return true;
    warn(QStringLiteral("%1: der Text hat %2 Zeichen, erlaubt sind %3: '%4'.")
             .arg(field)
             .arg(value::GroupedNumber(text.size()))
             .arg(maximum)
             .arg(StrShorten(text, 40)),
        QStringLiteral("Text"));
    return false;
}

QString AmountCheck(const value::Variant& value, value::Currency oldAmount, bool& error)
{
    error = false;
    // A value that is absent or Null gives "" without converting. Otherwise the text is trimmed
    // before every check, so a blank text is also "".
    const QString text = value.hasValue() ? Trim(value::CStr(value)) : QString();
    if (text.isEmpty())
        return {};
    const auto refuse = [&](const QString& message) {
        warn(message, QStringLiteral("Betrag"));
        error = true;
        // A zero old amount restores an empty box, matching how a zero amount is shown at the end.
        return oldAmount.isZero() ? QString() : AmountText(oldAmount);
    };
    if (!value::IsNumeric(value::Variant(text)))
        return refuse(QStringLiteral("Kann den Betrag nicht erkennen!"));
    value::Currency amount;
    try {
        amount = value::CCur(value::Variant(text));
    } catch (const value::Error&) {
        return refuse(QStringLiteral("Ungültiger Betrag!"));
    }
    return amount.isZero() ? QString() : AmountText(amount);
}

value::Currency AmountValue(const QString& text)
{
    if (Trim(text).isEmpty())
        return {};
    return value::CCur(value::Variant(text));
}

QString AmountText(value::Currency amount)
{
    return StrAmount(amount);
}

int NumericKeyFilter(int keyCode)
{
    // Enter is swallowed. Other control keys below 32, such as backspace (8), pass unchanged.
    if (keyCode == 13)
        return 0;
    if (keyCode < 32)
        return keyCode;
    if (keyCode == u'.' || keyCode == u'\'' || keyCode == u'-' || keyCode == u'+' ||
        (keyCode >= u'0' && keyCode <= u'9'))
        return keyCode;
    ui::Beep();
    return 0;
}

}  // namespace foundation
