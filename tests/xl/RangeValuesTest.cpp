#include "XlFixture.h"

#include "xl/Range.h"

using namespace xl;
using namespace xltest;
using value::Currency;
using value::Date;
using value::Variant;

using RangeValues = XlFixture;

TEST_F(RangeValues, TypedTextBecomesWhatTheSpreadsheetReadsUnderSwissSettings)
{
    struct Case {
        const char* typed;
        Variant stored;
        const char* prefix;
    };
    const Case cases[] = {
        {"'0010", Variant("0010"), "'"}, // the apostrophe keeps text and is not part of it
        {"'=1+2", Variant("=1+2"), "'"},
        {"0010", Variant(10.0), ""}, // without it leading zeros go
        {"1'234.50", Variant(1234.5), ""}, // grouping mark of de-CH
        {"-12.5", Variant(-12.5), ""},
        {"(5)", Variant(-5.0), ""},
        {"5-", Variant(-5.0), ""},
        {"12.5%", Variant(0.125), ""},
        {"01.02.2024", Variant(Date::fromYmd(2024, 2, 1)), ""},
        {"&H10", Variant("&H10"), ""}, // the programming language's forms stay text
        {"1D3", Variant("1D3"), ""},
        {"Auszug 1000", Variant("Auszug 1000"), ""},
        {"Soll", Variant("Soll"), ""},
        {"Mai 15 2024", Variant(Date::fromYmd(2024, 5, 15)), ""}, // a month's name in any case begins a date
        {"MÄRZ 3 2024", Variant(Date::fromYmd(2024, 3, 3)), ""},
        {"Maier", Variant("Maier"), ""},
    };
    for (const Case& c : cases) {
        const Range a1 = cell("A1");
        a1.setValue(Variant(c.typed));
        EXPECT_EQ(a1.Value(), c.stored) << c.typed;
        EXPECT_EQ(a1.PrefixCharacter(), QString::fromLatin1(c.prefix)) << c.typed;
    }
}

TEST_F(RangeValues, AssignmentKeepsKindsAndFormats)
{
    const Range b2 = cell("B2");
    b2.setValue(Variant(Currency::fromUnits(123456)));
    EXPECT_EQ(b2.Value(), Variant(Currency::fromUnits(123456)));
    b2.setValue(Variant(7));
    EXPECT_EQ(b2.Value(), Variant(7.0)); // numbers are stored as Double
    b2.setValue(Variant(true));
    EXPECT_EQ(b2.Text(), Variant("WAHR"));

    // A date gets a date format when the cell had General; a format it had stays.
    b2.setValue(Variant(Date::fromYmd(2025, 3, 5)));
    EXPECT_EQ(b2.NumberFormat(), Variant("dd.mm.yyyy"));
    const Range c2 = cell("C2");
    c2.setNumberFormat(QStringLiteral("dd/mm/yy"));
    c2.setValue(Variant("05.03.2025"));
    EXPECT_EQ(c2.Value(), Variant(Date::fromYmd(2025, 3, 5)));
    EXPECT_EQ(c2.NumberFormat(), Variant("dd/mm/yy"));

    // A text cell keeps what is typed, formulas included.
    const Range d2 = cell("D2");
    d2.setNumberFormat(QStringLiteral("@"));
    d2.setValue(Variant("0010"));
    EXPECT_EQ(d2.Value(), Variant("0010"));
    d2.setValue(Variant("=1+1"));
    EXPECT_EQ(d2.HasFormula(), Variant(false));

    // Clearing keeps the format.
    for (const Variant& nothing : {Variant(""), Variant(), Variant::null()}) {
        b2.setValue(Variant(1.5));
        b2.setValue(nothing);
        EXPECT_TRUE(b2.Value().isEmpty());
        EXPECT_EQ(b2.NumberFormat(), Variant("dd.mm.yyyy"));
    }
    EXPECT_EQ(errorOf([&] { b2.setValue(Variant::missing()); }), value::err::TypeMismatch);
}

TEST_F(RangeValues, FormulasInBothNotations)
{
    cell("B2").setValue(Variant(2));
    cell("B3").setValue(Variant(3));
    cell("B4").setValue(Variant(4));
    const Range c5 = cell("C5");
    c5.setFormula(Variant("=SUM(B2:B4)*$B$2"));
    EXPECT_EQ(c5.Value(), Variant(18.0));
    EXPECT_EQ(c5.FormulaR1C1(), Variant("=SUM(R[-3]C[-1]:R[-1]C[-1])*R2C2"));
    c5.setFormulaR1C1(Variant("=R[-3]C[-1]+RC[-1]"));
    EXPECT_EQ(c5.Formula(), Variant("=B2+B5"));
    EXPECT_EQ(c5.Value(), Variant(2.0)); // an empty cell counts 0

    // Value with "=" is an A1 formula; a wrong one is refused and leaves the cell as it was.
    c5.setValue(Variant("=b3*2"));
    EXPECT_EQ(c5.Formula(), Variant("=B3*2"));
    for (const char* bad : {"=", "=1+", "=SUM(", "=ROUND(1)", "=A1:", "=\"open", "=R[-1]C"})
        EXPECT_EQ(errorOf([&] { c5.setValue(Variant(bad)); }), value::err::ApplicationDefined) << bad;
    EXPECT_EQ(c5.Value(), Variant(6.0));

    // A relative A1 formula given to a block means the same offsets in every cell.
    sheet->Range(QStringLiteral("D2:D4")).setFormula(Variant("=B2*10"));
    EXPECT_EQ(cell("D4").Formula(), Variant("=B4*10"));
    EXPECT_EQ(cell("D4").Value(), Variant(40.0));
    // Constants read back through Formula in invariant form.
    cell("E1").setValue(Variant(Currency::fromUnits(-12500)));
    EXPECT_EQ(cell("E1").Formula(), Variant("-1.25"));
}

TEST_F(RangeValues, BlocksReadAndWriteAsArrays)
{
    auto array = std::make_shared<value::VariantArray>(2, 2, 1, 1);
    array->at(1, 1) = Variant("Konto");
    array->at(1, 2) = Variant(Currency(5));
    array->at(2, 1) = Variant("'0020");
    array->at(2, 2) = Variant("=B1*2");
    const Range block = sheet->Range(QStringLiteral("A1:C2"));
    block.setValue(Variant(array));
    const Variant back = sheet->Range(QStringLiteral("A1:C2")).Value();
    ASSERT_TRUE(back.isArray());
    const auto& values = *back.arrayValue();
    EXPECT_EQ(values.at(1, 1), Variant("Konto"));
    EXPECT_EQ(values.at(2, 1), Variant("0020"));
    EXPECT_EQ(values.at(2, 2), Variant(10.0));
    EXPECT_EQ(values.at(1, 3), Variant::errorValue(2042)); // beyond the array: #N/A
    EXPECT_EQ(block.HasFormula(), Variant::null());
    EXPECT_EQ(sheet->Range(QStringLiteral("A1:B1")).Text(), Variant::null());

    block.ClearContents();
    EXPECT_TRUE(cell("B2").Value().isEmpty());
    EXPECT_EQ(block.HasFormula(), Variant(false));
}
