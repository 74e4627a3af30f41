#include "jet/engine/SqlFunctions.h"

#include "jet/Constants.h"
#include "jet/engine/LikePattern.h"
#include "jet/engine/TextCompare.h"
#include "jet/engine/Utf16Units.h"
#include "jet/engine/Values.h"
#include "jet/sql/Translator.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Format.h"

#include <algorithm>
#include <cmath>

namespace jet::detail {

namespace {

void fail(sqlite3_context* ctx, const value::Error& e)
{
    int number = e.number();
    if (number == value::err::TypeMismatch)
        number = value::err::DataTypeMismatch;
    const QByteArray text
        = (QStringLiteral("jet:") + QString::number(number) + QStringLiteral(":") + e.description()).toUtf8();
    sqlite3_result_error(ctx, text.constData(), int(text.size()));
}

// Runs a function body; errors of the value layer become the function's error.
template <typename F> void guarded(sqlite3_context* ctx, F&& body)
{
    try {
        body();
    } catch (const value::Error& e) {
        fail(ctx, e);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

bool isNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// Null in, Null out: true (with the Null result set) when an argument is Null.
bool nullResult(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) {
            sqlite3_result_null(ctx);
            return true;
        }
    }
    return false;
}

QString text(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(t, sqlite3_value_bytes(v));
    }
    return value::CStr(readValue(v));
}

double number(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_value_double(v);
    return value::CDbl(readValue(v));
}

std::int32_t whole(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        if (i >= INT32_MIN && i <= INT32_MAX)
            return std::int32_t(i);
    }
    return value::CLng(readValue(v));
}

// The argument's UTF-8 bytes when it is stored as text.
bool utf8Of(sqlite3_value* v, const char*& bytes, int& length)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    length = sqlite3_value_bytes(v);
    return bytes != nullptr;
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

value::Date dateOf(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        const double serial = sqlite3_value_double(v);
        if (!value::Date::isValidSerial(serial))
            throw value::Error(value::err::Overflow);
        return value::Date(serial);
    }
    return value::CDate(readValue(v));
}

void like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullResult(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 1));
        if (!pattern) {
            pattern = new LikePattern(text(argv[1]));
            sqlite3_set_auxdata(ctx, 1, pattern, [](void* p) { delete static_cast<LikePattern*>(p); });
            pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 1));
            if (!pattern) {
                sqlite3_result_int(ctx, LikePattern(text(argv[1])).matches(text(argv[0])) ? -1 : 0);
                return;
            }
        }
        const bool match = sqlite3_value_type(argv[0]) == SQLITE_TEXT ? pattern->matchesUtf8(
                               reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]))
                                                                      : pattern->matches(text(argv[0]));
        sqlite3_result_int(ctx, match ? -1 : 0);
    });
}

void cat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        QString out;
        bool any = false;
        for (int i = 0; i < argc; ++i) {
            if (isNull(argv[i]))
                continue;
            any = true;
            out += text(argv[i]);
        }
        if (any)
            resultText(ctx, out);
        else
            sqlite3_result_null(ctx);
    });
}

void textOfType(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (nullResult(ctx, 1, argv))
        return;
    guarded(ctx, [&] { resultText(ctx, value::CStr(readValue(argv[0], whole(argv[1])))); });
}

void divide(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullResult(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        const double b = number(argv[1]);
        if (b == 0.0)
            throw value::Error(value::err::DivisionByZero);
        sqlite3_result_double(ctx, number(argv[0]) / b);
    });
}

// Integer division and Mod round their operands to whole numbers first.
template <bool remainder> void integerOperation(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullResult(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        const std::int32_t b = whole(argv[1]);
        if (b == 0)
            throw value::Error(value::err::DivisionByZero);
        const sqlite3_int64 a = whole(argv[0]);
        sqlite3_result_int64(ctx, remainder ? a % b : a / b);
    });
}

void power(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullResult(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        const double r = std::pow(number(argv[0]), number(argv[1]));
        if (!std::isfinite(r))
            throw value::Error(value::err::InvalidProcedureCall);
        sqlite3_result_double(ctx, r);
    });
}

