/*
 * Tests the command-line Parser. It splits a line into leading arguments followed by switches,
 * each switch introduced by one of its switch characters. Argument delimiters can be stripped, and
 * doubled delimiters inside an argument are undoubled. Results are read through accessors numbered
 * from 1. parsedOf collects them into plain lists so that each table row is compared whole.
 */
#include "foundation/Parser.h"
#include "foundation/FoundationTest.h"

#include <gtest/gtest.h>

#include <utility>

using namespace foundation;
using value::Variant;

namespace {

struct Parsed {
    QStringList arguments;
    QList<std::pair<QString, QString>> switches;
};

// Walks arguments and switches by their 1-based indices up to each count.
Parsed parsedOf(const Parser& parser)
{
    Parsed p;
    for (int i = 1; i <= parser.ArgCount(); ++i)
        p.arguments << parser.ArgVal(i).stringValue();
    for (int i = 1; i <= parser.SwCount(); ++i)
        p.switches << std::pair {parser.SwName(i).stringValue(), parser.SwVal(i).stringValue()};
    return p;
}

}  // namespace

TEST(Parser, ArgumentsThenSwitches)
{
    struct Case {
        QString line;
        bool strip;
        QStringList arguments;
        QList<std::pair<QString, QString>> switches;
    };
    // An unclosed delimiter leaves the text as it is. A switch character inside a word or value
    // starts a switch. After a blank, a switch character other than the one that opened the
    // current switch goes into its value, as "/a -b" and "-a /b" show. A lone switch character is
    // dropped together with the word after it. Words after the first switch belong to its value.
    const Case cases[] = {
        {"a 'b c' /x=1 /y", true, {"a", "b c"}, {{"x", "1"}, {"y", ""}}},
        {"a 'b c' /x=1 /y", false, {"a", "'b c'"}, {{"x", "1"}, {"y", ""}}},
        {"'he said ''hi'''", true, {"he said 'hi'"}, {}},
        {"'he said ''hi'''", false, {"'he said ''hi'''"}, {}},
        {"''", true, {""}, {}},
        {"'abc", true, {"'abc"}, {}},
        {"'abc", false, {"'abc"}, {}},
        {"x '", true, {"x", "'"}, {}},
        {"'a''", true, {"a", "'"}, {}},  // a doubled delimiter that ends the line closes and opens
        {"file-name", true, {"file"}, {{"name", ""}}},
        {"/x=C:/temp", true, {}, {{"x", "C:"}, {"temp", ""}}},
        {"/a b /c:d", true, {}, {{"a", "b"}, {"c", "d"}}},
        {"/a -b", true, {}, {{"a", "-b"}}},
        {"-a /b", true, {}, {{"a", "/b"}}},
        {"  /name=Hans Muster  /v", true, {}, {{"name", "Hans Muster"}, {"v", ""}}},
        {"/name = x", true, {}, {{"name", "= x"}}},  // the blank is the one separator
        {"/a /b", true, {}, {{"a", ""}, {"b", ""}}},
        {"/a/b", true, {}, {{"a", ""}, {"b", ""}}},
        {"/a=", true, {}, {{"a", ""}}},
        {"in out /", true, {"in", "out"}, {}},
        {"/ x /y", true, {}, {{"y", ""}}},
        {"a /s b", true, {"a"}, {{"s", "b"}}},
        {"", true, {}, {}},
        {"    ", true, {}, {}},
    };
    for (const Case& c : cases) {
        Parser parser;
        // Strip mode and delimiter are set before the line, because setCmd parses.
        parser.ArgDelimStrip = c.strip;
        parser.setArgDelim("'");
        parser.setCmd(c.line);
        const Parsed p = parsedOf(parser);
        EXPECT_EQ(p.arguments, c.arguments) << c.line.toStdString() << (c.strip ? "" : " (unstripped)");
        EXPECT_EQ(p.switches, c.switches) << c.line.toStdString() << (c.strip ? "" : " (unstripped)");
    }
}

TEST(Parser, DefaultsAndReparsing)
{
    Parser parser;
    EXPECT_EQ(parser.ArgDelim(), "\"");
    EXPECT_EQ(parser.SwChars(), "/-");
    // Cmd keeps the line without its outer blanks. Doubled quotes inside the default delimiter
    // collapse to one quote.
    parser.setCmd("  \"C:\\Program Files\\x.exe\" \"a \"\"b\"\"\" /check  ");
    EXPECT_EQ(parser.Cmd(), "\"C:\\Program Files\\x.exe\" \"a \"\"b\"\"\" /check");
    EXPECT_EQ(parser.ArgVal(1), Variant("C:\\Program Files\\x.exe"));
    EXPECT_EQ(parser.ArgVal(2), Variant("a \"b\""));
    // The name is trimmed before lookup, and the result is the 1-based index of the switch.
    EXPECT_EQ(parser.SwIsHere(" check "), 1);

    // New switch characters parse the same line again.
    parser.setSwChars("-");
    // With only "-" as a switch character, "/check" becomes the third argument.
    EXPECT_EQ(parser.ArgCount(), 3);
    EXPECT_EQ(parser.ArgVal(3), Variant("/check"));
    EXPECT_EQ(parser.SwCount(), 0);

    parser.Clear();
    EXPECT_EQ(parser.Cmd(), "");
    EXPECT_EQ(parser.ArgCount(), 0);
    EXPECT_EQ(parser.SwCount(), 0);
}

TEST(Parser, LookupsAnswerNullForWhatTheyDoNotHold)
{
    Parser parser;
    // A numeric text selects by index, so SwVal("2") is the value of the second switch, "b".
    parser.setCmd("in /2=zwei /b=x /B=y");
    EXPECT_EQ(parser.SwVal("2"), Variant("x"));  // a numeric text is an index
    EXPECT_EQ(parser.SwVal(1), Variant("zwei"));
    EXPECT_EQ(parser.SwVal("B"), Variant("y"));  // names compare exactly
    EXPECT_EQ(parser.SwIsHere("b"), 2);
    EXPECT_EQ(parser.SwIsHere("c"), 0);
    // Unknown names, indices past the count, Null and index 0 all give Null, not an error.
    EXPECT_EQ(parser.SwVal("c"), Variant::null());
    EXPECT_EQ(parser.SwVal(4), Variant::null());
    EXPECT_EQ(parser.SwVal(Variant::null()), Variant::null());
    EXPECT_EQ(parser.SwName(0), Variant::null());
    EXPECT_EQ(parser.SwName(3), Variant("B"));
    EXPECT_EQ(parser.ArgVal(2), Variant::null());
    // 40000 raises Overflow, while an index of 4 gives Null.
    EXPECT_EQ(value::errorOf([&] { parser.SwVal(40000); }), value::err::Overflow);
}

TEST(Parser, HoldsThirtyArgumentsAndSwitchesAndIgnoresTheRest)
{
    QString line;
    // 32 of each are offered. Only the first 30 arguments and 30 switches are kept, so s31 is not
    // found.
    for (int i = 1; i <= 32; ++i)
        line += QStringLiteral("a%1 ").arg(i);
    for (int i = 1; i <= 32; ++i)
        line += QStringLiteral("/s%1=%1 ").arg(i);
    Parser parser;
    parser.setCmd(line);
    EXPECT_EQ(parser.ArgCount(), 30);
    EXPECT_EQ(parser.ArgVal(30), Variant("a30"));
    EXPECT_EQ(parser.SwCount(), 30);
    EXPECT_EQ(parser.SwVal("s30"), Variant("30"));
    EXPECT_EQ(parser.SwIsHere("s31"), 0);
}
