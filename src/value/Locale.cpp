/*
 * Keeps the process's current Locale behind a pointer to a function-local default and builds the
 * regional presets by overriding fields of the de-CH defaults. Scope saves a heap copy of the
 * current settings before replacing them and copies it back at its end.
 */
#include "value/Locale.h"

namespace value {

namespace {
Locale*& currentSlot()
{
    static Locale defaultLocale;
    static Locale* slot = &defaultLocale;
    return slot;
}
}  // namespace

Locale Locale::deCH() { return Locale{}; }

Locale Locale::enUS()
{
    Locale l;
    l.decimalSeparator = QStringLiteral(".");
    l.thousandSeparator = QStringLiteral(",");
    l.dateSeparator = QStringLiteral("/");
    l.listSeparator = QStringLiteral(",");
    l.shortDateFormat = QStringLiteral("M/d/yyyy");
    l.longTimeFormat = QStringLiteral("h:mm:ss AP");
    l.currencySymbol = QStringLiteral("$");
    l.currencyFormat = QStringLiteral("\"$\"#,##0.00;(\"$\"#,##0.00)");
    return l;
}

Locale Locale::deDE()
{
    Locale l;
    l.decimalSeparator = QStringLiteral(",");
    l.thousandSeparator = QStringLiteral(".");
    l.currencySymbol = QStringLiteral("€");
    l.currencyFormat = QStringLiteral("#,##0.00 \"€\";-#,##0.00 \"€\"");
    return l;
}

const Locale& Locale::current() { return *currentSlot(); }

// Copies into the object the slot points at, so a reference taken earlier from current() shows the
// new settings.
void Locale::setCurrent(const Locale& locale) { *currentSlot() = locale; }

Locale::Scope::Scope(const Locale& locale) : m_previous(new Locale(current()))
{
    setCurrent(locale);
}

Locale::Scope::~Scope()
{
    setCurrent(*m_previous);
    delete m_previous;
}

}  // namespace value
