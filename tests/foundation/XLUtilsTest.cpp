/*
 * Tests cell-formatting and address helpers on the fixture's worksheet. It covers number format
 * texts, which the setters also apply when given a range, and the borders, values, formats and
 * indents that CellWrite writes. It also covers frames, title rows, A1 and R1C1 address texts,
 * field texts and conversion from centimetres to points. Results are read back through the range's
 * Borders, Text and Value.
 */
#include "foundation/XLUtils.h"

#include "foundation/SheetsFixture.h"

using namespace foundation;
using sheetstest::SheetsFixture;
using value::Variant;

namespace {

// The line styles of top, bottom, left, right, inside vertical and inside horizontal.
std::vector<int> lineStyles(const xl::Range& range)
{
    // Converts each edge's line style to a long in a fixed order, so a whole border state compares
    // as one vector.
    std::vector<int> styles;
    for (int index : {xl::xlEdgeTop, xl::xlEdgeBottom, xl::xlEdgeLeft, xl::xlEdgeRight, xl::xlInsideVertical,
             xl::xlInsideHorizontal})
        styles.push_back(value::CLng(range.Borders(index).LineStyle()));
    return styles;
}

constexpr int None = xl::xlLineStyleNone;
constexpr int Line = xl::xlContinuous;
constexpr int Double = xl::xlDouble;

} // namespace

