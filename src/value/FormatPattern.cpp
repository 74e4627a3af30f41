/*
 * Parses a format pattern into sections of tokens and settles what each section and its ambiguous
 * characters mean. SectionReader splits the pattern at unquoted semicolons and turns characters
 * into raw tokens, with dialect-specific rules. classify then sets each section's kind:
 * resolveMinutes turns "m" into minutes where a time surrounds it, and resolveCommas turns commas
 * into grouping, scaling or literals. FormatPattern counts how many leading sections serve
 * numbers, and numberSection chooses among them by condition or by sign and zero.
 */
#include "value/FormatPattern.h"

#include <algorithm>

namespace value {

namespace {

using Kind = FormatToken::Kind;

// Separators are not date kinds, so a section of "/" and ":" alone stays a number section and
// resolveMinutes skips them when looking for neighbours.
bool isDateKind(Kind k)
{
    return k == Kind::Day || k == Kind::Month || k == Kind::Year || k == Kind::Hour || k == Kind::Minute
        || k == Kind::Second || k == Kind::AmPm || k == Kind::ElapsedHour || k == Kind::ElapsedMinute
        || k == Kind::ElapsedSecond;
}

std::optional<FormatCondition> parseCondition(QStringView text)
{
    static const struct {
        const char* symbol;
        FormatCondition::Op op;
    } ops[] = {
        {"<=", FormatCondition::Op::LessOrEqual}, {">=", FormatCondition::Op::GreaterOrEqual},
        {"<>", FormatCondition::Op::NotEqual},    {"<", FormatCondition::Op::Less},
        {">", FormatCondition::Op::Greater},      {"=", FormatCondition::Op::Equal},
    };
    for (const auto& o : ops) {
        const QLatin1String symbol(o.symbol);
        if (!text.startsWith(symbol))
            continue;
        bool ok = false;
        // Blanks after the symbol are trimmed, so "[>= 100]" reads as GreaterOrEqual with bound
        // 100; a text matching no symbol, such as a colour name, yields nullopt.
        const double bound = text.mid(symbol.size()).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return FormatCondition{o.op, bound};
    }
    return std::nullopt;
}

// Reads a pattern section by section: the tokens up to each ";" outside quotes, escapes and brackets.
class SectionReader {
public:
    // Holds a reference to the pattern, which must outlive the reader; the FormatPattern
    // constructor uses it only within its own scope.
    SectionReader(const QString& pattern, FormatDialect dialect) : m_p(pattern), m_dialect(dialect) {}

    FormatSection read()
    {
        FormatSection s;
        // Tokens are added through m_section, which points at the local section only while it is
        // being read.
        m_section = &s;
        m_endedBySeparator = false;
        // A trailing ";" sets m_endedBySeparator, so "0;" gives a second, empty section; an empty
        // pattern runs no loop and gives one empty section.
        while (m_pos < m_p.size() && !m_endedBySeparator) {
            if (m_p[m_pos] == ';') {
                ++m_pos;
                m_endedBySeparator = true;
            } else {
                readToken(m_p[m_pos]);
            }
        }
        m_section = nullptr;
        return s;
    }

    // Whether another section follows the one read last (possibly an empty one at the end).
    bool moreSections() const { return m_endedBySeparator; }

private:
    void add(Kind kind, const QString& text = {}, int count = 0) { m_section->tokens.push_back({kind, text, count}); }
    void literal(const QString& text) { add(Kind::Literal, text); }

    // Counts matching letters case-insensitively; letter must already be lower case, so "DdD"
    // gives 3.
    int runLength(QChar letter) const
    {
        int n = 0;
        while (m_pos + n < m_p.size() && m_p[m_pos + n].toLower() == letter)
            ++n;
        return n;
    }

    bool startsHere(QLatin1String word) const
    {
        return QStringView(m_p).mid(m_pos).startsWith(word, Qt::CaseInsensitive);
    }

