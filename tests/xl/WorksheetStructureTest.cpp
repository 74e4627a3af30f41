/*
 * Checks how a sheet keeps formulas, formats, outline levels, sizes and attached objects
 * consistent when rows, columns or blocks of cells are inserted, deleted or sorted. The fixture
 * builds a running balance from R1C1-relative formulas, a sum below it and an absolute reference
 * to its last balance. Each structural change can then be checked twice: by the rewritten formula
 * text and by the recomputed values. Refused operations are read back through errorOf and compared
 * with the error numbers the model raises.
 */
#include "XlFixture.h"

#include "value/Conversions.h"
#include "xl/HPageBreaks.h"
#include "xl/Hyperlinks.h"
#include "xl/Names.h"
#include "xl/Outline.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"

using namespace xl;
using namespace xltest;
using value::Variant;

namespace {

// A statement: amounts in L and M from row 5, a running balance in N, a total row below.
struct Structure : XlFixture {
    // Each N adds its own L and subtracts its own M from the N above. With N4 = 100, L5..L8 = 50,
    // 60, 70, 80 and M empty, the balances are 150, 210, 280 and 360, and N9 sums them to 1000. P1
    // mirrors N8 through an absolute reference.
    void SetUp() override
    {
        cell("N4").setValue(Variant(100));
        for (int r = 5; r <= 8; ++r) {
            sheet->Cells(r, 12).setValue(Variant(r * 10));
            // Written in R1C1 so that one text serves every row: RC[-2] is column L and RC[-1] is
            // column M.
            sheet->Cells(r, 14).setFormulaR1C1(Variant("=R[-1]C+RC[-2]-RC[-1]"));
        }
        cell("N9").setFormulaR1C1(Variant("=SUM(R[-4]C:R[-1]C)"));
        cell("P1").setFormula(Variant("=$N$8"));
    }
    Variant value(const char* address) const { return cell(address).Value(); }
};

}  // namespace

TEST_F(Structure, InsertedRowsKeepReferencesOnTheirCells)
{
    EXPECT_EQ(value("N8"), Variant(360.0));
    EXPECT_EQ(value("N9"), Variant(1000.0));
    // Inserting at row 7 moves old rows 7 and 8 down to 8 and 9, and moves the sum to row 10.
    sheet->Rows(7).Insert();
    // The rows below moved; their relative formulas still add the row above.
    EXPECT_EQ(cell("N9").FormulaR1C1(), Variant("=R[-1]C+RC[-2]-RC[-1]"));
    // This is the formula that was in N7; it still points at old N6, which is now two rows up
    // across the inserted row.
    EXPECT_EQ(cell("N8").FormulaR1C1(), Variant("=R[-2]C+RC[-2]-RC[-1]")); // skips the new empty row
    // N9 = N8 (the old 280) + L9 (80), so the chain of values is unchanged.
    EXPECT_EQ(cell("N9").Value(), Variant(360.0));
    // The sum grew over the inserted row; an absolute reference followed its cell.
    EXPECT_EQ(cell("N10").Formula(), Variant("=SUM(N5:N9)"));
    EXPECT_EQ(cell("P1").Formula(), Variant("=$N$9"));
    // A formula written into the new row takes part.
    cell("L7").setValue(Variant(1));
    // After L7 = 1 the new row needs its own formula, and N8 is rewritten to chain from N7 instead
    // of skipping it. That gives N7 = 210 + 1, N8 = 211 + 70 and N9 = 281 + 80.
    cell("N7").setFormulaR1C1(Variant("=R[-1]C+RC[-2]-RC[-1]"));
    cell("N8").setFormulaR1C1(Variant("=R[-1]C+RC[-2]-RC[-1]"));
    EXPECT_EQ(cell("P1").Value(), Variant(361.0));
}

