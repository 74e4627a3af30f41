/*
 * Checks the format properties of Range through XlFixture: fonts, fills, borders, alignment,
 * merging, and number formats with the texts they produce. A property that differs across a range
 * reads as null. Formats for the whole sheet, a row or a column reach cells made later, and they
 * combine where they cross. Equal looks share records in the book's format table, and values out
 * of range raise an application-defined error.
 */
#include "XlFixture.h"

#include "xl/Range.h"

using namespace xl;
using namespace xltest;
using value::Variant;

using RangeFormats = XlFixture;

TEST_F(RangeFormats, FontsReadNullWhenMixedAndWholeRowsAndSheetsReachNewCells)
{
    // Bold reads true only while all four cells agree, and turning B2 off makes the block mixed.
    const Range block = sheet->Range(QStringLiteral("A1:B2"));
    block.Font().setBold(true);
    EXPECT_EQ(block.Font().Bold(), Variant(true));
    cell("B2").Font().setBold(false);
    EXPECT_EQ(block.Font().Bold(), Variant::null());

    // The blank sheet's look: all cells Tahoma 8, automatic colour.
    const Range all = sheet->Cells();
    // Cells() with no arguments is the whole sheet, so these settings become the look of every
    // cell, existing or made later.
    all.Font().setName(QStringLiteral("Tahoma"));
    all.Font().setSize(8);
    all.Font().setUnderline(Variant(xlUnderlineStyleNone));
    all.Font().setColorIndex(xlColorIndexAutomatic);
    // The row and the column block each lay their own property over the sheet's defaults, without
    // dropping the Tahoma 8 set above.
    sheet->Rows(3).Font().setBold(true);
    sheet->Columns(QStringLiteral("G:K")).setNumberFormat(QStringLiteral("#,##0.00"));
    cell("Z500").setValue(Variant(1));
    EXPECT_EQ(cell("Z500").Font().Name(), Variant("Tahoma"));
    EXPECT_EQ(cell("Z500").Font().Size(), Variant(8.0));
    EXPECT_EQ(cell("B2").Font().Name(), Variant("Tahoma")); // cells that existed changed as well
    EXPECT_EQ(cell("C3").Font().Bold(), Variant(true));
    // Where a formatted row crosses a formatted column the cell has both.
    EXPECT_EQ(cell("H3").Font().Bold(), Variant(true));
    EXPECT_EQ(cell("H3").NumberFormat(), Variant("#,##0.00"));
    // H9 lies in the formatted columns but outside row 3, so it is not bold.
    EXPECT_EQ(cell("H9").Font().Bold(), Variant(false));
    EXPECT_EQ(sheet->Rows(3).Font().Size(), Variant(8.0));
    EXPECT_EQ(cell("A1").Font().ColorIndex(), Variant(xlColorIndexAutomatic));
    EXPECT_EQ(cell("A1").Font().Color(), Variant(0));

    cell("A1").Font().setUnderline(Variant(true));
    EXPECT_EQ(cell("A1").Font().Underline(), Variant(xlUnderlineStyleSingle));
    cell("A1").Font().setColor(255);
    // A colour given as a value reads back as a palette index, 3 for 255.
    EXPECT_EQ(cell("A1").Font().ColorIndex(), Variant(3));
    // Size 0, palette index 57 and underline style 3 are refused.
    EXPECT_EQ(errorOf([&] { cell("A1").Font().setSize(0); }), value::err::ApplicationDefined);
    EXPECT_EQ(errorOf([&] { cell("A1").Font().setColorIndex(57); }), value::err::ApplicationDefined);
    EXPECT_EQ(errorOf([&] { cell("A1").Font().setUnderline(Variant(3)); }), value::err::ApplicationDefined);
}

TEST_F(RangeFormats, FillsAsRowMarkingReadsThem)
{
    const Range a1 = cell("A1");
    // An untouched cell reads 16777215 with no pattern and no palette index, the state the later
    // reset paints back.
    EXPECT_EQ(a1.Interior().Color(), Variant(16777215));
    EXPECT_EQ(a1.Interior().Pattern(), Variant(xlPatternNone));
    EXPECT_EQ(a1.Interior().ColorIndex(), Variant(xlColorIndexNone));

    const Range row = sheet->Range(QStringLiteral("A5:R5"));
    // Setting only a colour switches the pattern to solid across A5:R5 but not S5, and the colour
    // reads back as index 35.
    row.Interior().setColor(13434828);
    EXPECT_EQ(cell("R5").Interior().Pattern(), Variant(xlSolid));
    EXPECT_EQ(cell("A5").Interior().ColorIndex(), Variant(35));
    EXPECT_EQ(cell("S5").Interior().Color(), Variant(16777215));

    // Painting back with the standard colour and A1's pattern removes the fill.
    row.Interior().setColor(16777215);
    row.Interior().setPattern(xlPatternNone);
    EXPECT_EQ(row.Interior().Pattern(), Variant(xlPatternNone));
    // Index 35 gives 13434828 again, so index and colour map to each other both ways.
    row.Interior().setColorIndex(35);
    EXPECT_EQ(row.Interior().Color(), Variant(13434828));
    EXPECT_EQ(errorOf([&] { row.Interior().setPattern(42); }), value::err::ApplicationDefined);
}

