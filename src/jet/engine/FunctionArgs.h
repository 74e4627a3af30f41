#pragma once
// The arguments and results of the engine's SQL functions: Null checks, the value layer's conversions
// and its errors reported as "jet:<number>:<text>" (shared by SqlFunctions and TextFunctions).

#include "value/Error.h"

#include <QString>
#include <cstdint>
#include <exception>
#include <span>
#include <sqlite3.h>

namespace jet::detail {

void fail(sqlite3_context* ctx, const value::Error& e);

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

bool isNull(sqlite3_value* v);
// Null in, Null out: true (with the Null result set) when an argument is Null.
bool nullResult(sqlite3_context* ctx, int argc, sqlite3_value** argv);
QString text(sqlite3_value* v);
double number(sqlite3_value* v);
std::int32_t whole(sqlite3_value* v);
// The argument's UTF-8 bytes when it is stored as text.
bool utf8Of(sqlite3_value* v, const char*& bytes, int& length);
void resultText(sqlite3_context* ctx, const QString& s);

// A deterministic scalar function by name and argument count (-1: any).
struct ScalarFunction {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};
void registerScalars(sqlite3* db, std::span<const ScalarFunction> functions);

} // namespace jet::detail