TEST_F(Structure, DeletedRowsLeaveRefErrorsAndShrinkRanges)
{
    // Deleting row 6 moves rows 7 to 9 up by one.
    sheet->Rows(QStringLiteral("6:6")).Delete();
    EXPECT_EQ(cell("N6").FormulaR1C1(), Variant("=#REF!+RC[-2]-RC[-1]")); // its row above is gone
    EXPECT_EQ(cell("N6").Value(), Variant::errorValue(2023));
    // The sum, now in N8, drops the deleted row from its range instead of becoming #REF!.
    EXPECT_EQ(cell("N8").Formula(), Variant("=SUM(N5:N7)"));
    EXPECT_EQ(cell("P1").Formula(), Variant("=$N$7"));

    // Deleting through the selection, as the views refresh their sheets.
    sheet->Rows(QStringLiteral("4:8")).Select();
    // Rows 4 to 8 now hold the opening balance, every balance and the sum, so after this only P1
    // remains in use.
    app->Selection().Delete(Variant(xlShiftUp));
    EXPECT_TRUE(cell("N4").Value().isEmpty());
    EXPECT_EQ(cell("P1").Formula(), Variant("=#REF!"));
    EXPECT_EQ(sheet->UsedRange().Address(), QStringLiteral("$P$1"));
}

TEST_F(Structure, PartialShiftsMoveOnlyTheirColumns)
{
    cell("A5").setValue(Variant("bleibt"));
    // Only columns L to N from row 6 down move up; column A lies outside the block.
    sheet->Range(QStringLiteral("L6:N6")).Delete(Variant(xlShiftUp));
    EXPECT_EQ(value("A5"), Variant("bleibt"));
    EXPECT_EQ(value("L6"), Variant(70.0));
    EXPECT_EQ(cell("N8").Formula(), Variant("=SUM(N5:N7)"));
    // Shifting L5:N5 down moves the block's row 5 and below back by one, so L5's 50 lands in L6.
    sheet->Range(QStringLiteral("L5:N5")).Insert(Variant(xlShiftDown));
    EXPECT_EQ(value("L6"), Variant(50.0));
    // Whole columns: a deleted column makes its references #REF!, columns to the right move left.
    sheet->Columns(QStringLiteral("M")).Delete();
    EXPECT_EQ(cell("M9").Formula(), Variant("=SUM(M6:M8)"));
    // This began as N5's =N4+L5-M5. The insert moved L5 and M5 to row 6 while N4, above the block,
    // stayed put. Deleting M then turned the M reference into #REF! and renamed N4 to M4.
    EXPECT_EQ(cell("M6").Formula(), Variant("=M4+L6-#REF!"));
}

TEST_F(Structure, InsertedRowsTakeTheFormatAbove)
{
    // Row 6 gets a font, an outline level and, in C6, a number format, so the row inserted below
    // it can be compared against them.
    sheet->Rows(6).Font().setBold(true);
    sheet->Rows(6).setOutlineLevel(3);
    cell("C6").setNumberFormat(QStringLiteral("0.00"));
    sheet->Rows(7).Insert();
    EXPECT_EQ(sheet->Rows(7).Font().Bold(), Variant(true));
    EXPECT_EQ(cell("C7").NumberFormat(), Variant("0.00"));
    EXPECT_EQ(sheet->Rows(7).OutlineLevel(), Variant(3));
    // Row 1048576 is filled first, so the insertion must be refused.
    EXPECT_EQ(errorOf([&] {
        cell("A1048576").setValue(Variant(1));
        sheet->Rows(5).Insert();
    }),
        value::err::ApplicationDefined); // nothing may fall off the sheet
}

TEST_F(Structure, SortOrdersNumbersTextsAndBlanksAsTheSpreadsheet)
{
    sheet->Range(QStringLiteral("A1:D20")).ClearContents();
    // Key column A mixes numbers and texts, B breaks ties descending; D carries a formula.
    const Variant rows[][2] = {
        {Variant(10), Variant(1)},
        {Variant("b"), Variant(1)},
        {Variant(9), Variant(2)},
        {Variant(), Variant(5)},
        {Variant(100), Variant(1)},
        {Variant("A"), Variant(3)},
        {Variant(9), Variant(7)},
        {Variant(true), Variant(1)},
    };
    // Column C records each row's starting position i, and D computes ten times C. After sorting,
    // C shows where each row came from, and D shows that the moved formulas recompute on their new
    // rows.
    for (int i = 0; i < 8; ++i) {
        sheet->Cells(5 + i, 1).setValue(rows[i][0]);
        sheet->Cells(5 + i, 2).setValue(rows[i][1]);
        sheet->Cells(5 + i, 3).setValue(Variant(i));
        sheet->Cells(5 + i, 4).setFormulaR1C1(Variant("=RC[-1]*10"));
    }
    sheet->Rows(QStringLiteral("$5:$12")).Sort(cell("$A5"), xlAscending, cell("$B5"), xlDescending);
    // 9 (7) before 9 (2), texts without regard to case, logical values, blanks last.
    const int expectedOrder[] = {6, 2, 0, 4, 5, 1, 7, 3};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(sheet->Cells(5 + i, 3).Value(), Variant(double(expectedOrder[i]))) << i;
        EXPECT_EQ(sheet->Cells(5 + i, 4).Value(), Variant(expectedOrder[i] * 10.0)) << i;
    }
    // Descending reverses the order of the types, so the logical value comes first.
    sheet->Rows(QStringLiteral("$5:$12")).Sort(cell("$A5"), xlDescending);
    EXPECT_EQ(cell("A5").Value(), Variant(true));
    EXPECT_TRUE(cell("A12").Value().isEmpty()); // blanks stay last
    // The key C5 lies outside A5:B12, so the sort is refused.
    EXPECT_EQ(errorOf([&] { cell("A5:B12").Sort(cell("C5")); }), value::err::ApplicationDefined);
}

