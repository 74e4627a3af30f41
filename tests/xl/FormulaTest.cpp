/*
 * Writes formulas through the XlFixture sheet objects and checks the computed values. The cases
 * cover operators and functions, exact sums of Currency amounts, recalculation in automatic and
 * manual mode, long dependency chains, a circle, and names and references to other sheets. Errors
 * come back as error variants with numeric codes, and refused calls are caught by errorOf.
 */
#include "XlFixture.h"

#include "xl/Names.h"
#include "xl/Range.h"
#include "xl/Sheets.h"

using namespace xl;
using namespace xltest;
using value::Currency;
using value::Variant;

namespace {

struct Formulas : XlFixture {
    // Each formula goes to Z100, away from the data cells, and its value is read straight back, so
    // every case overwrites the one before.
    Variant eval(const char* formula)
    {
        const Range z = cell("Z100");
        z.setFormula(Variant(formula));
        return z.Value();
    }
};

}  // namespace

TEST_F(Formulas, OperatorsAndFunctionsFollowTheSpreadsheet)
{
    cell("A1").setValue(Variant(1000));
    cell("B1").setValue(Variant(0.077));
    cell("A2").setValue(Variant(130.30));
    cell("A3").setValue(Variant("Text"));
    cell("A4").setValue(Variant(-250));
    struct Case {
        const char* formula;
        Variant expected;
    };
    // 2^3^2 giving 64 shows the power groups from the left, as (2^3)^2. In the tax case, 2 × 1000
    // × 0.077 = 154, which is rounded to one place and halved to 77. With 130.30 the product is
    // 20.0662, which rounds to 20.1 and halves to 10.05. Text in a range is skipped by MIN and
    // SUM, but "x" given directly is an error.
    const Case cases[] = {
        {"=1+2*3", Variant(7.0)},
        {"=-2^2", Variant(4.0)}, // negation binds before the power
        {"=2^3^2", Variant(64.0)},
        {"=(1+2)*3", Variant(9.0)},
        {"=10%", Variant(0.1)},
        {"=\"a\"&1.5&TRUE", Variant("a1.5WAHR")},
        {"=1/0", Variant::errorValue(2007)},
        {"=A3+1", Variant::errorValue(2015)},
        {"=\"12\"+1", Variant(13.0)},
        {"=Round(2*A1*B1,1)/2", Variant(77.0)}, // the tax of a turnover to the nearest 0.05
        {"=ROUND(2*A2*B1,1)/2", Variant(10.05)},
        {"=ROUND(2.675,2)", Variant(2.68)},
        {"=ROUND(-2.5,0)", Variant(-3.0)}, // half away from zero
        {"=ROUND(1234,-2)", Variant(1200.0)},
        {"=ABS(A4)", Variant(250.0)},
        {"=MIN(A1:A4,5)", Variant(-250.0)},
        {"=MAX(A1:A4)", Variant(1000.0)},
        {"=MIN(A3)", Variant(0.0)},
        {"=SUM(A1:A4)", Variant(880.3)},
        {"=SUM(A1,\"x\")", Variant::errorValue(2015)},
        {"=IF(A1>999,\"gross\",\"klein\")", Variant("gross")},
        {"=IF(A5=0,\"\",1)", Variant("")},
        {"=IF(A4<0,-A4)", Variant(250.0)},
        {"=IF(A4>0,1)", Variant(false)},
        {"=IF(1/0>1,1,2)", Variant::errorValue(2007)},
        {"=A3=\"TEXT\"", Variant(true)}, // texts compare without regard to case
        {"=A3>A1", Variant(true)}, // texts after numbers
        {"=A5=\"\"", Variant(true)},
        {"=UPPER(A3)", Variant("TEXT")},
        {"=TEXT(A1,\"#,##0.00\")", Variant("1'000.00")},
        {"=Upper(1.5)", Variant("1.5")},
        {"=NOSUCH(1)", Variant::errorValue(2029)},
        {"=NoSuchName", Variant::errorValue(2029)},
        {"=#REF!+1", Variant::errorValue(2023)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.formula), c.expected) << c.formula;
}

TEST_F(Formulas, SumOfAmountsIsExact)
{
    // A column of amounts, a caption and an empty text among them.
    cell("C1").setValue(Variant("Betrag"));
    // Rows 2 to 1001 hold 1000 amounts of 0.10. C500 is then replaced by a formula that gives an
    // empty text, which leaves 999 amounts.
    for (int r = 2; r <= 1001; ++r)
        sheet->Cells(r, 3).setValue(Variant(Currency::fromUnits(1000))); // 0.10
    sheet->Cells(500, 3).setFormula(Variant("=IF(1=1,\"\",0)"));
    // From row 1002, R[-1001]C:R[-1]C spans rows 1 to 1001, so the caption and the empty text lie
    // inside the range and must be skipped.
    sheet->Cells(1002, 3).setFormulaR1C1(Variant("=SUM(R[-1001]C:R[-1]C)"));
    EXPECT_EQ(sheet->Cells(1002, 3).Value(), Variant(Currency::fromUnits(999 * 1000)));
    // The running balance stays exact as well, and a whole number mixes in exactly.
    cell("D1").setValue(Variant(Currency::fromUnits(1)));
    // C2 and C3 cancel, so D2 is 1 unit plus 3 as 30000 units, 30001 in all, and the result stays
    // Currency.
    cell("D2").setFormula(Variant("=D1+C2-C3+3"));
    EXPECT_EQ(cell("D2").Value(), Variant(Currency::fromUnits(30001)));
}

