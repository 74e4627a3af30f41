/*
 * Tests text helpers that take 1-based positions and lengths: padding, cutting, deleting,
 * inserting, searching by character sets, translating, replacing, unquoting, shortening, and
 * splitting paths on either slash or backslash. It also tests StringSplitter. Most helpers limit
 * texts and positions to 32767 and raise value errors on bad calls. The cases trace results at the
 * ends of the text and beyond them.
 */
#include "foundation/TextFunctions.h"
#include "foundation/FoundationTest.h"
#include "foundation/StringSplitter.h"

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// One checked call: its text for the failure message, the result and the expected text.
struct TextCase {
    const char* call;
    QString got;
    QString expected;
};

void expectAll(std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.call;
}

}  // namespace

TEST(TextFunctions, FillCutDeleteAndInsert)
{
    // Position 0 and negative starts lie before the text and are filled, so
    // StrMidPad("abc",0,3,"*") gives one fill and then "ab". Only the first character of a fill
    // text is used, so "-x" pads with '-'. StrPadLeft trims first, then pads on the left to the
    // text's own length when no length is given: "  7" becomes "007". StrDelete("abcdef",0,3)
    // covers positions 0 to 2, so only "ab" goes, and a range wholly outside the text changes
    // nothing. StrInsert appends at length plus one. An empty fill in StrNumPad pads with '0'.
    expectAll({
        {"StrMidPad(abc,2,4,*)", StrMidPad("abc", 2, 4, "*"), "bc**"},
        {"StrMidPad(abc,0,3,*)", StrMidPad("abc", 0, 3, "*"), "*ab"},
        {"StrMidPad(abc,5,2)", StrMidPad("abc", 5, 2), "  "},
        {"StrMidPad(abc,3)", StrMidPad("abc", 3), "c"},
        {"StrMidPad(abc,5)", StrMidPad("abc", 5), ""},
        {"StrMidPad('',1,1)", StrMidPad("", 1, 1), " "},
        {"StrMidPad(abc,-5,2,*)", StrMidPad("abc", -5, 2, "*"), "**"},
        {"StrMidPad(abc,2,0)", StrMidPad("abc", 2, 0), ""},
        {"StrPadRight(abc,5,-x)", StrPadRight("abc", 5, "-x"), "abc--"},
        {"StrPadRight(abc,2)", StrPadRight("abc", 2), "ab"},
        {"StrPadRight(abc,-1)", StrPadRight("abc", -1), ""},
        {"StrPadLeft('  7',,0)", StrPadLeft("  7", std::nullopt, "0"), "007"},
        {"StrPadLeft(12345,2)", StrPadLeft("12345", 2), "45"},
        {"StrPadLeft(' 7 ',3)", StrPadLeft(" 7 ", 3), "  7"},
        {"StrPadLeft(7,0)", StrPadLeft("7", 0), ""},
        {"StrCutRight(abc,1)", StrCutRight("abc", 1), "ab"},
        {"StrCutRight(abc,-2)", StrCutRight("abc", -2), "abc  "},
        {"StrCutRight(abc,5)", StrCutRight("abc", 5), ""},
        {"StrCutLeft(abc,1)", StrCutLeft("abc", 1), "bc"},
        {"StrCutLeft(abc,0)", StrCutLeft("abc", 0), "abc"},
        {"StrCutLeft(abc,9)", StrCutLeft("abc", 9), ""},
        {"StrDelete(abcdef,2,3)", StrDelete("abcdef", 2, 3), "aef"},
        {"StrDelete(abcdef,0,3)", StrDelete("abcdef", 0, 3), "cdef"},
        {"StrDelete(abcdef,4)", StrDelete("abcdef", 4), "abc"},
        {"StrDelete(abcdef,5,9)", StrDelete("abcdef", 5, 9), "abcd"},
        {"StrDelete(abc,4,1)", StrDelete("abc", 4, 1), "abc"},
        {"StrDelete(abc,-3,2)", StrDelete("abc", -3, 2), "abc"},
        {"StrInsert(abc,X,4)", StrInsert("abc", "X", 4), "abcX"},
        {"StrInsert(abc,X,5)", StrInsert("abc", "X", 5), "abc"},
        {"StrInsert(abc,X,1)", StrInsert("abc", "X", 1), "Xabc"},
        {"StrInsert(abc,X,0)", StrInsert("abc", "X", 0), "abc"},
        {"StrInsert(abc,'',2)", StrInsert("abc", "", 2), "abc"},
        {"StrNumPad(3,2,'')", StrNumPad(3, 2, ""), "03"},
        {"StrNumPad(2021,4,'')", StrNumPad(2021, 4, ""), "2021"},
        {"StrNumPad(12345,2,'')", StrNumPad(12345, 2, ""), "45"},
        {"StrNumPad(-5,4,0)", StrNumPad(-5, 4, "0"), "00-5"},
        {"StrNumPad2(7,3,*)", StrNumPad2(7, 3, "*"), "**7"},
    });
}

