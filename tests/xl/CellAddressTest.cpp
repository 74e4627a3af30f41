/*
 * Checks the address helpers in four areas: column numbers against letters, areas written and
 * parsed in A1 and R1C1 notation, single address parts with their dollars or brackets, and row or
 * column spans. It also checks when a text has the form of a name. Most cases run both ways, so a
 * written form must parse back to the same area. Each refused input is reported with its own text.
 */
#include "xl/CellAddress.h"

#include <gtest/gtest.h>

using namespace xl;

TEST(CellAddress, ColumnLettersBothWays)
{
    struct Case {
        int column;
        const char* letters;
    };
    // Letters count in bijective base 26. For example, 27 is one full alphabet plus one, which
    // gives AA, and 16384 is 24·676 + 6·26 + 4, which gives X, F, D, the last column a sheet has.
    const Case cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnLetters(c.column), QString::fromLatin1(c.letters));
        EXPECT_EQ(ColumnNumber(QString::fromLatin1(c.letters).toLower()), c.column);
    }
    EXPECT_EQ(ColumnLetters(0), QString());
    EXPECT_EQ(ColumnLetters(-3), QString());
    EXPECT_EQ(ColumnNumber(QStringLiteral("XFE")), 0); // one past the last column
    EXPECT_EQ(ColumnNumber(QStringLiteral("ABCD")), 0);
    EXPECT_EQ(ColumnNumber(QStringLiteral("A1")), 0);
}

TEST(CellAddress, AreasWriteInBothNotations)
{
    struct Case {
        Area area;
        const char* a1;
        const char* r1c1;
    };
    // The braces give first row, first column, last row and last column, as cell(4, 2) reading
    // $B$4 shows. A span of one row or column shrinks to a single part in R1C1 but keeps both ends
    // in A1.
    const Case cases[] = {
        {Area::cell(4, 2), "$B$4", "R4C2"},
        {Area {4, 2, 6, 3}, "$B$4:$C$6", "R4C2:R6C3"},
        {Area::rows(4, 14), "$4:$14", "R4:R14"},
        {Area::rows(6, 6), "$6:$6", "R6"},
        {Area::columns(3, 5), "$C:$E", "C3:C5"},
        {Area::columns(3, 3), "$C:$C", "C3"},
        {Area::cell(MaxRows, MaxColumns), "$XFD$1048576", "R1048576C16384"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatArea(c.area), QString::fromLatin1(c.a1));
        EXPECT_EQ(formatArea(c.area, Notation::R1C1), QString::fromLatin1(c.r1c1));
        // parseAddress returns a list of areas, so front() takes the only one each written form
        // produced.
        const auto back = parseAddress(QString::fromLatin1(c.a1));
        ASSERT_TRUE(back) << c.a1;
        EXPECT_EQ(back->front(), c.area) << c.a1;
        const auto backR1C1 = parseAddress(QString::fromLatin1(c.r1c1), Notation::R1C1);
        ASSERT_TRUE(backR1C1) << c.r1c1;
        EXPECT_EQ(backR1C1->front(), c.area) << c.r1c1;
    }
    EXPECT_EQ(formatArea(Area::cell(4, 2), Notation::A1, false, false), QStringLiteral("B4"));
    // Relative R1C1 is written as offsets from the base cell at row 5, column 2. Row 4 becomes
    // R[-1], and a column offset of 0 leaves a bare C.
    EXPECT_EQ(formatArea(Area::cell(4, 2), Notation::R1C1, false, false, 5, 2), QStringLiteral("R[-1]C"));
}

