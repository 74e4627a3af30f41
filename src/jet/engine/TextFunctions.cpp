/*
 * Implements the engine's text functions as SQLite scalar functions and registers them on a
 * database handle. Most functions return early when nullResult reports it has answered for Null
 * arguments, then run their body inside guarded, where failures are thrown as value::Error.
 * Positions and lengths count UTF-16 units. Where utf8Of yields the stored UTF-8 bytes and the
 * Utf16Units walks succeed, the result is cut from those bytes directly. Otherwise the text goes
 * through QString. Booleans come back as -1 and 0.
 */
#include "jet/engine/TextFunctions.h"

#include "jet/engine/FunctionArgs.h"
#include "jet/engine/LikePattern.h"
#include "jet/engine/Utf16Units.h"

#include <algorithm>

namespace jet::detail {

namespace {

void like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nullResult(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        // The compiled pattern is cached as auxiliary data on argument 1, so a constant pattern is
        // compiled once and reused on later rows; once handed to sqlite3_set_auxdata, SQLite owns
        // it and frees it with the lambda.
        auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 1));
        if (!pattern) {
            pattern = new LikePattern(text(argv[1]));
            sqlite3_set_auxdata(ctx, 1, pattern, [](void* p) { delete static_cast<LikePattern*>(p); });
            // sqlite3_set_auxdata may run the destructor at once, which leaves `pattern` dangling,
            // so the pointer is fetched again rather than trusted.
            pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 1));
            if (!pattern) {
                // Nothing was cached, so a temporary pattern answers this row alone.
                sqlite3_result_int(ctx, LikePattern(text(argv[1])).matches(text(argv[0])) ? -1 : 0);
                return;
            }
        }
        // Stored text is matched on its UTF-8 bytes without conversion; numbers and other storage
        // go through text() first.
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
        // Null arguments are skipped, so jet_cat(NULL, 'a') is 'a'; only when every argument is
        // Null, or there are none, is the result Null.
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

void leftRight(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left)
{
    if (nullResult(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        // A negative count raises InvalidProcedureCall before any cutting.
        const std::int32_t n = whole(argv[1]);
        if (n < 0)
            throw value::Error(value::err::InvalidProcedureCall);
        // Text as stored: cut in place.
        const char* bytes = nullptr;
        int length = 0;
        int from = 0;
        int to = 0;
        std::int64_t units = 0;
        // Left skips n units from the start, stopping at the end when fewer remain. Right counts
        // every unit, then skips max(units - n, 0): Right("abcde", 2) skips 3 and keeps bytes 3 to
        // 5. Either walk fails on malformed UTF-8, or where the cut would fall inside a surrogate
        // pair, and the QString path below answers instead.
        if (utf8Of(argv[0], bytes, length)
            && (left ? skipUtf16Units(bytes, length, 0, n, to)
                     : countUtf16Units(bytes, length, units)
                         && skipUtf16Units(bytes, length, 0, std::max<std::int64_t>(units - n, 0), from))) {
            // For Left, `from` stays 0 and `to` is the skipped offset; for Right the kept part
            // runs to the last byte.
            if (!left)
                to = length;
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which belong to the argument value.
            sqlite3_result_text(ctx, bytes + from, to - from, SQLITE_TRANSIENT);
            return;
        }
        const QString s = text(argv[0]);
        // QString's left and right return the whole text when n exceeds its size.
        resultText(ctx, left ? s.left(n) : s.right(n));
    });
}