TEST(XLUtils, NumberFormats)
{
    const QString zeroDash = "\\-   ";
    // NumberFormatMask defaults to 2 decimals and gives none for 0 or less. The boolean of
    // CellFormatAmount chooses whether zero shows as a number or as the dash. Called with no
    // range, the setters return their format text.
    const std::pair<QString, QString> cases[] = {
        {NumberFormatMask(), "#,##0.00"},
        {NumberFormatMask(0), "#,##0"},
        {NumberFormatMask(-1), "#,##0"},
        {NumberFormatMask(3), "#,##0.000"},
        {CellFormatAmount(std::nullopt, 2, true), "#,##0.00;-#,##0.00;#,##0.00"},
        {CellFormatAmount(std::nullopt, 2, false), "#,##0.00;-#,##0.00;" + zeroDash},
        {CellFormatAmountZeroDash(std::nullopt, 0), "#,##0;-#,##0;" + zeroDash},
        {CellFormatSigned(std::nullopt, 1), "+#,##0.0;-#,##0.0;" + zeroDash},
        {CellFormatPositive(std::nullopt, 2), "#,##0.00;;"},
        {CellFormatDate(std::nullopt), "dd/mm/yy"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(format, expected);
    EXPECT_NO_THROW(CellFormatSet(std::nullopt, "0.00"));
}

TEST_F(SheetsFixture, NumberFormatsAreSetAndShowAsMeant)
{
    const auto shown = [&](const char* address, const Variant& v) {
        const xl::Range cell = sheet()->Range(address);
        cell.setValue(v);
        return value::CStr(cell.Text());
    };
    CellFormatAmount(sheet()->Range("A1:A2"), 2, false);
    EXPECT_EQ(shown("A1", 0.0), "-   ");
    EXPECT_EQ(shown("A2", -5.0), "-5.00");
    CellFormatPositive(sheet()->Range("B1:B3"), 2);
    EXPECT_EQ(shown("B1", -5.0), "");
    EXPECT_EQ(shown("B2", 0.0), "");
    EXPECT_EQ(shown("B3", 1234.5), "1'234.50");
    EXPECT_EQ(value::CStr(sheet()->Range("C1").NumberFormat()), "General");
    const QString date = CellFormatDate(sheet()->Range("C1"));
    // CellFormatDate returns the format it set, so the cell's format can be compared against it.
    EXPECT_EQ(value::CStr(sheet()->Range("C1").NumberFormat()), date);
}

TEST_F(SheetsFixture, CellWriteBorderKinds)
{
    struct Case {
        int kind;
        std::vector<int> styles;
    };
    const Case cases[] = {
        {BorderKindNone, {None, None, None, None, None, None}},
        {BorderKindFrame, {Line, Line, Line, Line, None, None}},
        {BorderKindBottom, {Double, Line, Double, Double, Double, Double}},
        {BorderKindBottomDouble, {Double, Double, Double, Double, Double, Double}},
        {7, {Double, Double, Double, Double, Double, Double}},
    };
    for (const Case& c : cases) {
        const xl::Range block = sheet()->Range("B2:C3");
        // Every line is made double first, so each kind shows which lines it replaces. None clears
        // all lines, Frame draws the outer lines and clears the inside ones, and Bottom redraws
        // only the bottom edge as a single line. BottomDouble and kind 7 leave every line double.
        block.Borders().setLineStyle(xl::xlDouble);
        CellWrite(block, Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(), c.kind);
        EXPECT_EQ(lineStyles(block), c.styles) << "kind " << c.kind;
        // A missing value writes nothing, so the first cell stays empty.
        EXPECT_TRUE(block.Value().arrayValue()->at(1, 1).isEmpty()) << "kind " << c.kind;
    }
}

TEST_F(SheetsFixture, CellWriteAppliesWhatIsGivenAndStopsAtNull)
{
    const xl::Range cell = sheet()->Range("B2");
    cell.setValue("alt");
    // With a null value, the format, alignment and border still apply, but the old text stays and
    // the indent of 3 is not set. The next call, which has a value, sets the indent.
    CellWrite(cell, Variant::null(), "0.00", xl::xlRight, Variant::missing(), BorderKindFrame, 3);
    EXPECT_EQ(value::CStr(cell.NumberFormat()), "0.00");
    EXPECT_EQ(value::CLng(cell.HorizontalAlignment()), xl::xlRight);
    EXPECT_EQ(lineStyles(cell)[0], Line);
    EXPECT_EQ(value::CStr(cell.Value()), "alt");
    EXPECT_EQ(value::CLng(cell.IndentLevel()), 0);

    CellWrite(cell, "Konto", Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(), 3);
    EXPECT_EQ(value::CStr(cell.Value()), "Konto");
    EXPECT_EQ(value::CLng(cell.IndentLevel()), 3);

    sheet()->Range("B1").setValue(41.0);
    // A fourth argument of true writes the text as an R1C1 formula relative to B2, so R[-1]C is B1
    // and the result is 42. With false, "12" is written as an entry and reads back as the number
    // 12.
    CellWrite(cell, "=R[-1]C+1", Variant::missing(), Variant::missing(), true);
    EXPECT_EQ(value::CStr(cell.Formula()), "=B1+1");
    EXPECT_EQ(value::CDbl(cell.Value()), 42.0);
    CellWrite(cell, "12", Variant::missing(), Variant::missing(), false);
    EXPECT_EQ(cell.Value(), Variant(12.0));
}

TEST_F(SheetsFixture, FramesAndTitleRows)
{
    const xl::Range block = sheet()->Range("A3:C4");
    BordersSet(block, xl::xlContinuous, false); // given: its value does not matter
    EXPECT_EQ(lineStyles(block), std::vector<int>({Line, Line, Line, Line, Line, None}));
    // A missing third argument leaves out the inside vertical lines, and the given fourth draws
    // the inside horizontal ones. The outer edges take the style in both calls.
    BordersSet(block, xl::xlDouble, Variant::missing(), true);
    EXPECT_EQ(lineStyles(block), std::vector<int>({Double, Double, Double, Double, None, Double}));
    // RangeFrame redraws a single-line frame with no inside lines, writes its text into the last
    // cell, C4, and aligns the whole block.
    RangeFrame(block, "Soll", xl::xlCenter);
    EXPECT_EQ(lineStyles(block), std::vector<int>({Line, Line, Line, Line, None, None}));
    EXPECT_EQ(value::CStr(sheet()->Range("C4").Value()), "Soll");
    EXPECT_EQ(value::CLng(block.HorizontalAlignment()), xl::xlCenter);

    TitleRowWrite(sheet()->Range("A2"), "Journal");
    EXPECT_EQ(value::CStr(sheet()->Range("A2").Value()), "Journal");
    EXPECT_EQ(sheet()->Range("A2").Font().Bold(), Variant(true));
    EXPECT_EQ(value::CLng(sheet()->Range("A2").VerticalAlignment()), xl::xlTop);
    EXPECT_EQ(value::CDbl(sheet()->Rows(2).RowHeight()), 15.0);
    EXPECT_EQ(sheet()->Range("B2").Font().Bold(), Variant(false));
    TitleRowWrite(sheet()->Range("A1"), Variant::missing(), false);
    EXPECT_EQ(sheet()->Range("A1").Font().Bold(), Variant(false));
    EXPECT_TRUE(sheet()->Range("A1").Value().isEmpty());
}

TEST(XLUtils, AddressTexts)
{
    // ColumnName counts in base 26 with no zero digit: 27 is AA, and 703 = 26 + 676 + 1 is AAA. A
    // row or column of 0 leaves that part out of the address. Negative sizes in RangeAddressSized
    // count back from the start: 3 rows up from row 10 end at row 8. Relative R1C1 offsets carry
    // their sign in brackets, and a zero offset leaves the letter bare.
    const std::pair<QString, QString> cases[] = {
        {ColumnName(1), "A"},
        {ColumnName(27), "AA"},
        {ColumnName(28), "AB"},
        {ColumnName(703), "AAA"},
        {ColumnName(0), ""},
        {ColumnName(-3), ""},
        {CellAddress(12, 2), "B12"},
        {CellAddress(0, 2), "B"},
        {RangeAddress(1, 1, 9, 3), "A1:C9"},
        {RangeAddress(1, 0, 5, 0), "1:5"},
        {RangeAddress(0, 1, 0, 3), "A:C"},
        {RangeAddressSized(4, 2, 3, 2), "B4:C6"},
        {RangeAddressSized(4, 2, 1, 1), "B4:B4"},
        {RangeAddressSized(4, 2, 0, 1), "B4:B5"},
        {RangeAddressSized(10, 3, -3, -2), "C10:B8"},
        {R1C1Part("R", 5, true), "R5"},
        {R1C1Part("R", 0, true), "R"},
        {R1C1Part("C", -2), "C[-2]"},
        {R1C1Ref(1, -2), "R[+1]C[-2]"},
        {R1C1Ref(0, 3), "RC[+3]"},
        {R1C1Ref(0, 0), "RC"},
        {R1C1Ref(4, 2, true), "R4C2"},
        {R1C1RangeSized(0, 0, 3, 2), "RC:R[+2]C[+1]"},
        {R1C1RangeSized(-1, 0, 0, 1), "R[-1]C:RC"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST(XLUtils, FieldTextAndPoints)
{
    // Numbers are rounded to whole text with halves going to the even neighbour: 12.5 gives 12 and
    // 13.5 gives 14.
    const std::pair<Variant, QString> cases[] = {
        {Variant::null(), ""},
        {Variant(12.0), "12"},
        {Variant(12.5), "12"},
        {Variant(13.5), "14"},
        {Variant("A-7"), "A-7"},
        {Variant(int(-4)), "-4"},
        {Variant(""), ""},
    };
    for (const auto& [field, expected] : cases)
        EXPECT_EQ(FieldText(field), expected) << field;
    // 2.54 cm is one inch, which is 72 points.
    EXPECT_FLOAT_EQ(CmToPoints(2.54f), 72.0f);
    EXPECT_FLOAT_EQ(CmToPoints(1.0f), 72.0f / 2.54f);
}