void leftRight(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left)
{
    if (nullResult(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        const std::int32_t n = whole(argv[1]);
        if (n < 0)
            throw value::Error(value::err::InvalidProcedureCall);
        // Text as stored: cut in place.
        const char* bytes = nullptr;
        int length = 0;
        int from = 0;
        int to = 0;
        std::int64_t units = 0;
        if (utf8Of(argv[0], bytes, length)
            && (left ? skipUtf16Units(bytes, length, 0, n, to)
                     : countUtf16Units(bytes, length, units)
                         && skipUtf16Units(bytes, length, 0, std::max<std::int64_t>(units - n, 0), from))) {
            if (!left)
                to = length;
            sqlite3_result_text(ctx, bytes + from, to - from, SQLITE_TRANSIENT);
            return;
        }
        const QString s = text(argv[0]);
        resultText(ctx, left ? s.left(n) : s.right(n));
    });
}

void mid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 2 || argc > 3) {
        sqlite3_result_error(ctx, "jet:5:Mid", -1);
        return;
    }
    if (nullResult(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        const std::int32_t start = whole(argv[1]);
        const std::int32_t length = argc == 3 ? whole(argv[2]) : -1;
        if (start < 1 || (argc == 3 && length < 0))
            throw value::Error(value::err::InvalidProcedureCall);
        const char* bytes = nullptr;
        int size = 0;
        int from = 0;
        int to = 0;
        std::int64_t rest = 0;
        if (utf8Of(argv[0], bytes, size) && skipUtf16Units(bytes, size, 0, start - 1, from)) {
            to = size;
            if (length < 0 ? countUtf16Units(bytes + from, size - from, rest)
                           : skipUtf16Units(bytes, size, from, length, to)) {
                sqlite3_result_text(ctx, bytes + from, to - from, SQLITE_TRANSIENT);
                return;
            }
        }
        resultText(ctx, text(argv[0]).mid(start - 1, length));
    });
}

void len(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (nullResult(ctx, 1, argv))
        return;
    const char* bytes = nullptr;
    int length = 0;
    std::int64_t units = 0;
    if (utf8Of(argv[0], bytes, length) && countUtf16Units(bytes, length, units)) {
        sqlite3_result_int64(ctx, units);
        return;
    }
    guarded(ctx, [&] { sqlite3_result_int64(ctx, text(argv[0]).size()); });
}

// InStr([start,] text, sought [, compare]): compare 0 is exact, otherwise without regard to case.
void instr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 2 || argc > 4) {
        sqlite3_result_error(ctx, "jet:5:InStr", -1);
        return;
    }
    guarded(ctx, [&] {
        int start = 1;
        int first = 0;
        if (argc >= 3) {
            if (isNull(argv[0]))
                throw value::Error(value::err::InvalidUseOfNull);
            start = whole(argv[0]);
            first = 1;
        }
        if (start < 1)
            throw value::Error(value::err::InvalidProcedureCall);
        if (isNull(argv[first]) || isNull(argv[first + 1])) {
            sqlite3_result_null(ctx);
            return;
        }
        const bool exact = argc == 4 && !isNull(argv[3]) && whole(argv[3]) == 0;
        const QString haystack = text(argv[first]);
        const QString needle = text(argv[first + 1]);
        if (start > haystack.size()) {
            sqlite3_result_int(ctx, 0);
            return;
        }
        const qsizetype at = haystack.indexOf(needle, start - 1, exact ? Qt::CaseSensitive : Qt::CaseInsensitive);
        sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
    });
}

void caseOrTrim(sqlite3_context* ctx, sqlite3_value** argv, int which)
{
    if (nullResult(ctx, 1, argv))
        return;
    guarded(ctx, [&] {
        QString s = text(argv[0]);
        if (which == 0) {
            s = s.toUpper();
        } else if (which == 1) {
            s = s.toLower();
        } else {
            qsizetype a = 0, b = s.size();
            while (a < b && s[a] == u' ')
                ++a;
            while (b > a && s[b - 1] == u' ')
                --b;
            s = s.mid(a, b - a);
        }
        resultText(ctx, s);
    });
}