TEST(TextFunctions, FindTranslateReplaceAndUnquote)
{
    struct FindCase {
        const char* call;
        int got;
        int expected;
    };
    // Positions are 1-based and 0 means not found. With an empty set no character is found, but
    // every character counts as not in it, so forward gives 1 and backward gives 3. StrLenZ stops
    // at the first NUL.
    const FindCase finds[] = {
        {"StrFindAny(a,b;c / ,;)", StrFindAny("a,b;c", ",;"), 2},
        {"StrFindSet(a,b;c / ,; backward)", StrFindSet("a,b;c", ",;", false, true), 4},
        {"StrFindNotAny('  x',' ')", StrFindNotAny("  x", " "), 3},
        {"StrFindSet(xax,x,not,backward)", StrFindSet("xax", "x", true, true), 2},
        {"StrFindAny(abc,'')", StrFindAny("abc", ""), 0},
        {"StrFindNotAny(abc,'')", StrFindNotAny("abc", ""), 1},
        {"StrFindSet(abc,'',not,backward)", StrFindSet("abc", "", true, true), 3},
        {"StrFindSet('',x,not,forward)", StrFindSet("", "x", true, false), 0},
        {"StrFindAny(abc,xyz)", StrFindAny("abc", "xyz"), 0},
        {"StrLenZ(ab NUL cd)", StrLenZ(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), 2},
        {"StrLenZ(abc)", StrLenZ("abc"), 3},
    };
    for (const FindCase& c : finds)
        EXPECT_EQ(c.got, c.expected) << c.call;

    // StrTranslate maps each character of the second text to the character at the same place in
    // the third. The first occurrence of a repeated character wins, and a character without a
    // partner stays. StrReplace makes one pass over the original, matches case exactly and leaves
    // the text alone when the search text is empty. StrUnquote trims, removes the outer quotes,
    // halves doubled quotes and accepts a missing closing quote.
    expectAll({
        {"StrTranslate(a.b,c / ., / ;)", StrTranslate("a.b,c", ".,", ";"), "a;b,c"},
        {"StrTranslate(abca / aa / xy)", StrTranslate("abca", "aa", "xy"), "xbcx"},
        {"StrTranslate(abc / '' / x)", StrTranslate("abc", "", "x"), "abc"},
        {"StrReplace(aaa,a,aa)", StrReplace("aaa", "a", "aa"), "aaaaaa"},
        {"StrReplace(abc,'',x)", StrReplace("abc", "", "x"), "abc"},
        {"StrReplace(abab,ab,b)", StrReplace("abab", "ab", "b"), "bb"},
        {"StrReplace(aAa,a,-)", StrReplace("aAa", "a", "-"), "-A-"},
        {"StrUnquote(\"a\"\"b\")", StrUnquote("\"a\"\"b\""), "a\"b"},
        {"StrUnquote('x' / ')", StrUnquote("'x'", "'"), "x"},
        {"StrUnquote(x)", StrUnquote("x"), "x"},
        {"StrUnquote(  \"x  )", StrUnquote("  \"x  "), "x"},
        {"StrUnquote('x' / '')", StrUnquote(" 'x' ", ""), "'x'"},
        {"StrUnquote(##a####b## / ##)", StrUnquote("##a####b##", "##"), "##a##b##"},
    });
}