    void readToken(QChar c)
    {
        const bool sheet = m_dialect == FormatDialect::Spreadsheet;
        const QChar lower = c.toLower();
        if (c == '"') {
            // An unclosed quote takes the rest of the pattern as literal text; m_pos then lands
            // past the end, which ends the read loop.
            const qsizetype end = m_p.indexOf('"', m_pos + 1);
            const qsizetype stop = end < 0 ? m_p.size() : end;
            literal(m_p.mid(m_pos + 1, stop - m_pos - 1));
            m_pos = int(stop) + 1;
        } else if (c == '\\') {
            // A backslash at the very end adds nothing but still advances past the end.
            if (m_pos + 1 < m_p.size())
                literal(m_p.mid(m_pos + 1, 1));
            m_pos += 2;
        } else if (sheet && c == '_') {
            literal(QStringLiteral(" "));
            m_pos += 2;
        } else if (sheet && c == '*') {
            m_pos += 2;
        } else if (sheet && c == '[') {
            // An unclosed bracket takes the rest of the pattern as its inside.
            const qsizetype end = m_p.indexOf(']', m_pos + 1);
            const qsizetype stop = end < 0 ? m_p.size() : end;
            readBracket(QStringView(m_p).mid(m_pos + 1, stop - m_pos - 1));
            m_pos = int(stop) + 1;
        } else if (c == '0' || c == '#' || (sheet && c == '?')) {
            add(Kind::Digit, QString(c));
            ++m_pos;
        } else if (c == '.') {
            add(Kind::DecimalPoint);
            ++m_pos;
        } else if (c == ',') {
            literal(QStringLiteral(","));  // resolved in resolveCommas
            ++m_pos;
        } else if (c == '%') {
            add(Kind::Percent);
            ++m_pos;
        } else if (lower == 'e' && m_pos + 1 < m_p.size() && (m_p[m_pos + 1] == '+' || m_p[m_pos + 1] == '-')) {
            add(Kind::Exponent, m_p.mid(m_pos, 2));
            m_pos += 2;
        } else if (c == '@') {
            add(Kind::Text);
            ++m_pos;
        } else if (sheet && startsHere(QLatin1String("general"))) {
            add(Kind::General);
            m_pos += 7;
        } else if (lower == 'a' && (startsHere(QLatin1String("am/pm")) || startsHere(QLatin1String("a/p")))) {
            // startsHere has already matched, so the character after the "a" exists; "a/p" spans 3
            // characters and "am/pm" spans 5.
            const int n = m_p[m_pos + 1] == '/' ? 3 : 5;
            add(Kind::AmPm, m_p.mid(m_pos, n));
            m_pos += n;
        } else if (!sheet && startsHere(QLatin1String("ampm"))) {
            add(Kind::AmPm, QStringLiteral("AM/PM"));
            m_pos += 4;
        } else if (lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 's'
                   || (!sheet && lower == 'n')) {
            // A whole run of the same letter forms one token, clamped to the counts the renderer
            // knows: "ddddd" is 4, "y" becomes 2 and "yyy" becomes 4; "n" stands for minutes only
            // in Basic.
            const int n = runLength(lower);
            m_pos += n;
            if (lower == 'd')
                add(Kind::Day, {}, std::min(n, 4));
            else if (lower == 'm')
                add(Kind::Month, {}, std::min(n, 5));
            else if (lower == 'y')
                add(Kind::Year, {}, n <= 2 ? 2 : 4);
            else if (lower == 'h')
                add(Kind::Hour, {}, std::min(n, 2));
            else if (lower == 's')
                add(Kind::Second, {}, std::min(n, 2));
            else
                add(Kind::Minute, {}, std::min(n, 2));
        } else if (c == '/') {
            add(Kind::DateSeparator);
            ++m_pos;
        } else if (c == ':') {
            add(Kind::TimeSeparator);
            ++m_pos;
        } else {
            literal(QString(c));
            ++m_pos;
        }
    }

    // [>=100] conditions; [h], [mm], [ss] elapsed time; colours and other brackets show nothing.
    void readBracket(QStringView inner)
    {
        // An inside made only of h, m or s, in any case, is elapsed time clamped to two digits, so
        // "[hhh]" counts 2; "[hm]" is not, and is then tried as a condition.
        const QChar letter = inner.isEmpty() ? QChar() : inner[0].toLower();
        if ((letter == 'h' || letter == 'm' || letter == 's')
            && std::all_of(inner.begin(), inner.end(), [letter](QChar c) { return c.toLower() == letter; })) {
            const Kind kind = letter == 'h' ? Kind::ElapsedHour
                : letter == 'm'             ? Kind::ElapsedMinute
                                            : Kind::ElapsedSecond;
            add(kind, {}, std::min(int(inner.size()), 2));
            return;
        }
        // Brackets that are neither elapsed time nor a condition, such as colours, add nothing to
        // the section.
        if (const auto condition = parseCondition(inner))
            m_section->condition = condition;
    }

