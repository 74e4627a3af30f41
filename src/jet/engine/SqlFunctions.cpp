/*
 * Implements the engine's arithmetic, date, formatting and aggregate functions on SQLite values,
 * and registers them with the JETTEXT collation on a connection. Most scalars check nullResult
 * first. Code that can throw value::Error runs inside guarded, which turns a failure into the
 * function's error. The aggregates keep their state in SQLite's per-group aggregate context, which
 * SQLite zero-fills on first use, and their final functions read it back.
 */
#include "jet/engine/SqlFunctions.h"

#include "jet/Constants.h"
#include "jet/engine/FunctionArgs.h"
#include "jet/engine/TextCompare.h"
#include "jet/engine/TextFunctions.h"
#include "jet/engine/Values.h"
#include "jet/sql/Translator.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Format.h"

#include <algorithm>
#include <cmath>

namespace jet::detail {

namespace {

// Numbers are used as date serials after a range check, so an out-of-range serial gives Overflow.
// Other values go through CDate.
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
        // Zero is refused before dividing, so no infinity reaches SQLite.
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
        // The divisor is narrowed to 32 bits while the dividend stays at 64. C++ truncates toward
        // zero: 7 and 3 give 2 and 1, and -7 and 3 give -2 and -1, so the remainder takes the
        // dividend's sign.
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
        // Results such as 0 to the power -1 (infinity) or -8 to the power 0.5 (NaN) become
        // InvalidProcedureCall instead of being returned.
        if (!std::isfinite(r))
            throw value::Error(value::err::InvalidProcedureCall);
        sqlite3_result_double(ctx, r);
    });
}

void format(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    guarded(ctx, [&] {
        const value::Variant v = readValue(argv[0], whole(argv[2]));
        // format does not go through nullResult. It returns Null only for a Null value with an
        // empty or Null pattern; otherwise Format decides, even for a Null value.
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
        // which is 0 for year, 1 for month and 2 for day, as the jet_year, jet_month and jet_day
        // registrations pass it.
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
    // The clock is the user data set in registerSqlFunctions, and it is called on every
    // evaluation.
    const auto* now = static_cast<const std::function<value::Date()>*>(sqlite3_user_data(ctx));
    // datePart drops the time of day, so jet_date returns a whole serial.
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
    // Null and integers pass through unchanged. Other values are floored, so -2.5 gives -3, not
    // -2.
    if (type == SQLITE_NULL || type == SQLITE_INTEGER) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    guarded(ctx, [&] { sqlite3_result_double(ctx, std::floor(number(argv[0]))); });
}

// Sum of Currency values: exact in ten-thousandths.
struct CurrencySum {
    // The running total in ten-thousandths. any records whether a non-Null value was seen, and
    // overflow stays set once set so that the final step can report it.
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
    // Stored amounts that lie on the ten-thousandths grid are added directly. Other floats,
    // integers and text take the value-layer path below.
    if (type == SQLITE_FLOAT && unitsOfStored(sqlite3_value_double(argv[0]), units)) {
        sum->any = true;
        if (__builtin_add_overflow(sum->units, units, &sum->units))
            sum->overflow = true;
        return;
    }
    guarded(ctx, [&] {
        // Integers below 9e14 in magnitude are scaled exactly: 9e14 times 10000 is 9e18, below the
        // int64 maximum of about 9.22e18. Larger integers go through currencyOfStored.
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
    // A zero-size request gets no context when no row was stepped. A group of only Nulls never
    // sets any. Both cases give Null.
    if (!sum || !sum->any) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sum->overflow) {
        fail(ctx, value::Error(value::err::Overflow));
        return;
    }
    // Whole amounts return as integers and others as doubles: 30000 units give 3, and 25000 give
    // 2.5.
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
    // First ignores every row after its first, Null included, while Last replaces the kept value
    // on each row.
    if (!kept || (kept->set && !last))
        return;
    // sqlite3_value_free accepts a null pointer, which the zero-filled context holds at the start.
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
    // sqlite3_result_value copies its argument, so the kept copy can be freed here.
    sqlite3_value_free(kept->copy);
    kept->copy = nullptr;
}

int collate(void*, int n1, const void* s1, int n2, const void* s2)
{
    // SQLite passes explicit lengths because collation texts need not end in a zero byte.
    return compareTextUtf8(static_cast<const char*>(s1), n1, static_cast<const char*>(s2), n2);
}

} // namespace

void registerSqlFunctions(sqlite3* db, const std::function<value::Date()>* clock)
{
    // Deterministic functions may have their results reused by SQLite within a statement.
    // jet_date, jet_now, jet_first and jet_last are registered without this flag.
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    static const ScalarFunction entries[] = {
        {"jet_text", 2, textOfType},
        {"jet_div", 2, divide},
        {"jet_intdiv", 2, integerOperation<false>},
        {"jet_mod", 2, integerOperation<true>},
        {"jet_power", 2, power},
        {"jet_format", 3, format},
        {"jet_year", 1, [](sqlite3_context* c, int, sqlite3_value** v) { datePart(c, v, 0); }},
        {"jet_month", 1, [](sqlite3_context* c, int, sqlite3_value** v) { datePart(c, v, 1); }},
        {"jet_day", 1, [](sqlite3_context* c, int, sqlite3_value** v) { datePart(c, v, 2); }},
        {"jet_dateserial", 3, dateSerial},
        {"jet_int", 1, integerPart},
    };
    registerScalars(db, entries);
    registerTextFunctions(db);
    // The clock becomes user data for jet_date and jet_now, so it must live as long as the
    // connection.
    void* user = const_cast<std::function<value::Date()>*>(clock);
    sqlite3_create_function_v2(db, "jet_date", 0, SQLITE_UTF8, user, today, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_now", 0, SQLITE_UTF8, user, now, nullptr, nullptr, nullptr);
    // Passing step and final functions with no scalar function makes jet_sumcur an aggregate.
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