TEST(TextFunctions, ShortenKeepsHeadAndTail)
{
    const QString fifty = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN");
    ASSERT_EQ(fifty.size(), 50);
    // The default keeps 30 characters: the head is 30 - 3 - 4 = 23, then "...", then the last 4.
    // With 40 and a tail of 0 the head is 37. A limit of 5 with a tail of 4 leaves a negative
    // head, hence the error.
    EXPECT_EQ(StrShorten(fifty), fifty.left(23) + "..." + fifty.right(4));
    EXPECT_EQ(StrShorten(fifty, 40, 0), fifty.left(37) + "...");
    EXPECT_EQ(StrShorten(fifty).size(), 30);
    EXPECT_EQ(StrShorten("  short  "), "short");
    EXPECT_EQ(StrShorten(fifty, 50), fifty);
    EXPECT_EQ(value::errorOf([&] { StrShorten(fifty, 5, 4); }), value::err::InvalidProcedureCall);
}

TEST(TextFunctions, ErrorsOfFillAndSixteenBitLimits)
{
    EXPECT_EQ(value::errorOf([] { StrMidPad("abc", 5, 2, ""); }), value::err::InvalidProcedureCall);
    EXPECT_EQ(value::errorOf([] { StrPadRight("a", 3, ""); }), value::err::InvalidProcedureCall);
    EXPECT_EQ(value::errorOf([] { StrPadLeft("a", 3, ""); }), value::err::InvalidProcedureCall);
    // No fill character needed, no error.
    EXPECT_EQ(StrPadRight("abc", 2, ""), "ab");

    // 32767 is the longest text these functions take. One character more, or a position of ±40000,
    // raises Overflow.
    const QString longest(32767, u'x');
    const QString tooLong(32768, u'x');
    EXPECT_EQ(StrFindNotAny(longest, "x"), 0);
    EXPECT_EQ(StrMidPad(longest, 32767), "x");
    EXPECT_EQ(value::errorOf([&] { StrMidPad(tooLong, 1, 1); }), value::err::Overflow);
    EXPECT_EQ(value::errorOf([&] { StrFindAny(tooLong, "y"); }), value::err::Overflow);
    EXPECT_EQ(value::errorOf([&] { StrReplace(tooLong, "x", "y"); }), value::err::Overflow);
    EXPECT_EQ(value::errorOf([] { StrMidPad("abc", 40000); }), value::err::Overflow);
    EXPECT_EQ(value::errorOf([] { StrCutRight("abc", -40000); }), value::err::Overflow);
    // StrShorten counts in 32 bits.
    EXPECT_EQ(StrShorten(tooLong).size(), 30);
}