    const QString& m_p;
    FormatDialect m_dialect;
    int m_pos = 0;
    FormatSection* m_section = nullptr;
    bool m_endedBySeparator = false;
};

// "m" after an hour or before a second means minutes.
void resolveMinutes(std::vector<FormatToken>& tokens)
{
    // previous is the index of the last date token seen, skipping literals and separators between
    // them.
    int previous = -1;
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (!isDateKind(tokens[i].kind))
            continue;
        // Only "m" and "mm" can be minutes; "mmm" and longer always name the month.
        if (tokens[i].kind == Kind::Month && tokens[i].count <= 2) {
            bool minute = previous >= 0
                && (tokens[previous].kind == Kind::Hour || tokens[previous].kind == Kind::ElapsedHour);
            // Looks ahead only to the next date token: "mm:ss" becomes minutes, while "mm/dd/ss"
            // keeps the month because "dd" comes first.
            for (int j = i + 1; !minute && j < int(tokens.size()); ++j) {
                if (isDateKind(tokens[j].kind)) {
                    minute = tokens[j].kind == Kind::Second;
                    break;
                }
            }
            if (minute)
                tokens[i].kind = Kind::Minute;
        }
        previous = i;
    }
}

// Commas between integer digits group, commas after the digits scale by 1000, others are literal.
void resolveCommas(FormatSection& s)
{
    // digitBefore is true after any digit placeholder, and integerPart ends at the first decimal
    // point or exponent.
    std::vector<FormatToken> kept;
    bool digitBefore = false;
    bool integerPart = true;
    for (int i = 0; i < int(s.tokens.size()); ++i) {
        const FormatToken& t = s.tokens[i];
        if (t.kind == Kind::Digit)
            digitBefore = true;
        else if (t.kind == Kind::DecimalPoint || t.kind == Kind::Exponent)
            integerPart = false;
        // Commas before any digit, such as ",0", stay literal.
        if (t.kind != Kind::Literal || t.text != QLatin1String(",") || !digitBefore) {
            kept.push_back(t);
            continue;
        }
        // A run of commas is skipped together to find what follows it, but each comma in the run
        // is judged on its own.
        int next = i + 1;
        while (next < int(s.tokens.size()) && s.tokens[next].kind == Kind::Literal
               && s.tokens[next].text == QLatin1String(","))
            ++next;
        const bool digitAfter = next < int(s.tokens.size()) && s.tokens[next].kind == Kind::Digit;
        // "#,##0" sets grouping; "0,," has no digit after either comma, so scale drops by 6;
        // "0.0,0" keeps the comma as a literal.
        if (integerPart && digitAfter) {
            s.grouping = true;
        } else if (!digitAfter) {
            s.scale -= 3;
        } else {
            kept.push_back(t);
        }
    }
    s.tokens = std::move(kept);
}

// Settles what a section is and what its ambiguous characters mean there.
void classify(FormatSection& s)
{
    // A single date token makes the whole section a date section.
    bool date = false;
    bool any = false;
    for (const FormatToken& t : s.tokens) {
        date = date || isDateKind(t.kind);
        any = true;
        s.hasText = s.hasText || t.kind == Kind::Text;
        s.twelveHour = s.twelveHour || t.kind == Kind::AmPm;
    }
    if (date) {
        s.kind = FormatSection::Kind::Date;
        resolveMinutes(s.tokens);
        // In a date section digit placeholders and the point only print their characters, so
        // "ss.00" writes ".00" after the seconds.
        for (FormatToken& t : s.tokens) {
            if (t.kind == Kind::DecimalPoint)
                t = {Kind::Literal, QStringLiteral(".")};
            else if (t.kind == Kind::Digit)
                t = {Kind::Literal, t.text};
        }
        return;
    }
    // A section with no tokens at all, such as one holding only "[Red]" or a condition, is Empty;
    // literals alone still make it a number section.
    s.kind = any ? FormatSection::Kind::Number : FormatSection::Kind::Empty;
    bool pointSeen = false;
    for (FormatToken& t : s.tokens) {
        // Outside dates "/" and ":" are plain characters, and only the first decimal point is a
        // real one.
        if (t.kind == Kind::DateSeparator)
            t = {Kind::Literal, QStringLiteral("/")};
        else if (t.kind == Kind::TimeSeparator)
            t = {Kind::Literal, QStringLiteral(":")};
        else if (t.kind == Kind::DecimalPoint && pointSeen)
            t = {Kind::Literal, QStringLiteral(".")};
        else if (t.kind == Kind::DecimalPoint)
            pointSeen = true;
        else if (t.kind == Kind::Percent)
            s.scale += 2;
    }
    // Commas are resolved after the decimal point is settled, since a second point is no longer a
    // DecimalPoint when resolveCommas looks for the fraction.
    resolveCommas(s);
}

}  // namespace

