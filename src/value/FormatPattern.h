#pragma once
// A format pattern parsed into its sections and, in each, the tokens the number and date renderers
// walk. Commas are resolved here: grouping sets FormatSection::grouping, a comma after the digits
// scales by 1000, any other comma is a literal.

#include "value/Format.h"

#include <optional>
#include <vector>

namespace value {

struct FormatToken {
    enum class Kind : unsigned char {
        Literal,        // text shown as it stands
        Digit,          // a digit placeholder: text "0", "#" or "?"
        DecimalPoint,   // the locale's decimal mark
        Percent,        // "%", the value scaled by 100
        Exponent,       // "E+", "E-", "e+", "e-" as written
        Text,           // "@": the text value
        General,        // "General" inside a section: the general number text
        Day,            // count 1 to 4: d dd ddd dddd
        Month,          // count 1 to 5: m mm mmm mmmm mmmmm
        Year,           // count 2 (yy) or 4 (yyyy)
        Hour,           // count 1 or 2
        Minute,         // count 1 or 2
        Second,         // count 1 or 2
        ElapsedHour,    // [h], [hh]: whole hours since the zero serial (1.5 shows 36)
        ElapsedMinute,  // [m], [mm]: whole minutes since the zero serial
        ElapsedSecond,  // [s], [ss]: whole seconds since the zero serial
        AmPm,           // text "AM/PM", "am/pm", "A/P", "a/p" or "AMPM" as written
        DateSeparator,  // "/" in a date section
        TimeSeparator,  // ":" in a date section
    };
    Kind kind;
    QString text;
    int count = 0;
};

// A spreadsheet condition such as [>=100] or [<>0].
struct FormatCondition {
    enum class Op : unsigned char { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };
    Op op;
    double bound;
    bool holds(double x) const;
};

struct FormatSection {
    enum class Kind : unsigned char {
        Empty,   // nothing written between the semicolons (colour brackets alone count as nothing)
        Number,  // digit placeholders, or literals only
        Date,    // date or time tokens
    };
    Kind kind = Kind::Empty;
    std::vector<FormatToken> tokens;
    std::optional<FormatCondition> condition;
    bool grouping = false;   // a comma between integer digits
    int scale = 0;           // power of ten applied before display: +2 per "%", -3 per scaling comma
    bool twelveHour = false; // an AM/PM token is present
    bool hasText = false;    // an "@" is present
};

class FormatPattern {
public:
    FormatPattern(const QString& pattern, FormatDialect dialect);

    const std::vector<FormatSection>& sections() const { return m_sections; }

    struct Choice {
        const FormatSection* section = nullptr;  // nullptr: no section applies
        bool showSign = false;                   // a negative value writes its minus sign
    };
    // The section that shows a number, or no section when the pattern has no number sections
    // (the general text applies). An empty section chosen for the value shows nothing in the
    // spreadsheet; the platform's Format shows the value with the first section instead.
    Choice numberSection(double value) const;
    // The fourth section, or a last section with "@"; nullptr when there is none.
    const FormatSection* textSection() const;

private:
    std::vector<FormatSection> m_sections;
    FormatDialect m_dialect;
    int m_numberSections = 0;
};

}  // namespace value
