/*
 * Implements the value rules of formulas and the worksheet functions that the evaluator calls.
 * callFunction checks the argument count, then dispatches on the upper-case name. SUM, MIN and MAX
 * share collectNumbers, which walks references through the Evaluator, while the one-value
 * functions read their arguments through Evaluator::scalar. Coercion goes through toNumber, toText
 * and toBoolean. Arithmetic, SUM and ROUND try exact Currency first and fall back to doubles,
 * either when the operands do not allow it or when a Currency operation throws value::Error;
 * results that are not finite become #NUM! through checked.
 */
#include "xl/formula/Functions.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Format.h"
#include "xl/CellErrors.h"
#include "xl/CellInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace xl::formula {

using value::Currency;
using value::Variant;

namespace {

bool isCurrency(const Variant& v)
{
    return v.kind() == Variant::Kind::Currency;
}

double doubleOf(const Variant& number)
{
    return isCurrency(number) ? number.currencyValue().toDouble() : number.floatValue();
}

// Infinities and NaN from overflow or invalid operations become #NUM! rather than a stored number.
Variant checked(double x)
{
    if (!std::isfinite(x))
        return Variant::errorValue(cellError::Num);
    return Variant(x);
}

// Half away from zero, on the 15-digit decimal form of the value (2.675 -> 2.68).
double roundAway(double x, int digits)
{
    // 2.675 with 2 digits scales to 267.49999999999997, which prints with 15 digits as 267.5, so
    // floor(268.0)/100 gives 2.68. 1234 with -2 scales down to 12.34, and floor(12.84)*100 gives
    // 1200. The sign is taken off first and put back afterwards, so halves round away from zero.
    const double scale = std::pow(10.0, std::abs(digits));
    const double scaled = digits >= 0 ? std::fabs(x) * scale : std::fabs(x) / scale;
    const double clean = QString::number(scaled, 'g', 15).toDouble();
    const double rounded = std::floor(clean + 0.5);
    const double result = digits >= 0 ? rounded / scale : rounded * scale;
    return x < 0 ? -result : result;
}

// Works on the integer units, with a step of 10^(4-digits). For 2 digits the step is 100, so units
// 12350 become (12350+50)/100*100 = 12400, and -12350 becomes -12400. Four or more digits change
// nothing. callFunction only comes here for -10 digits or more, which keeps the step at most
// 10^14.
Currency roundAway(Currency c, int digits)
{
    if (digits >= 4)
        return c;
    std::int64_t step = 1;
    for (int i = digits; i < 4; ++i)
        step *= 10;
    const std::int64_t units = c.units();
    const std::int64_t magnitude = units < 0 ? -units : units;
    const std::int64_t rounded = (magnitude + step / 2) / step * step;
    return Currency::fromUnits(units < 0 ? -rounded : rounded);
}

// The numbers of the arguments as SUM, MIN and MAX take them: from references only the numeric
// cells, given values converted; the first error met ends the collection.
struct Numbers {
    std::vector<Variant> values;
    Variant error;
};

// From references, only Double, Currency and Date cells count, with dates taken as serials; texts,
// booleans and other kinds are skipped. Given values other than Missing go through toNumber, so
// TRUE counts as 1 and "x" gives #VALUE!. The lambda ignores values after the first error because
// forEachValue walks the whole reference.
Numbers collectNumbers(const std::vector<Operand>& args, Evaluator& evaluator)
{
    Numbers out;
    for (const Operand& arg : args) {
        if (out.error.isError())
            break;
        if (arg.isReference()) {
            evaluator.forEachValue(arg, [&](const Variant& v) {
                if (out.error.isError())
                    return;
                if (v.isError())
                    out.error = v;
                else if (v.kind() == Variant::Kind::Double || isCurrency(v))
                    out.values.push_back(v);
                else if (v.kind() == Variant::Kind::Date)
                    out.values.push_back(Variant(v.dateValue().serial()));
            });
            continue;
        }
        if (arg.value.isMissing())
            continue;
        const Variant n = toNumber(arg.value);
        if (n.isError())
            out.error = n;
        else
            out.values.push_back(n);
    }
    return out;
}

Operand sum(const std::vector<Operand>& args, Evaluator& evaluator)
{
    const Numbers numbers = collectNumbers(args, evaluator);
    if (numbers.error.isError())
        return {numbers.error};
    // The sum stays Currency only when there is at least one value and every value is Currency; no
    // values give the Double 0. A value::Error during the exact sum falls through to the double
    // sum.
    const bool allAmounts = !numbers.values.empty()
        && std::all_of(numbers.values.begin(), numbers.values.end(), [](const Variant& v) { return isCurrency(v); });
    if (allAmounts) {
        try {
            Currency total;
            for (const Variant& v : numbers.values)
                total += v.currencyValue();
            return {Variant(total)};
        } catch (const value::Error&) {
            // Outside the Currency range: floating point below.
        }
    }
    double total = 0;
    for (const Variant& v : numbers.values)
        total += doubleOf(v);
    return {checked(total)};
}

Operand extreme(const std::vector<Operand>& args, Evaluator& evaluator, bool wantMax)
{
    Numbers numbers = collectNumbers(args, evaluator);
    if (numbers.error.isError())
        return {numbers.error};
    // MIN or MAX of no numbers is 0, not an error.
    if (numbers.values.empty())
        return {Variant(0.0)};
    Variant best = numbers.values.front();
    // The comparison is strict, so the first of equal values wins. The original Variant is
    // returned, which keeps its Currency kind.
    for (const Variant& v : numbers.values) {
        const double a = doubleOf(v);
        const double b = doubleOf(best);
        if (wantMax ? a > b : a < b)
            best = v;
    }
    return {best};
}

struct Arity {
    const char* name;
    int min;
    int max;
};
constexpr Arity Arities[] = {
    {"SUM", 1, 255},
    {"MIN", 1, 255},
    {"MAX", 1, 255},
    {"ABS", 1, 1},
    {"ROUND", 2, 2},
    {"TEXT", 2, 2},
    {"UPPER", 1, 1},
    {"IF", 1, 3},
};

}  // namespace