void mid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The function is registered with any number of arguments (-1), so the count is checked here.
    if (argc < 2 || argc > 3) {
        sqlite3_result_error(ctx, "jet:5:Mid", -1);
        return;
    }
    if (nullResult(ctx, argc, argv))
        return;
    guarded(ctx, [&] {
        const std::int32_t start = whole(argv[1]);
        // -1 stands for "to the end"; QString::mid reads a negative length the same way.
        const std::int32_t length = argc == 3 ? whole(argv[2]) : -1;
        if (start < 1 || (argc == 3 && length < 0))
            throw value::Error(value::err::InvalidProcedureCall);
        const char* bytes = nullptr;
        int size = 0;
        int from = 0;
        int to = 0;
        std::int64_t rest = 0;
        // start is 1-based, so start - 1 units are skipped to reach the first byte; a start past
        // the end lands on the end and yields an empty result.
        if (utf8Of(argv[0], bytes, size) && skipUtf16Units(bytes, size, 0, start - 1, from)) {
            to = size;
            // With no length, the rest is only counted, to confirm it is well-formed; `to` stays
            // at the end. With one, length units are skipped from `from`: Mid("héllo", 2, 3) has
            // `from` at byte 1, and "éll" spans 4 bytes, so `to` is 5.
            if (length < 0 ? countUtf16Units(bytes + from, size - from, rest)
                           : skipUtf16Units(bytes, size, from, length, to)) {
                sqlite3_result_text(ctx, bytes + from, to - from, SQLITE_TRANSIENT);
                return;
            }
        }
        // Malformed bytes, a cut inside a surrogate pair, or non-text storage end up here.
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
    // For well-formed stored text the length is counted on the bytes, without building a QString.
    if (utf8Of(argv[0], bytes, length) && countUtf16Units(bytes, length, units)) {
        sqlite3_result_int64(ctx, units);
        return;
    }
    // QString's size is in UTF-16 units, so both paths agree.
    guarded(ctx, [&] { sqlite3_result_int64(ctx, text(argv[0]).size()); });
}

// InStr([start,] text, sought [, compare]): compare 0 is exact, otherwise without regard to case.
void instr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The count is checked here because the function takes any number of arguments.
    if (argc < 2 || argc > 4) {
        sqlite3_result_error(ctx, "jet:5:InStr", -1);
        return;
    }
    guarded(ctx, [&] {
        int start = 1;
        int first = 0;
        // With three or four arguments the first is the start position, and text and sought move
        // up by one.
        if (argc >= 3) {
            // A Null start is an error, while a Null text or sought gives Null just below.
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
        // The search is exact only when compare is given, not Null, and 0; otherwise it ignores
        // case.
        const bool exact = argc == 4 && !isNull(argv[3]) && whole(argv[3]) == 0;
        const QString haystack = text(argv[first]);
        const QString needle = text(argv[first + 1]);
        // A start beyond the text finds nothing: start 6 in "abcde" gives 0.
        if (start > haystack.size()) {
            sqlite3_result_int(ctx, 0);
            return;
        }
        const qsizetype at = haystack.indexOf(needle, start - 1, exact ? Qt::CaseSensitive : Qt::CaseInsensitive);
        // indexOf is 0-based and the result is 1-based: a match at index 2 returns 3, and no match
        // returns 0.
        sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
    });
}

// `which` is 0 for upper case, 1 for lower case, and anything else trims.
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
            // Only spaces are trimmed; tabs and line breaks stay.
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

} // namespace

void registerTextFunctions(sqlite3* db)
{
    // Entries with -1 accept any argument count; mid and instr check their own counts.
    static const ScalarFunction entries[] = {
        {"jet_like", 2, like},
        {"jet_cat", -1, cat},
        {"jet_left", 2, [](sqlite3_context* c, int n, sqlite3_value** v) { leftRight(c, n, v, true); }},
        {"jet_right", 2, [](sqlite3_context* c, int n, sqlite3_value** v) { leftRight(c, n, v, false); }},
        {"jet_mid", -1, mid},
        {"jet_len", 1, len},
        {"jet_instr", -1, instr},
        {"jet_ucase", 1, [](sqlite3_context* c, int, sqlite3_value** v) { caseOrTrim(c, v, 0); }},
        {"jet_lcase", 1, [](sqlite3_context* c, int, sqlite3_value** v) { caseOrTrim(c, v, 1); }},
        {"jet_trim", 1, [](sqlite3_context* c, int, sqlite3_value** v) { caseOrTrim(c, v, 2); }},
    };
    registerScalars(db, entries);
}

} // namespace jet::detail