TEST_F(Structure, OutlineLevelsOneToEight)
{
    for (int level = 1; level <= 8; ++level) {
        sheet->Rows(10 + level).setOutlineLevel(level);
        EXPECT_EQ(sheet->Rows(10 + level).OutlineLevel(), Variant(level));
    }
    for (int level : {0, 9, -1})
        EXPECT_EQ(errorOf([&] { sheet->Rows(30).setOutlineLevel(level); }), value::err::ApplicationDefined) << level;
    // A single cell is not a whole row or column, so it has no outline level to set.
    EXPECT_EQ(errorOf([&] { cell("A1").setOutlineLevel(2); }), value::err::ApplicationDefined);

    sheet->Columns(QStringLiteral("L")).setOutlineLevel(1);
    sheet->Columns(QStringLiteral("D:K")).setOutlineLevel(2);
    // Row level 0 leaves the rows untouched. Column level 1 shows only columns at level 1, so D:K
    // (level 2) are hidden.
    sheet->Outline().ShowLevels(0, 1);
    EXPECT_EQ(sheet->Columns(QStringLiteral("D:K")).Hidden(), Variant(true));
    EXPECT_EQ(sheet->Columns(QStringLiteral("L")).Hidden(), Variant(false));
    EXPECT_EQ(sheet->Rows(15).Hidden(), Variant(false)); // rows left as they were
    // Showing row levels up to 3 keeps rows 11 to 13 visible and hides rows 14 to 18 (levels 4 to
    // 8).
    sheet->Outline().ShowLevels(3);
    EXPECT_EQ(sheet->Rows(QStringLiteral("11:13")).Hidden(), Variant(false));
    EXPECT_EQ(sheet->Rows(QStringLiteral("14:18")).Hidden(), Variant(true));
    EXPECT_EQ(sheet->Rows(14).RowHeight(), Variant(0.0));
}

TEST_F(Structure, RowHeightsAndColumnWidths)
{
    // A height of 0 hides the row; setting a height again shows it at that height.
    sheet->Rows(3).setRowHeight(0);
    EXPECT_EQ(sheet->Rows(3).Hidden(), Variant(true));
    sheet->Rows(3).setRowHeight(15.75);
    EXPECT_EQ(sheet->Rows(3).RowHeight(), Variant(15.75));
    // Rows 2 and 3 now differ in height, so the pair reports null instead of one value.
    EXPECT_EQ(sheet->Rows(QStringLiteral("2:3")).RowHeight(), Variant::null());
    sheet->Columns(QStringLiteral("A:A")).setColumnWidth(0);
    EXPECT_EQ(sheet->Columns(1).Hidden(), Variant(true));
    const double width = value::CDbl(sheet->Columns(3).ColumnWidth());
    sheet->Columns(3).setColumnWidth(width + 12);
    EXPECT_DOUBLE_EQ(value::CDbl(cell("C1").ColumnWidth()), width + 12);
    // Widths of -1 and 256 are outside the accepted range, and so is a height of 410.
    for (double bad : {-1.0, 256.0})
        EXPECT_EQ(errorOf([&] { sheet->Columns(3).setColumnWidth(bad); }), value::err::ApplicationDefined);
    EXPECT_EQ(errorOf([&] { sheet->Rows(3).setRowHeight(410); }), value::err::ApplicationDefined);
    // Positions in points: rows above and columns to the left.
    sheet->Rows(1).setRowHeight(30);
    // Top adds up the heights of the rows above, here row 1's 30 points; column A starts at 0.
    EXPECT_DOUBLE_EQ(cell("A2").Top(), 30.0);
    EXPECT_DOUBLE_EQ(cell("A2").Left(), 0.0);
}