// Linear search of Arities; a name that is not listed accepts any count.
bool acceptsArgumentCount(const QString& name, int count)
{
    for (const Arity& a : Arities)
        if (name == QLatin1String(a.name))
            return count >= a.min && count <= a.max;
    return true;
}

Variant toNumber(const Variant& v)
{
    switch (v.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Missing: return Variant(0.0);
    case Variant::Kind::Boolean: return Variant(v.boolValue() ? 1.0 : 0.0);
    case Variant::Kind::Currency: return v;
    case Variant::Kind::Date: return Variant(v.dateValue().serial());
    case Variant::Kind::Double: return v;
    case Variant::Kind::ErrorValue: return v;
    case Variant::Kind::String: {
        // A text goes through readTypedNumber. A date it reads becomes its serial; any other typed
        // value is returned as read.
        const auto typed = readTypedNumber(v.stringValue());
        if (!typed)
            return Variant::errorValue(cellError::Value);
        return typed->value.kind() == Variant::Kind::Date ? Variant(typed->value.dateValue().serial()) : typed->value;
    }
    default:
        if (v.isNumber())
            return Variant(value::CDbl(v));
        return Variant::errorValue(cellError::Value);
    }
}

QString toText(const Variant& v)
{
    switch (v.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Missing:
    case Variant::Kind::Null: return {};
    case Variant::Kind::Boolean: return v.boolValue() ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
    case Variant::Kind::String: return v.stringValue();
    case Variant::Kind::Currency: return value::numberText(v.currencyValue().toDouble());
    case Variant::Kind::Date: return value::numberText(v.dateValue().serial());
    default: return v.isNumber() ? value::numberText(value::CDbl(v)) : QString();
    }
}

Variant toBoolean(const Variant& v)
{
    if (v.isError())
        return v;
    if (v.kind() == Variant::Kind::Boolean)
        return v;
    // Only the four logical words are read, in any case; any other text, even "1", gives #VALUE!.
    if (v.kind() == Variant::Kind::String) {
        const QString t = v.stringValue();
        if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("WAHR"), Qt::CaseInsensitive) == 0)
            return Variant(true);
        if (t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("FALSCH"), Qt::CaseInsensitive) == 0)
            return Variant(false);
        return Variant::errorValue(cellError::Value);
    }
    // Other kinds go through toNumber, so Empty and 0 are false and 2.5 is true.
    const Variant n = toNumber(v);
    if (n.isError())
        return n;
    return Variant(doubleOf(n) != 0);
}

Variant arithmetic(const QString& op, const Variant& a, const Variant& b)
{
    const Variant x = toNumber(a);
    if (x.isError())
        return x;
    const Variant y = toNumber(b);
    if (y.isError())
        return y;
    // Only the first character is used, so only + - * / ^ give a result and anything else gives
    // #VALUE!. An error in a is returned before b is converted.
    const char o = char(op[0].unicode());
    if ((o == '+' || o == '-') && (isCurrency(x) || isCurrency(y))) {
        // Exact when both are amounts, or one is an amount and the other a whole number.
        auto asCurrency = [](const Variant& v) -> std::optional<Currency> {
            if (isCurrency(v))
                return v.currencyValue();
            const double d = v.floatValue();
            // A whole number below 9e14 becomes an amount, so amount 1.50 + 2 stays exact, while
            // amount + 2.5 goes to doubles. 9e14 times a Scale of up to 10^4 stays inside int64.
            if (d == std::trunc(d) && std::fabs(d) < 9e14)
                return Currency::fromUnits(std::int64_t(d) * Currency::Scale);
            return std::nullopt;
        };
        const auto cx = asCurrency(x);
        const auto cy = asCurrency(y);
        if (cx && cy) {
            try {
                return Variant(o == '+' ? *cx + *cy : *cx - *cy);
            } catch (const value::Error&) {
                // Outside the Currency range: fall back to floating point below.
            }
        }
    }
    const double p = doubleOf(x);
    const double q = doubleOf(y);
    switch (o) {
    case '+': return checked(p + q);
    case '-': return checked(p - q);
    case '*': return checked(p * q);
    case '/': return q == 0 ? Variant::errorValue(cellError::Div0) : checked(p / q);
    case '^':
        // 0 raised to a negative power is treated as a division by zero.
        if (p == 0 && q < 0)
            return Variant::errorValue(cellError::Div0);
        return checked(std::pow(p, q));
    default: return Variant::errorValue(cellError::Value);
    }
}