TEST_F(RangeFormats, BordersFrameTheRangeAndItsInnerLines)
{
    const Range block = sheet->Range(QStringLiteral("B2:D4"));
    // Only the four outer edges are drawn, and style 0 for the inner lines reads back as no line.
    for (int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight})
        block.Borders(edge).setLineStyle(xlContinuous);
    for (int inner : {xlInsideVertical, xlInsideHorizontal})
        block.Borders(inner).setLineStyle(0);
    EXPECT_EQ(block.Borders(xlEdgeBottom).LineStyle(), Variant(xlContinuous));
    // A cell reports a block edge only where it lies on that edge: B2 is on the left edge, C3 is
    // inside.
    EXPECT_EQ(cell("B2").Borders(xlEdgeLeft).LineStyle(), Variant(xlContinuous));
    EXPECT_EQ(cell("C3").Borders(xlEdgeLeft).LineStyle(), Variant(xlLineStyleNone));
    EXPECT_EQ(block.Borders(xlInsideHorizontal).LineStyle(), Variant(xlLineStyleNone));
    // Borders() without an index covers every line, and these differ, so it reads null.
    EXPECT_EQ(block.Borders().LineStyle(), Variant::null());

    // A total line: continuous thin top, double thick bottom; inner lines of one row are no error.
    const Range total = sheet->Range(QStringLiteral("C9:R9"));
    total.Borders(xlEdgeTop).setLineStyle(xlContinuous);
    total.Borders(xlEdgeTop).setWeight(xlThin);
    total.Borders(xlEdgeTop).setColorIndex(xlColorIndexAutomatic);
    total.Borders(xlEdgeBottom).setLineStyle(xlDouble);
    total.Borders(xlEdgeBottom).setWeight(xlThick);
    total.Borders(xlInsideHorizontal).setLineStyle(xlLineStyleNone);
    total.Borders(xlDiagonalUp).setLineStyle(xlLineStyleNone);
    // R9, the last cell of the row, carries the thick bottom weight and the automatic top colour.
    EXPECT_EQ(cell("R9").Borders(xlEdgeBottom).Weight(), Variant(xlThick));
    EXPECT_EQ(cell("R9").Borders(xlEdgeTop).ColorIndex(), Variant(xlColorIndexAutomatic));
    sheet->Range(QStringLiteral("F2:F3")).Borders().setLineStyle(xlContinuous);
    EXPECT_EQ(sheet->Range(QStringLiteral("F2:F3")).Borders().LineStyle(), Variant(xlContinuous));

    EXPECT_EQ(errorOf([&] { block.Borders(13); }), value::err::ApplicationDefined);
    EXPECT_EQ(errorOf([&] { block.Borders(xlEdgeTop).setLineStyle(7); }), value::err::ApplicationDefined);
    EXPECT_EQ(errorOf([&] { block.Borders(xlEdgeTop).setWeight(3); }), value::err::ApplicationDefined);
}

TEST_F(RangeFormats, AlignmentIndentWrapOrientationAndMerge)
{
    const Range c5 = cell("C5");
    c5.setHorizontalAlignment(xlRight);
    c5.setVerticalAlignment(xlTop);
    c5.setIndentLevel(3);
    c5.setWrapText(true);
    c5.setOrientation(xlUpward);
    EXPECT_EQ(c5.HorizontalAlignment(), Variant(xlRight));
    EXPECT_EQ(c5.VerticalAlignment(), Variant(xlTop));
    EXPECT_EQ(c5.IndentLevel(), Variant(3));
    EXPECT_EQ(c5.WrapText(), Variant(true));
    // xlUpward reads back as the angle 90, and an untouched cell reads xlHorizontal.
    EXPECT_EQ(c5.Orientation(), Variant(90));
    EXPECT_EQ(cell("C6").Orientation(), Variant(xlHorizontal));
    // Alignment 0, indent 251 and angle 91 are refused.
    EXPECT_EQ(errorOf([&] { c5.setHorizontalAlignment(0); }), value::err::ApplicationDefined);
    EXPECT_EQ(errorOf([&] { c5.setIndentLevel(251); }), value::err::ApplicationDefined);
    EXPECT_EQ(errorOf([&] { c5.setOrientation(91); }), value::err::ApplicationDefined);

    cell("E1").setValue(Variant("bleibt"));
    cell("F2").setValue(Variant("geht"));
    const Range merged = sheet->Range(QStringLiteral("E1:G2"));
    // Merging keeps only the upper-left value, E1, and empties F2.
    merged.setMergeCells(true);
    EXPECT_EQ(merged.MergeCells(), Variant(true));
    // D1:E1 lies partly inside the merge, so MergeCells reads null.
    EXPECT_EQ(sheet->Range(QStringLiteral("D1:E1")).MergeCells(), Variant::null());
    EXPECT_EQ(cell("F2").Value(), Variant());
    EXPECT_EQ(cell("E1").Value(), Variant("bleibt"));
    // UnMerge on F1, a cell inside the merge, undoes the whole E1:G2 area.
    cell("F1").UnMerge();
    EXPECT_EQ(merged.MergeCells(), Variant(false));
}

