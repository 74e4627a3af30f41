/*
 * Reads the arguments of the engine's SQLite functions and sets their results. Text, number and
 * whole read SQLite's own storage when the type already fits, otherwise they use readValue and the
 * value layer's conversions. fail turns value errors into the "jet:<number>:<text>" error text,
 * and registerScalars installs function tables on a handle.
 */
#include "jet/engine/FunctionArgs.h"

#include "jet/engine/Values.h"
#include "value/Conversions.h"

namespace jet::detail {

void fail(sqlite3_context* ctx, const value::Error& e)
{
    int number = e.number();
    // TypeMismatch is reported as DataTypeMismatch; every other number passes unchanged.
    if (number == value::err::TypeMismatch)
        number = value::err::DataTypeMismatch;
    const QByteArray text
        = (QStringLiteral("jet:") + QString::number(number) + QStringLiteral(":") + e.description()).toUtf8();
    sqlite3_result_error(ctx, text.constData(), int(text.size()));
}

bool isNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

bool nullResult(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The first Null argument ends the scan, so f(1, Null) yields Null.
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
        // The byte count is read after sqlite3_value_text, so it measures the UTF-8 form.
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
        // Integers outside int32, e.g. 3000000000, go through CLng, which can raise.
        if (i >= INT32_MIN && i <= INT32_MAX)
            return std::int32_t(i);
    }
    return value::CLng(readValue(v));
}

bool utf8Of(sqlite3_value* v, const char*& bytes, int& length)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    length = sqlite3_value_bytes(v);
    // Also false when SQLite returns no buffer.
    return bytes != nullptr;
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy, since utf8 dies on return.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void registerScalars(sqlite3* db, std::span<const ScalarFunction> functions)
{
    // Return codes are ignored; each function is registered as UTF-8 and deterministic, with no
    // user data.
    for (const ScalarFunction& f : functions)
        sqlite3_create_function_v2(
            db, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.fn, nullptr, nullptr, nullptr);
}

} // namespace jet::detail