int compareValues(const Variant& a, const Variant& b)
{
    // Rank: numbers 0, texts 1, logical values 2; Empty takes the other side's kind.
    auto rank = [](const Variant& v) {
        switch (v.kind()) {
        case Variant::Kind::String: return 1;
        case Variant::Kind::Boolean: return 2;
        default: return 0;
        }
    };
    // Empty compares as the neutral value of the other side's kind. Against "a" it is "" (-1),
    // against TRUE it is FALSE (-1), and against 0 it is 0 (0).
    Variant x = a;
    Variant y = b;
    if (x.isEmpty() && y.isEmpty())
        return 0;
    if (x.isEmpty())
        x = rank(y) == 1 ? Variant(QString()) : rank(y) == 2 ? Variant(false) : Variant(0.0);
    if (y.isEmpty())
        y = rank(x) == 1 ? Variant(QString()) : rank(x) == 2 ? Variant(false) : Variant(0.0);
    const int rx = rank(x);
    const int ry = rank(y);
    // Values are not converted across ranks: 5 against "1" gives -1, because numbers rank below
    // texts.
    if (rx != ry)
        return rx < ry ? -1 : 1;
    if (rx == 1) {
        const int c = x.stringValue().compare(y.stringValue(), Qt::CaseInsensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (rx == 2)
        return int(x.boolValue()) - int(y.boolValue());
    const Variant nx = toNumber(x);
    const Variant ny = toNumber(y);
    // Two amounts compare exactly; any other pair of numbers, dates included, compares as doubles.
    if (isCurrency(nx) && isCurrency(ny))
        return nx.currencyValue() < ny.currencyValue() ? -1 : nx.currencyValue() > ny.currencyValue() ? 1 : 0;
    const double p = doubleOf(nx);
    const double q = doubleOf(ny);
    return p < q ? -1 : p > q ? 1 : 0;
}

Operand callFunction(
    const QString& name, const std::vector<Operand>& args, Evaluator& evaluator, int hostRow, int hostColumn)
{
    // The count is checked before dispatch, so a known function with a wrong count gives #VALUE!,
    // and an unknown one gives #NAME? below.
    if (!acceptsArgumentCount(name, int(args.size())))
        return Operand::error(cellError::Value);
    auto scalar = [&](std::size_t i) { return evaluator.scalar(args[i], hostRow, hostColumn); };
    if (name == QLatin1String("SUM"))
        return sum(args, evaluator);
    if (name == QLatin1String("MIN"))
        return extreme(args, evaluator, false);
    if (name == QLatin1String("MAX"))
        return extreme(args, evaluator, true);
    if (name == QLatin1String("ABS")) {
        const Variant n = toNumber(scalar(0));
        if (n.isError())
            return {n};
        return {isCurrency(n) ? Variant(n.currencyValue().abs()) : Variant(std::fabs(n.floatValue()))};
    }
    if (name == QLatin1String("ROUND")) {
        const Variant n = toNumber(scalar(0));
        if (n.isError())
            return {n};
        const Variant d = toNumber(scalar(1));
        if (d.isError())
            return {d};
        // Digits are truncated toward zero, so ROUND(x, 2.7) uses 2 and ROUND(x, -1.5) uses -1.
        const int digits = int(std::trunc(doubleOf(d)));
        if (isCurrency(n) && digits >= -10)
            return {Variant(roundAway(n.currencyValue(), digits))};
        return {checked(roundAway(doubleOf(n), digits))};
    }
    if (name == QLatin1String("TEXT")) {
        Variant v = scalar(0);
        if (v.isError())
            return {v};
        const Variant pattern = scalar(1);
        if (pattern.isError())
            return {pattern};
        // An empty cell formats as 0, and a text that readTypedNumber can read is formatted as
        // that value; the pattern is turned into text by toText.
        if (v.isEmpty())
            v = Variant(0.0);
        else if (v.isString())
            if (const auto typed = readTypedNumber(v.stringValue()))
                v = typed->value;
        return {Variant(value::FormatCell(v, toText(pattern)))};
    }
    if (name == QLatin1String("UPPER")) {
        const Variant v = scalar(0);
        if (v.isError())
            return {v};
        // The text comes through toText, so TRUE gives "WAHR".
        return {Variant(toText(v).toUpper())};
    }
    return Operand::error(cellError::Name);
}

}  // namespace xl::formula