TEST(CellAddress, ParsesListsAndRefusesWhatIsNoAddress)
{
    const auto areas = parseAddress(QStringLiteral("R5C1:R9C18,R12C3"), Notation::R1C1);
    ASSERT_TRUE(areas);
    ASSERT_EQ(areas->size(), 2u);
    EXPECT_EQ((*areas)[0], (Area {5, 1, 9, 18}));
    EXPECT_EQ((*areas)[1], Area::cell(12, 3));
    // Reversed corners are put in order.
    EXPECT_EQ(parseAddress(QStringLiteral("C9:A7"))->front(), (Area {7, 1, 9, 3}));
    // With the base cell at row 5, column 3, RC[2] becomes row 5 and column 3 + 2 = 5.
    EXPECT_EQ(parseAddress(QStringLiteral("RC[2]"), Notation::R1C1, 5, 3)->front(), Area::cell(5, 5));
    // Each of these is refused whole rather than read in part: a lone column or row, an unfinished
    // or three-part range, a cell past XFD or row 1048576, a cell mixed with a row, and a text
    // shaped like a name.
    for (const char* bad : {"", "A", "5", "A0", "XFE1", "A1048577", "A1:", "A1:B2:C3", "Saldo1234", "A1:3"})
        EXPECT_FALSE(parseAddress(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(parseAddress(QStringLiteral("R0C1"), Notation::R1C1));
}

TEST(CellAddress, PartsKeepTheirDollarsAndBracketsAndRefuseTheRest)
{
    struct Case {
        const char* text;
        bool hasColumn;
        int column;
        bool columnAbsolute;
        bool hasRow;
        int row;
        bool rowAbsolute;
    };
    const Case a1[] = {{"B4", true, 2, false, true, 4, false}, {"$B$4", true, 2, true, true, 4, true},
        {"b$4", true, 2, false, true, 4, true}, {"$B4", true, 2, true, true, 4, false},
        {"$C", true, 3, true, false, 0, false}, {"$7", false, 0, false, true, 7, true},
        {"xfd1048576", true, 16384, false, true, 1048576, false}};
    const auto check = [](const Case& c, const std::optional<AddressPart>& p) {
        ASSERT_TRUE(p) << c.text;
        EXPECT_EQ(p->hasColumn, c.hasColumn) << c.text;
        EXPECT_EQ(p->hasRow, c.hasRow) << c.text;
        EXPECT_EQ(std::make_pair(p->column, p->columnAbsolute), std::make_pair(c.column, c.columnAbsolute)) << c.text;
        EXPECT_EQ(std::make_pair(p->row, p->rowAbsolute), std::make_pair(c.row, c.rowAbsolute)) << c.text;
    };
    for (const Case& c : a1)
        check(c, parseA1Part(QString::fromLatin1(c.text)));
    for (const char* bad : {"", "$", "$$4", "B$", "B$$4", "ABCD1", "4B", "B 4", "B4 ", "B99999999999", "B0", "Ä4"})
        EXPECT_FALSE(parseA1Part(QString::fromLatin1(bad))) << bad;

    // A bare number is absolute, and a bracketed one is a relative offset that may carry a sign.
    // RC has both offsets 0, and a missing R or C clears its has-flag.
    const Case r1c1[] = {{"R4C2", true, 2, true, true, 4, true}, {"r[-1]c[+2]", true, 2, false, true, -1, false},
        {"RC", true, 0, false, true, 0, false}, {"C[3]", true, 3, false, false, 0, false},
        {"R1048576", false, 0, false, true, 1048576, true}};
    for (const Case& c : r1c1)
        check(c, parseR1C1Part(QString::fromLatin1(c.text)));
    for (const char* bad :
        {"", "R0", "C16385", "R1048577", "R[1", "R[]", "R[+]", "R1[2]", "CR", "R4C2x", "R[99999999999]"})
        EXPECT_FALSE(parseR1C1Part(QString::fromLatin1(bad))) << bad;
}

TEST(CellAddress, SpansAllowBlanksAndDollarsAndNamesTheirCharacters)
{
    using Span = std::optional<std::pair<int, int>>;
    // Blanks and dollars are dropped and the ends are put in order, so 9 and 3 give rows 3 to 9. A
    // single number gives a span of one row.
    EXPECT_EQ(parseRowSpan(QStringLiteral(" $9 : 3 ")), Span({3, 9}));
    EXPECT_EQ(parseRowSpan(QStringLiteral("12")), Span({12, 12}));
    for (const char* bad : {"", "0", "1:", ":2", "1:2:3", "1048577", "$$1", "A1", "99999999999"})
        EXPECT_FALSE(parseRowSpan(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(parseColumnSpan(QStringLiteral("\t$e:c")), Span({3, 5}));
    EXPECT_EQ(parseColumnSpan(QStringLiteral("XFD")), Span({16384, 16384}));
    for (const char* bad : {"", "XFE", "ABCD", "A1", "A:", "A B"})
        EXPECT_FALSE(parseColumnSpan(QString::fromLatin1(bad))) << bad;

    // A name may start with a letter, an underscore or a backslash. It may hold dots, question
    // marks, digits and non-ASCII letters, and a letter outside the basic plane counts too.
    for (const QString& name : {QStringLiteral("Saldo"), QStringLiteral("_x.1?"), QStringLiteral("\\Ablage"),
             QStringLiteral("Größe2"), QString::fromUcs4(U"\U0001D400b")})
        EXPECT_TRUE(hasNameForm(name)) << qPrintable(name);
    for (const QString& name : {QString(), QStringLiteral("1a"), QStringLiteral(".a"), QStringLiteral("?"),
             QStringLiteral("a b"), QStringLiteral("a-b"), QString(QChar(0xD800))})
        EXPECT_FALSE(hasNameForm(name)) << qPrintable(name);
}