void format(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const value::Variant v = readValue(argv[0], whole(argv[2]));
        const QString pattern = isNull(argv[1]) ? QString() : text(argv[1]);
        if (v.isNull() && pattern.isEmpty()) {
            sqlite3_result_null(ctx);
            return;
        }
        resultText(ctx, value::Format(v, pattern));
    });
}

void datePart(sqlite3_context* ctx, sqlite3_value** argv, int which)
{
    if (nullResult(ctx, 1, argv))
        return;
    guarded(ctx, [&] {
        const value::Date d = dateOf(argv[0]);
        sqlite3_result_int(ctx, which == 0 ? d.year() : which == 1 ? d.month() : d.day());
    });
}

void dateSerial(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullResult(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        sqlite3_result_double(ctx, value::Date::serial(whole(argv[0]), whole(argv[1]), whole(argv[2])).serial());
    });
}

void today(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto* now = static_cast<const std::function<value::Date()>*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] { sqlite3_result_double(ctx, (*now)().datePart().serial()); });
}

void now(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto* clock = static_cast<const std::function<value::Date()>*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] { sqlite3_result_double(ctx, (*clock)().serial()); });
}

void integerPart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL || type == SQLITE_INTEGER) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    guarded(ctx, [&] { sqlite3_result_double(ctx, std::floor(number(argv[0]))); });
}

// Sum of Currency values: exact in ten-thousandths.
struct CurrencySum {
    std::int64_t units;
    bool any;
    bool overflow;
};

void sumCurrencyStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL)
        return;
    auto* sum = static_cast<CurrencySum*>(sqlite3_aggregate_context(ctx, sizeof(CurrencySum)));
    if (!sum)
        return;
    // The common case, an amount stored on the grid of ten-thousandths, without the value layer.
    std::int64_t units = 0;
    if (type == SQLITE_FLOAT && unitsOfStored(sqlite3_value_double(argv[0]), units)) {
        sum->any = true;
        if (__builtin_add_overflow(sum->units, units, &sum->units))
            sum->overflow = true;
        return;
    }
    guarded(ctx, [&] {
        const value::Currency c = sqlite3_value_type(argv[0]) == SQLITE_INTEGER
                && std::llabs(sqlite3_value_int64(argv[0])) < 900000000000000LL
            ? value::Currency::fromUnits(sqlite3_value_int64(argv[0]) * value::Currency::Scale)
            : currencyOfStored(number(argv[0]));
        sum->any = true;
        if (__builtin_add_overflow(sum->units, c.units(), &sum->units))
            sum->overflow = true;
    });
}

void sumCurrencyFinal(sqlite3_context* ctx)
{
    auto* sum = static_cast<CurrencySum*>(sqlite3_aggregate_context(ctx, 0));
    if (!sum || !sum->any) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sum->overflow) {
        fail(ctx, value::Error(value::err::Overflow));
        return;
    }
    if (sum->units % value::Currency::Scale == 0)
        sqlite3_result_int64(ctx, sum->units / value::Currency::Scale);
    else
        sqlite3_result_double(ctx, double(sum->units) / double(value::Currency::Scale));
}

// First and Last keep the first and the last value of their group, Null included. Numbers are kept
// in place; only text and blobs are copied (Last meets a new value on every row).
struct Kept {
    sqlite3_value* copy;
    sqlite3_int64 integer;
    double real;
    int type;
    bool set;
};

void keepStep(sqlite3_context* ctx, sqlite3_value** argv, bool last)
{
    auto* kept = static_cast<Kept*>(sqlite3_aggregate_context(ctx, sizeof(Kept)));
    if (!kept || (kept->set && !last))
        return;
    sqlite3_value_free(kept->copy);
    kept->copy = nullptr;
    kept->type = sqlite3_value_type(argv[0]);
    if (kept->type == SQLITE_INTEGER)
        kept->integer = sqlite3_value_int64(argv[0]);
    else if (kept->type == SQLITE_FLOAT)
        kept->real = sqlite3_value_double(argv[0]);
    else if (kept->type != SQLITE_NULL)
        kept->copy = sqlite3_value_dup(argv[0]);
    kept->set = true;
}