TEST_F(Formulas, RecalculationFollowsTheCalculationMode)
{
    cell("A1").setValue(Variant(1));
    cell("A2").setFormula(Variant("=A1*2"));
    EXPECT_EQ(cell("A2").Value(), Variant(2.0));
    cell("A1").setValue(Variant(5));
    EXPECT_EQ(cell("A2").Value(), Variant(10.0));

    // In manual mode a changed input leaves its dependents stale until CalculateFullRebuild, but a
    // newly entered formula is computed at once. Switching back to automatic recomputes, so A2
    // follows A1 = 1.
    app->setCalculation(xlCalculationManual);
    cell("A1").setValue(Variant(7));
    EXPECT_EQ(cell("A2").Value(), Variant(10.0)); // not recalculated yet
    cell("A3").setFormula(Variant("=A1+1"));
    EXPECT_EQ(cell("A3").Value(), Variant(8.0)); // a formula entered is computed
    app->CalculateFullRebuild();
    EXPECT_EQ(cell("A2").Value(), Variant(14.0));
    cell("A1").setValue(Variant(1));
    app->setCalculation(xlCalculationAutomatic);
    EXPECT_EQ(cell("A2").Value(), Variant(2.0));
    EXPECT_EQ(errorOf([&] { app->setCalculation(0); }), value::err::ApplicationDefined);
}

TEST_F(Formulas, LongChainsAndCirclesAreComputed)
{
    // A running balance over many rows, read from the far end first.
    const int rows = 60000;
    sheet->Cells(1, 1).setValue(Variant(0));
    for (int r = 2; r <= rows; ++r) {
        sheet->Cells(r, 2).setValue(Variant(1));
        sheet->Cells(r, 1).setFormulaR1C1(Variant("=R[-1]C+RC[1]"));
    }
    // A1 is 0 and each row adds the 1 in column B, so row r holds r − 1. That is 59999 at the end
    // and 29999 at row 30000.
    EXPECT_EQ(sheet->Cells(rows, 1).Value(), Variant(double(rows - 1)));
    EXPECT_EQ(sheet->Cells(rows / 2, 1).Value(), Variant(double(rows / 2 - 1)));

    cell("D1").setFormula(Variant("=D2+1"));
    cell("D2").setFormula(Variant("=D1+1"));
    const Variant v = cell("D1").Value();
    // D1 and D2 refer to each other, yet reading gives a value rather than an error. Which cell
    // sees the other as empty decides between 1 and 2, so both are accepted.
    EXPECT_TRUE(v == Variant(1.0) || v == Variant(2.0)) << v;
}

TEST_F(Formulas, NamesAndOtherSheets)
{
    const auto detail = book->Sheets().Add();
    detail->setName(QStringLiteral("Klient 1234"));
    detail->Range(QStringLiteral("M12")).setValue(Variant(Currency(-75)));
    book->Names().Add(QStringLiteral("Saldo1234"), Variant("=$M$12"));
    // The bare $M$12 is stored qualified with the new sheet, quoted because its name has a blank,
    // and the lookup ignores case.
    EXPECT_EQ(book->Names().Item(Variant("saldo1234"))->RefersTo(), QStringLiteral("='Klient 1234'!$M$12"));

    sheet->Activate();
    cell("D5").setValue(Variant("=Saldo1234"));
    EXPECT_EQ(cell("D5").Value(), Variant(Currency(-75)));
    cell("D6").setFormula(Variant("='Klient 1234'!M12*2"));
    // Doubling the Currency reads back as Double, while D5, which only refers to the cell, kept
    // Currency.
    EXPECT_EQ(cell("D6").Value(), Variant(-150.0));
    detail->Range(QStringLiteral("M12")).setValue(Variant(10));
    EXPECT_EQ(cell("D5").Value(), Variant(10.0));

    // A name defined again is replaced; invalid names are refused.
    book->Names().Add(QStringLiteral("Saldo1234"), Variant("=$A$1"));
    EXPECT_EQ(book->Names().Count(), 1);
    for (const char* bad : {"", "A1", "R1C1", "r", "1abc", "two words", "XFD1048576"})
        EXPECT_EQ(errorOf([&] { book->Names().Add(QString::fromLatin1(bad), Variant("=$A$1")); }),
            value::err::ApplicationDefined)
            << bad;
    EXPECT_EQ(errorOf([&] { book->Names().Item(Variant("Missing")); }), value::err::ApplicationDefined);

    // A deleted sheet leaves #REF! behind.
    detail->Delete();
    EXPECT_EQ(cell("D6").Value(), Variant::errorValue(2023));
    EXPECT_EQ(cell("D6").Formula(), Variant("=#REF!*2"));
}