bool FormatCondition::holds(double x) const
{
    switch (op) {
    case Op::Less: return x < bound;
    case Op::LessOrEqual: return x <= bound;
    case Op::Greater: return x > bound;
    case Op::GreaterOrEqual: return x >= bound;
    case Op::Equal: return x == bound;
    case Op::NotEqual: return x != bound;
    }
    // Reached only if op holds none of the listed values.
    return false;
}

FormatPattern::FormatPattern(const QString& pattern, FormatDialect dialect) : m_dialect(dialect)
{
    SectionReader reader(pattern, dialect);
    // The do-while guarantees at least one section, which back(), front() and numberSection rely
    // on.
    do {
        m_sections.push_back(reader.read());
    } while (reader.moreSections());
    for (FormatSection& s : m_sections)
        classify(s);
    m_numberSections = int(m_sections.size());
    // With four or more sections the fourth is the text section and any later ones are ignored;
    // otherwise a last section with "@" serves texts only, so "0;@" has 1 number section and "@"
    // has none.
    if (m_numberSections >= 4)
        m_numberSections = 3;
    else if (m_sections.back().hasText)
        --m_numberSections;
}

const FormatSection* FormatPattern::textSection() const
{
    // The fourth section serves texts whether or not it contains "@".
    if (m_sections.size() >= 4)
        return &m_sections[3];
    return m_sections.back().hasText ? &m_sections.back() : nullptr;
}

FormatPattern::Choice FormatPattern::numberSection(double value) const
{
    // A static Empty section stands for "no condition matched", so the caller gets a non-null
    // section that shows nothing.
    static const FormatSection nothing;
    const int n = m_numberSections;
    if (n == 0)
        return {};
    // Only the first two sections are checked for conditions; conditions exist only in the
    // spreadsheet dialect, since Basic reads "[" as a plain character.
    const bool conditional = m_sections[0].condition || (n > 1 && m_sections[1].condition);
    Choice choice;
    if (conditional) {
        choice.section = &nothing;
        for (int i = 0; i < n; ++i) {
            const auto& c = m_sections[i].condition;
            // The first section whose condition is absent or holds wins: with "[>=100]0;0" the
            // value 5 falls to the second section.
            if (!c || c->holds(value)) {
                choice.section = &m_sections[i];
                break;
            }
        }
        // A section meant for negatives only writes no sign, as the second section does.
        const auto& c = choice.section->condition;
        // Only conditions that cannot match zero or a positive value count as negatives only:
        // "[<0]" with -5 writes no sign, "[<100]" with -5 does.
        const bool negativesOnly = c
            && ((c->op == FormatCondition::Op::Less && c->bound <= 0)
                || (c->op == FormatCondition::Op::LessOrEqual && c->bound < 0));
        choice.showSign = value < 0 && !negativesOnly;
    } else if (value < 0 && n >= 2) {
        choice.section = &m_sections[1];
    } else if (value == 0 && n >= 3) {
        choice.section = &m_sections[2];
    } else {
        choice.section = &m_sections[0];
        choice.showSign = value < 0;
    }
    // Basic shows the value with the first section instead of an empty one, sign included, so
    // "0;;" shows -2 as "-2"; the spreadsheet keeps the empty section and shows nothing.
    if (choice.section->kind == FormatSection::Kind::Empty && m_dialect == FormatDialect::Basic) {
        choice.section = &m_sections[0];
        choice.showSign = value < 0;
    }
    return choice;
}

}  // namespace value