void keepFinal(sqlite3_context* ctx)
{
    auto* kept = static_cast<Kept*>(sqlite3_aggregate_context(ctx, 0));
    if (!kept || !kept->set) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (kept->type) {
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, kept->integer); break;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, kept->real); break;
    case SQLITE_NULL: sqlite3_result_null(ctx); break;
    default:
        if (kept->copy)
            sqlite3_result_value(ctx, kept->copy);
        else
            sqlite3_result_error_nomem(ctx);
        break;
    }
    sqlite3_value_free(kept->copy);
    kept->copy = nullptr;
}

int collate(void*, int n1, const void* s1, int n2, const void* s2)
{
    return compareTextUtf8(static_cast<const char*>(s1), n1, static_cast<const char*>(s2), n2);
}

using Scalar = void (*)(sqlite3_context*, int, sqlite3_value**);

} // namespace

void registerSqlFunctions(sqlite3* db, const std::function<value::Date()>* clock)
{
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Entry {
        const char* name;
        int args;
        Scalar fn;
    };
    static const Entry entries[] = {
        {"jet_like", 2, like},
        {"jet_cat", -1, cat},
        {"jet_text", 2, textOfType},
        {"jet_div", 2, divide},
        {"jet_intdiv", 2, integerOperation<false>},
        {"jet_mod", 2, integerOperation<true>},
        {"jet_power", 2, power},
        {"jet_left", 2, [](sqlite3_context* c, int n, sqlite3_value** v) { leftRight(c, n, v, true); }},
        {"jet_right", 2, [](sqlite3_context* c, int n, sqlite3_value** v) { leftRight(c, n, v, false); }},
        {"jet_mid", -1, mid},
        {"jet_len", 1, len},
        {"jet_instr", -1, instr},
        {"jet_ucase", 1, [](sqlite3_context* c, int, sqlite3_value** v) { caseOrTrim(c, v, 0); }},
        {"jet_lcase", 1, [](sqlite3_context* c, int, sqlite3_value** v) { caseOrTrim(c, v, 1); }},
        {"jet_trim", 1, [](sqlite3_context* c, int, sqlite3_value** v) { caseOrTrim(c, v, 2); }},
        {"jet_format", 3, format},
        {"jet_year", 1, [](sqlite3_context* c, int, sqlite3_value** v) { datePart(c, v, 0); }},
        {"jet_month", 1, [](sqlite3_context* c, int, sqlite3_value** v) { datePart(c, v, 1); }},
        {"jet_day", 1, [](sqlite3_context* c, int, sqlite3_value** v) { datePart(c, v, 2); }},
        {"jet_dateserial", 3, dateSerial},
        {"jet_int", 1, integerPart},
    };
    for (const Entry& e : entries)
        sqlite3_create_function_v2(db, e.name, e.args, pure, nullptr, e.fn, nullptr, nullptr, nullptr);
    void* user = const_cast<std::function<value::Date()>*>(clock);
    sqlite3_create_function_v2(db, "jet_date", 0, SQLITE_UTF8, user, today, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_now", 0, SQLITE_UTF8, user, now, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_sumcur", 1, pure, nullptr, nullptr, sumCurrencyStep, sumCurrencyFinal, nullptr);
    sqlite3_create_function_v2(
        db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr,
        [](sqlite3_context* c, int, sqlite3_value** v) { keepStep(c, v, false); }, keepFinal, nullptr);
    sqlite3_create_function_v2(
        db, "jet_last", 1, SQLITE_UTF8, nullptr, nullptr,
        [](sqlite3_context* c, int, sqlite3_value** v) { keepStep(c, v, true); }, keepFinal, nullptr);
    sqlite3_create_collation_v2(db, sql::TextCollation, SQLITE_UTF8, nullptr, collate, nullptr);
}

} // namespace jet::detail