TEST_F(Structure, PageBreaksLinksPrintTitlesAndMergedAreasMoveWithTheirRows)
{
    sheet->HPageBreaks().Add(cell("A12"));
    // A second break at the same row adds nothing.
    sheet->HPageBreaks().Add(cell("A12"));
    EXPECT_EQ(sheet->HPageBreaks().Count(), 1);
    sheet->PageSetup().setPrintTitleRows(QStringLiteral("$1:$4"));
    sheet->PageSetup().setPrintTitleColumns(QStringLiteral("A:C"));
    EXPECT_EQ(sheet->PageSetup().PrintTitleColumns(), QStringLiteral("$A:$C"));
    EXPECT_EQ(
        errorOf([&] { sheet->PageSetup().setPrintTitleRows(QStringLiteral("A1")); }), value::err::ApplicationDefined);
    // A print area is one area; whole columns stay whole columns as rows move.
    EXPECT_EQ(errorOf([&] { sheet->PageSetup().setPrintArea(QStringLiteral("A1:B2,D4")); }),
        value::err::ApplicationDefined);
    sheet->PageSetup().setPrintArea(QStringLiteral("A5:B20"));
    EXPECT_EQ(sheet->PageSetup().PrintArea(), QStringLiteral("$A$5:$B$20"));
    // A fresh sheet tests a print area made of whole columns: inserting column B moves E:N to F:O,
    // and inserting rows leaves it as it is.
    const auto columnsOnly = book->Sheets().Add();
    columnsOnly->PageSetup().setPrintArea(QStringLiteral("E:N"));
    columnsOnly->Columns(QStringLiteral("B")).Insert();
    columnsOnly->Rows(QStringLiteral("2:3")).Insert();
    EXPECT_EQ(columnsOnly->PageSetup().PrintArea(), QStringLiteral("$F:$O"));
    // An empty text clears the print area.
    columnsOnly->PageSetup().setPrintArea(QString());
    EXPECT_EQ(columnsOnly->PageSetup().PrintArea(), QString());
    const auto target = book->Sheets().Add();
    target->setName(QStringLiteral("Konto 1000"));
    // The link has only a sub-address, pointing into the sheet renamed above, and the cell shows
    // that sub-address.
    sheet->Hyperlinks().Add(cell("C10"), QString(), QStringLiteral("'Konto 1000'!A1"));
    EXPECT_EQ(cell("C10").Value(), Variant("'Konto 1000'!A1"));
    cell("D10:E11").Merge();
    EXPECT_EQ(cell("E11").MergeCells(), Variant(true));

    // Two rows inserted at row 2 move everything from row 2 down by two. The break goes from 12 to
    // 14, the titles' last row from 4 to 6, the print area from 5:20 to 7:22, the link from row 10
    // to 12, and the merged D10:E11 to rows 12 and 13.
    sheet->Rows(QStringLiteral("2:3")).Insert();
    EXPECT_EQ(sheet->HPageBreaks().rows(), std::vector<int> {14});
    EXPECT_EQ(sheet->PageSetup().PrintTitleRows(), QStringLiteral("$1:$6"));
    EXPECT_EQ(sheet->PageSetup().PrintArea(), QStringLiteral("$A$7:$B$22"));
    EXPECT_EQ(sheet->Hyperlinks().Item(1).row, 12);
    EXPECT_EQ(sheet->mergedAreas().front(), (Area {12, 4, 13, 5}));
    // Deleting row 12 removes the link's cell and the link with it, while the merged area shrinks
    // to its remaining row.
    sheet->Rows(12).Delete();
    EXPECT_EQ(sheet->Hyperlinks().Count(), 0);
    EXPECT_EQ(sheet->mergedAreas().front(), (Area {12, 4, 12, 5}));
}
