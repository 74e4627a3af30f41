#pragma once
// Regional settings as the system's text conversions read them. One current Locale per process,
// de-CH unless a program or test sets another; tests pin it with Locale::Scope.

#include <QString>

namespace value {

struct Locale {
    QString decimalSeparator = QStringLiteral(".");
    QString thousandSeparator = QStringLiteral("'");
    QString dateSeparator = QStringLiteral(".");
    QString timeSeparator = QStringLiteral(":");
    QString listSeparator = QStringLiteral(";");
    // Day, month and year order and widths of the short date, in the platform's pattern letters.
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy");
    QString longTimeFormat = QStringLiteral("HH:mm:ss");
    QString currencySymbol = QStringLiteral("Fr.");
    QString negativeSign = QStringLiteral("-");
    // The named format "Currency" of Format, in the format language: positive and negative section.
    QString currencyFormat = QStringLiteral("\"Fr. \"#,##0.00;\"Fr.-\"#,##0.00");

    static Locale deCH();
    // English (United States) style: decimal ".", grouping ",", date "M/d/yyyy"; for tests of other regions.
    static Locale enUS();
    // German (Germany) style: decimal ",", grouping ".".
    static Locale deDE();

    static const Locale& current();
    static void setCurrent(const Locale& locale);

    // Sets the current locale for its lifetime and restores the previous one.
    class Scope {
    public:
        explicit Scope(const Locale& locale);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Locale* m_previous;
    };
};

}  // namespace value
