/*
 * Converts between SQLite values and value::Variant. readValue picks a Variant by the field type,
 * and falls back to the stored class where the stored value does not suit that type. bindValue and
 * resultValue map Variants the other way, to parameters and to function results. Currency is
 * stored as a double and read back through currencyOfStored, which recovers exact ten-thousandths
 * where the double lies on their grid.
 */
#include "jet/engine/Values.h"

#include "jet/Constants.h"
#include "jet/SqliteText.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <cmath>
#include <limits>

namespace jet::detail {

namespace {

QString textOf(sqlite3_value* v)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(text, sqlite3_value_bytes(v));
}

value::Variant integerValue(sqlite3_int64 i)
{
    // Values outside 32 bits become Double: 3000000000 reads as 3e9.
    if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
        return value::Variant(int(i));
    return value::Variant(double(i));
}

value::Variant byStorage(sqlite3_value* v, int storage)
{
    switch (storage) {
    case SQLITE_INTEGER: return integerValue(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return value::Variant(sqlite3_value_double(v));
    default: return value::Variant(textOf(v));
    }
}

value::Currency currencyOf(sqlite3_value* v, int storage)
{
    if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        // The bound is tested by dividing, so the test itself cannot overflow.
        if (i > INT64_MAX / value::Currency::Scale || i < INT64_MIN / value::Currency::Scale)
            return value::Currency::fromDouble(double(i)); // raises overflow
        return value::Currency::fromUnits(i * value::Currency::Scale);
    }
    if (storage == SQLITE_FLOAT)
        return currencyOfStored(sqlite3_value_double(v));
    // Text is parsed after trimming; a failure here raises value::Error, which readValue catches.
    return value::Currency::fromInvariantString(textOf(v).trimmed());
}

} // namespace

bool unitsOfStored(double stored, std::int64_t& units)
{
    // For example, 1.2345 scales to about 12345.000000000002, which lies within 1e-6 of 12345, so
    // units is 12345.
    const double scaled = stored * double(value::Currency::Scale);
    const double whole = std::nearbyint(scaled);
    // Near a whole number of ten-thousandths no rounding rule can differ.
    if (std::fabs(scaled - whole) <= 1e-6 && std::fabs(whole) < 4503599627370496.0) {
        units = std::int64_t(whole);
        return true;
    }
    return false;
}

value::Currency currencyOfStored(double stored)
{
    std::int64_t units = 0;
    if (unitsOfStored(stored, units))
        return value::Currency::fromUnits(units);
    return value::Currency::fromDouble(stored);
}

value::Variant readValue(sqlite3_value* v, int fieldType)
{
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_NULL)
        return value::Variant::null();
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (fieldType) {
    case dbBoolean:
        // Any non-zero number is True.
        if (number)
            return value::Variant(sqlite3_value_double(v) != 0.0);
        break;
    case dbByte:
    case dbInteger:
    case dbLong:
        if (storage == SQLITE_INTEGER) {
            const sqlite3_int64 i = sqlite3_value_int64(v);
            // Stored integers outside the 16-bit Integer or 0..255 Byte range are not clipped;
            // they come back as Long or Double.
            if (fieldType == dbInteger && i >= -32768 && i <= 32767)
                return value::Variant::integer(std::int16_t(i));
            if (fieldType == dbByte && i >= 0 && i <= 255)
                return value::Variant::byte(std::uint8_t(i));
            return integerValue(i);
        }
        break;
    // A value that is not a number breaks out of the switch and is shown as stored, through
    // byStorage.
    case dbCurrency: try { return value::Variant(currencyOf(v, storage));
        } catch (const value::Error&) {
            break; // not a number: shown as stored
        }
    case dbSingle:
        if (number)
            return value::Variant(float(sqlite3_value_double(v)));
        break;
    case dbDouble:
        if (number)
            return value::Variant(sqlite3_value_double(v));
        break;
    case dbDate:
        if (number) {
            const double serial = sqlite3_value_double(v);
            // A number that is not a valid serial is returned as the stored number.
            if (value::Date::isValidSerial(serial))
                return value::Variant(value::Date(serial));
        }
        break;
    case dbText:
    case dbMemo:
        if (storage == SQLITE_TEXT)
            return value::Variant(textOf(v));
        // A number stored in a text field is turned into its string form by CStr.
        return value::Variant(value::CStr(byStorage(v, storage)));
    default: break;
    }
    return byStorage(v, storage);
}

namespace {

int bindResult(sqlite3_stmt* stmt, int index, const value::Variant& v)
{
    using K = value::Variant::Kind;
    switch (v.kind()) {
    // True binds as -1, the engine's Boolean.
    case K::Boolean: return sqlite3_bind_int(stmt, index, v.boolValue() ? -1 : 0);
    case K::Byte:
    case K::Integer:
    case K::Long: return sqlite3_bind_int64(stmt, index, v.integralValue());
    case K::Single:
    case K::Double: return sqlite3_bind_double(stmt, index, v.floatValue());
    // Currency goes out as a double; currencyOfStored turns it back into exact units on reading.
    case K::Currency: return sqlite3_bind_double(stmt, index, v.currencyValue().toDouble());
    case K::Date: return sqlite3_bind_double(stmt, index, v.dateValue().serial());
    case K::String: {
        const QByteArray utf8 = v.stringValue().toUtf8();
        // The UTF-8 buffer dies at the end of this block, so SQLite must copy it.
        return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // Empty, Null and any kind not listed bind as NULL.
    default: return sqlite3_bind_null(stmt, index);
    }
}

} // namespace

void bindValue(sqlite3_stmt* stmt, int index, const value::Variant& v)
{
    checkSqliteBind(stmt, bindResult(stmt, index, v));
}

void resultValue(sqlite3_context* ctx, const value::Variant& v)
{
    using K = value::Variant::Kind;
    // Uses the same mapping as bindResult, but sets a function's result instead of a parameter.
    switch (v.kind()) {
    case K::Boolean: sqlite3_result_int(ctx, v.boolValue() ? -1 : 0); return;
    case K::Byte:
    case K::Integer:
    case K::Long: sqlite3_result_int64(ctx, v.integralValue()); return;
    case K::Single:
    case K::Double: sqlite3_result_double(ctx, v.floatValue()); return;
    case K::Currency: sqlite3_result_double(ctx, v.currencyValue().toDouble()); return;
    case K::Date: sqlite3_result_double(ctx, v.dateValue().serial()); return;
    case K::String: {
        const QByteArray utf8 = v.stringValue().toUtf8();
        sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    default: sqlite3_result_null(ctx); return;
    }
}

} // namespace jet::detail