TEST_F(RangeFormats, EqualLooksShareOneRecordAndTextsShowValues)
{
    const int before = book->formats().count();
    // 2000 cells with one number format and alternating bold add at most three records, so cells
    // that look alike reuse a record instead of taking one each.
    for (int r = 1; r <= 2000; ++r) {
        sheet->Cells(r, 5).setNumberFormat(QStringLiteral("#,##0.00;-#,##0.00;\\-   "));
        sheet->Cells(r, 5).Font().setBold(r % 2 == 0);
    }
    EXPECT_LE(book->formats().count(), before + 3);
    EXPECT_EQ(cell("E2").NumberFormat(), Variant("#,##0.00;-#,##0.00;\\-   "));

    // Texts through the number formats the views set (de-CH: "'" groups, "." separates dates).
    struct Case {
        Variant value;
        QString format;
        QString shown;
    };
    // Format sections run positive;negative;zero. 0 takes the third, where the backslash makes the
    // minus literal, and the empty negative section shows -5 as an empty text. The slashes of the
    // date format appear as dots.
    const Case cases[] = {
        {Variant(1234.5), QStringLiteral("General"), QStringLiteral("1234.5")},
        {Variant(1234.5), QStringLiteral("#,##0.00;-#,##0.00;\\-   "), QStringLiteral("1'234.50")},
        {Variant(-5.0), QStringLiteral("#,##0.00;-#,##0.00;\\-   "), QStringLiteral("-5.00")},
        {Variant(0.0), QStringLiteral("#,##0.00;-#,##0.00;\\-   "), QStringLiteral("-   ")},
        {Variant(-5.0), QStringLiteral("#,##0.00;;"), QString()},
        {Variant(value::Date::fromYmd(2025, 3, 5)), QStringLiteral("dd/mm/yy"), QStringLiteral("05.03.25")},
    };
    for (const Case& c : cases) {
        cell("A1").setNumberFormat(c.format);
        cell("A1").setValue(c.value);
        EXPECT_EQ(cell("A1").Text(), Variant(c.shown)) << c.format.toStdString();
    }
    cell("A2").setFormula(Variant("=1/0"));
    EXPECT_EQ(cell("A2").Text(), Variant("#DIV/0!"));
    cell("A3").setFormula(Variant("=A9+\"x\""));
    // An error shows its name as text, and adding text to an empty cell gives #WERT!.
    EXPECT_EQ(cell("A3").Text(), Variant("#WERT!"));
    cell("A4").setValue(Variant("'0010"));
    EXPECT_EQ(cell("A4").Text(), Variant("0010"));
}

TEST_F(RangeFormats, WholeRowOverFormattedColumnsKeepsEachColumnsLookWithoutACellPerColumn)
{
    sheet->Columns(QStringLiteral("A:C")).setNumberFormat(QStringLiteral("0.00"));
    sheet->Columns(QStringLiteral("D:XFD")).Font().setName(QStringLiteral("Tahoma"));
    sheet->Rows(2).Font().setBold(true);

    EXPECT_EQ(cell("B2").NumberFormat(), Variant("0.00"));
    EXPECT_EQ(cell("B2").Font().Bold(), Variant(true));
    // XFD2 has both the Tahoma of its column and the bold of row 2, though no cell was made in
    // that column.
    EXPECT_EQ(cell("XFD2").Font().Name(), Variant("Tahoma"));
    EXPECT_EQ(cell("XFD2").Font().Bold(), Variant(true));
    EXPECT_EQ(cell("E3").Font().Bold(), Variant(false));
    // Only the columns unlike the sheet's last ones got a cell: the used range ends at C.
    EXPECT_EQ(sheet->UsedRange().Columns().Count(), 3);
}