TEST(TextFunctions, PathPartsWithBothSeparators)
{
    // PathParent keeps the last separator of either kind. PathBaseName drops only the last
    // extension and treats ".profile" as all extension. PathExtension returns "." when there is
    // none. PathCombine trims both parts and joins them with one separator, a backslash when the
    // folder is empty.
    expectAll({
        {"PathParent(C:\\Daten\\Buch.xls)", PathParent("C:\\Daten\\Buch.xls"), "C:\\Daten\\"},
        {"PathParent(C:)", PathParent("C:"), "C:\\"},
        {"PathParent(Buch.xls)", PathParent("Buch.xls"), ""},
        {"PathParent(/home/anna/Buch.xls)", PathParent("/home/anna/Buch.xls"), "/home/anna/"},
        {"PathParent(/srv/data\\Buch.xls)", PathParent("/srv/data\\Buch.xls"), "/srv/data\\"},
        {"PathFileName(C:\\Daten\\)", PathFileName("C:\\Daten\\"), ""},
        {"PathFileName(/tmp/a.txt)", PathFileName("/tmp/a.txt"), "a.txt"},
        {"PathFileName(Buch)", PathFileName("Buch"), "Buch"},
        {"PathFileName('')", PathFileName(""), ""},
        {"PathBaseName(C:\\Daten\\a.b.xls)", PathBaseName("C:\\Daten\\a.b.xls"), "a.b"},
        {"PathBaseName(/home/anna/a.b.xls)", PathBaseName("/home/anna/a.b.xls"), "a.b"},
        {"PathBaseName(.profile)", PathBaseName(".profile"), ""},
        {"PathBaseName(/srv/x.d/Buch)", PathBaseName("/srv/x.d/Buch"), "Buch"},
        {"PathExtension(Buch)", PathExtension("Buch"), "."},
        {"PathExtension(Buch.xls)", PathExtension("Buch.xls"), ".xls"},
        {"PathExtension(/srv/x.d/Buch)", PathExtension("/srv/x.d/Buch"), "."},
        {"PathExtension(C:\\a.b\\c.tdb5f)", PathExtension("C:\\a.b\\c.tdb5f"), ".tdb5f"},
        {"PathCombine( C:\\Daten , \\Buch.xls)", PathCombine(" C:\\Daten ", "\\Buch.xls"), "C:\\Daten\\Buch.xls"},
        {"PathCombine('', Buch.xls)", PathCombine("", "Buch.xls"), "\\Buch.xls"},
        {"PathCombine(/home/anna, /Buch.xls)", PathCombine("/home/anna", "/Buch.xls"), "/home/anna/Buch.xls"},
        {"PathCombine(/home/anna/, Buch.xls)", PathCombine("/home/anna/", " Buch.xls"), "/home/anna/Buch.xls"},
    });
}

TEST(StringSplitter, CountsWordsAsSplit)
{
    struct Case {
        const char* text;
        const char* separator;
        QStringList words;
    };
    // A separator at the end adds no empty last word, so "a,,b," has 3 words and "," has one empty
    // word. An empty text has no words.
    const Case cases[] = {
        {"a,,b,", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {",", ",", {""}},
        {"", ",", {}},
        {"a", ",", {"a"}},
        {"1020;;1000", ";", {"1020", "", "1000"}},
        {"a<>b<>", "<>", {"a", "b"}},
    };
    StringSplitter splitter;
    EXPECT_EQ(splitter.Count(), 0);
    for (const Case& c : cases) {
        splitter.Split(c.text, c.separator);
        ASSERT_EQ(splitter.Count(), c.words.size()) << c.text;
        // Word(0) is allowed and returns "".
        EXPECT_EQ(splitter.Word(0), "") << c.text;
        for (int i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(splitter.Word(i + 1), c.words[i]) << c.text << " word " << i + 1;
    }
}

TEST(StringSplitter, WordOutsideTheCountAndEmptySeparatorRaise)
{
    StringSplitter splitter;
    splitter.Split("a,,b,", ",");
    EXPECT_EQ(value::errorOf([&] { splitter.Word(4); }), value::err::SubscriptOutOfRange);
    EXPECT_EQ(value::errorOf([&] { splitter.Word(-1); }), value::err::SubscriptOutOfRange);
    EXPECT_EQ(value::errorOf([&] { splitter.Split("a,b", ""); }), value::err::InvalidProcedureCall);
    // The refused split leaves the previous words in place.
    EXPECT_EQ(splitter.Count(), 3);
    EXPECT_EQ(value::errorOf([&] { splitter.Split(QString(32768, u','), ","); }), value::err::Overflow);
}
