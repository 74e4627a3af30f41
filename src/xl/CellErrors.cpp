/*
 * Maps error codes to formula literals and display texts through one table, and reads a literal at
 * the start of a text.
 */
#include "xl/CellErrors.h"

#include <array>

namespace xl {

namespace {

struct ErrorTexts {
    int code;
    const char* literal;
    const char* display;
};

constexpr std::array<ErrorTexts, 7> Errors {{
    {cellError::Div0, "#DIV/0!", "#DIV/0!"},
    {cellError::NA, "#N/A", "#NV"},
    {cellError::Name, "#NAME?", "#NAME?"},
    {cellError::Null, "#NULL!", "#NULL!"},
    {cellError::Num, "#NUM!", "#ZAHL!"},
    {cellError::Ref, "#REF!", "#BEZUG!"},
    {cellError::Value, "#VALUE!", "#WERT!"},
}};

const ErrorTexts& textsOf(int code)
{
    for (const ErrorTexts& e : Errors)
        if (e.code == code)
            return e;
    // An unknown code gets entry 1: errorLiteral(1234) gives "#N/A" and errorDisplayText(1234)
    // gives "#NV".
    return Errors[1];
}

}  // namespace

QString errorLiteral(int code)
{
    return QLatin1String(textsOf(code).literal);
}

QString errorDisplayText(int code)
{
    return QString::fromUtf8(textsOf(code).display);
}

int errorLiteralAt(QStringView text, int& length)
{
    // Literals are tried in table order. length is written only on a match, so a return of 0
    // leaves it as the caller set it.
    for (const ErrorTexts& e : Errors) {
        const QLatin1String literal(e.literal);
        if (text.startsWith(literal, Qt::CaseInsensitive)) {
            length = int(literal.size());
            return e.code;
        }
    }
    return 0;
}

}  // namespace xl
