/*
 * Pins Format, the Basic-style formatter, against FormatCell, the spreadsheet-style one, over
 * number, date, text and named patterns, under the default Swiss settings and under other locales.
 * Most tables check that both formatters agree; where the two dialects differ, each gets its own
 * expected text. The pattern's comma group mark comes out as an apostrophe, and its period as the
 * decimal point.
 */
#include "value/Format.h"
#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using namespace value;

namespace {

struct Case {
    Variant value;
    const char* pattern;
    const char* expected;
};

// Currency counts ten-thousandths, so 12345000 gives 1234.50.
Variant money(std::int64_t tenThousandths) { return Currency::fromUnits(tenThousandths); }

// Thursday, 31 December 2026, 13:45:07.
const Date NewYearsEve = Date::fromYmdHms(2026, 12, 31, 13, 45, 7);

}  // namespace

TEST(Format, NumberPatterns)
{
    // A trailing comma scales by a thousand (1234567 gives 1'235), and % multiplies by a hundred.
    // An E pattern with three integer places keeps the exponent a multiple of three (12345 gives
    // 12.3E+3), and backslashed letters are literals, with the sign put before them.
    const Case cases[] = {
        {1234.5, "#,##0.00", "1'234.50"},
        {-1234.5, "#,##0.00", "-1'234.50"},
        {1234567.891, "#,##0.00", "1'234'567.89"},
        {1e20, "#,##0", "100'000'000'000'000'000'000"},
        {0, "#,##0", "0"},
        {5, "0,000", "0'005"},
        {1234, "0", "1234"},
        // Half away from zero on the digits as written, not on the binary value.
        {2.675, "0.00", "2.68"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {1.005, "0.00", "1.01"},
        {2.5, "0", "3"},
        {9.995, "0.00", "10.00"},
        {123456789.125, "0.00", "123456789.13"},
        {0.4, "#", ""},
        {0.5, "#.##", ".5"},
        {12.5, ".00", "12.50"},
        {1.5, "0.0#", "1.5"},
        {0.075, "0.00%", "7.50%"},
        {1234567, "#,##0,", "1'235"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.000123, "0.0E-00", "1.2E-04"},
        {9.999, "0.00E+00", "1.00E+01"},
        {12345, "##0.0E+0", "12.3E+3"},
        {5, "000-000", "000-005"},
        {-5, "\\C\\H\\F 0.00", "-CHF 5.00"},
        {Variant::longValue(-42), "0;(0)", "(42)"},
        {money(-12345000), "#,##0.00", "-1'234.50"},
        {money(1), "0.0000", "0.0001"},
        {Variant(0.1f), "0.000000000", "0.100000000"},
    };
    // Each value goes through both formatters. The single-precision 0.1f must give 0.100000000 in
    // each, not the digits 0.100000001 of its value widened to double.
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern), QString::fromUtf8(c.expected)) << c.value << " " << c.pattern;
        EXPECT_EQ(FormatCell(c.value, c.pattern), QString::fromUtf8(c.expected)) << c.value << " " << c.pattern;
    }
}

TEST(Format, AmountFormatterPatterns)
{
    // A negative section written without a minus prints the amount unsigned: -1234.50 shows as
    // 1'234.50 - CHF here, and as 1234.50 under 0.00;0.00;0.00. Zero takes the third section.
    const QString grouped = QStringLiteral("#,##0.00 \\C\\H\\F;#,##0.00 - \\C\\H\\F;0.00");
    const QString signedCode = QStringLiteral("#,##0.00 \\C\\H\\F;-#,##0.00 \\C\\H\\F;0.00");
    EXPECT_EQ(Format(money(-12345000), grouped), "1'234.50 - CHF");
    EXPECT_EQ(Format(money(12345000), grouped), "1'234.50 CHF");
    EXPECT_EQ(Format(money(0), grouped), "0.00");
    EXPECT_EQ(Format(money(-12345000), signedCode), "-1'234.50 CHF");
    EXPECT_EQ(Format(money(-12345000), "0.00;0.00;0.00"), "1234.50");
}

TEST(Format, SectionsByDialect)
{
    // The spreadsheet hides a value whose section is empty; the platform's Format uses the first.
    struct SectionCase {
        Variant value;
        const char* pattern;
        const char* cell;
        const char* basic;
    };
    // An empty section hides its value in the cell, while Format falls back to the first section
    // with a minus, as for -5 under #,##0.00;. A question mark pads with a space in the cell but
    // is printed as it stands by Format, and a fourth section holding @ formats texts.
    const SectionCase cases[] = {
        {1234.5, "#,##0.00;-#,##0.00;\\-   ", "1'234.50", "1'234.50"},
        {-5, "#,##0.00;-#,##0.00;\\-   ", "-5.00", "-5.00"},
        {0, "#,##0.00;-#,##0.00;\\-   ", "-   ", "-   "},
        {0, "#,##0;-#,##0;\"- \"", "- ", "- "},
        {-5, "#,##0.00;", "", "-5.00"},
        {0, "#,##0.00;", "0.00", "0.00"},
        {5, ";#,##0.00", "", ""},
        {-5, ";#,##0.00", "5.00", "5.00"},
        {-1, "#,##0.00;;", "", "-1.00"},
        {0, "#,##0.00;;", "", "0.00"},
        {0, "0.00;;\\Z\\e\\r\\o", "Zero", "Zero"},
        {0, "\\U\\n\\t\\e\\r\\d\\e\\c\\k\\u\\n\\g;\\M\\e\\h\\r\\d\\e\\c\\k\\u\\n\\g", "Unterdeckung", "Unterdeckung"},
        {-0.5, "\\U\\n\\t\\e\\r\\d\\e\\c\\k\\u\\n\\g;\\M\\e\\h\\r\\d\\e\\c\\k\\u\\n\\g", "Mehrdeckung", "Mehrdeckung"},
        {0, "#,##0.00;#,##0.00;-??", "-  ", "-??"},
        {"Text", "0;0;0;\\(@\\)", "(Text)", "(Text)"},
        {"Text", "#,##0.00", "Text", "Text"},
    };
    for (const SectionCase& c : cases) {
        EXPECT_EQ(FormatCell(c.value, c.pattern), QString::fromUtf8(c.cell)) << c.value << " " << c.pattern;
        EXPECT_EQ(Format(c.value, c.pattern), QString::fromUtf8(c.basic)) << c.value << " " << c.pattern;
    }
}

TEST(Format, DatePatterns)
{
    // mm after hh or before ss means minutes, and otherwise months; capitals work alike, / prints
    // as the date mark, and names come in German. AM/PM or a/p turns on the 12-hour clock, so
    // 00:05 is 12:05 AM. A plain Double is read as a serial.
    const Case cases[] = {
        {NewYearsEve, "dd.mm.yyyy", "31.12.2026"},
        {NewYearsEve, "dd/mm/yy", "31.12.26"},
        {NewYearsEve, "DD.MM.YY", "31.12.26"},
        {NewYearsEve, "dd.mm.yy-hh:mm", "31.12.26-13:45"},
        {NewYearsEve, "hh:mm:ss", "13:45:07"},
        {NewYearsEve, "mm:ss", "45:07"},
        {NewYearsEve, "yyyy", "2026"},
        {NewYearsEve, "mmmm", "Dezember"},
        {NewYearsEve, "dddd, d. mmmm", "Donnerstag, 31. Dezember"},
        {NewYearsEve, "ddd", "Do"},
        {NewYearsEve, "h:mm AM/PM", "1:45 PM"},
        {NewYearsEve, "hh a/p", "01 p"},
        {Date::fromYmd(2005, 3, 4), "d.m.yy mmm", "4.3.05 Mär"},
        {Date::fromYmdHms(2026, 1, 1, 0, 5, 0), "hh:mm AM/PM", "12:05 AM"},
        {NewYearsEve.serial(), "dd.mm.yyyy", "31.12.2026"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.value, c.pattern), QString::fromUtf8(c.expected)) << c.value << " " << c.pattern;
        EXPECT_EQ(FormatCell(c.value, c.pattern), QString::fromUtf8(c.expected)) << c.value << " " << c.pattern;
    }
    // Years before 1900 exist only outside the spreadsheet; Basic's own minute token and AMPM.
    EXPECT_EQ(Format(Date::fromYmd(999, 1, 1), "dd.mm.yyyy"), "01.01.0999");
    EXPECT_EQ(Format(NewYearsEve, "h:n AMPM"), "1:45 PM");
    EXPECT_EQ(Format(NewYearsEve, "dd.mm.yyyy nn"), "31.12.2026 45");
}

TEST(Format, DatesOutsideTheRange)
{
    // Out-of-range serials split the two formatters: Format raises Overflow for 1e10 and writes -1
    // as 29.12.1899, while the cell fills with hashes for both.
    EXPECT_EQ(errorOf([] { Format(1e10, "dd.mm.yyyy"); }), err::Overflow);
    EXPECT_EQ(Format(-1.0, "dd.mm.yyyy"), "29.12.1899");
    EXPECT_EQ(FormatCell(-1.0, "dd.mm.yyyy"), "########");
    EXPECT_EQ(FormatCell(1e10, "dd.mm.yyyy"), "########");
}

TEST(Format, TextsReadAsNumbersOrDatesInBasic)
{
    // Format reads a text as a number or a date first, so 31.12.2026 under #,##0 becomes its
    // serial, 46'387. A text it cannot read comes back unchanged.
    const Case cases[] = {
        {"1'234.5", "#,##0.00", "1'234.50"},
        {"-0.075", "0.0%", "-7.5%"},
        {"31.12.2026", "yyyy", "2026"},
        {"31.12.2026", "#,##0", "46'387"},
        {"abc", "#,##0.00", "abc"},
        {"abc", "dd.mm.yyyy", "abc"},
        {"1234.5", "", "1234.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), QString::fromUtf8(c.expected)) << c.value << " " << c.pattern;
    // The spreadsheet shows texts as they are.
    EXPECT_EQ(FormatCell("1234.5", "#,##0.00"), "1234.5");
}

TEST(Format, GeneralAndNamedFormatsInBasic)
{
    // Named formats follow the Swiss settings: Currency puts Fr. before the amount and its minus
    // after that, and True under 0 gives -1.
    const Case cases[] = {
        {1234.5, "", "1234.5"},
        {1234.5, "general", "1234.5"},
        {true, "", "True"},
        {true, "0", "-1"},
        {NewYearsEve, "", "31.12.2026 13:45:07"},
        {1234.5, "General Number", "1234.5"},
        {1234.5, "Standard", "1'234.50"},
        {1234.567, "fixed", "1234.57"},
        {0.1234, "Percent", "12.34%"},
        {1234.5, "Scientific", "1.23E+03"},
        {1234.5, "Currency", "Fr. 1'234.50"},
        {-1234.5, "Currency", "Fr.-1'234.50"},
        {0, "Yes/No", "No"},
        {5, "Yes/No", "Yes"},
        {true, "True/False", "True"},
        {0, "On/Off", "Off"},
        {NewYearsEve, "General Date", "31.12.2026 13:45:07"},
        {NewYearsEve, "Short Date", "31.12.2026"},
        {NewYearsEve, "Medium Date", "31-Dez-26"},
        {NewYearsEve, "Long Date", "Donnerstag, 31. Dezember 2026"},
        {NewYearsEve, "Short Time", "13:45"},
        {NewYearsEve, "Medium Time", "01:45 PM"},
        {NewYearsEve, "Long Time", "13:45:07"},
        {"31.12.2026", "Long Date", "Donnerstag, 31. Dezember 2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), QString::fromUtf8(c.expected)) << c.value << " " << c.pattern;
}

TEST(Format, NullEmptyAndObjects)
{
    // Null and unset Variants give an empty text under every pattern, even one whose zero section
    // is a literal; an object raises TypeMismatch.
    for (const char* pattern : {"", "0.00", "dd.mm.yyyy", "0;0;\\Z\\e\\r\\o"}) {
        EXPECT_EQ(Format(Variant::null(), pattern), "") << pattern;
        EXPECT_EQ(Format(Variant(), pattern), "") << pattern;
        EXPECT_EQ(FormatCell(Variant(), pattern), "") << pattern;
    }
    EXPECT_EQ(errorOf([] { Format(Variant::nothing(), "0"); }), err::TypeMismatch);
}

TEST(FormatCell, SpreadsheetBrackets)
{
    // Colour names are dropped, German ones too, and bracketed conditions pick the section. An
    // underscore adds a space for the character after it and the * fill adds nothing here, so zero
    // is built from that space, the literal " - ", two ? spaces and a final space: "  -    ".
    const Case cases[] = {
        {-5, "[Red]#,##0.00;[Rot]-#,##0.00", "-5.00"},
        {150, "[>=100]\"groß\";[<0]\"negativ\";0", "groß"},
        {-1, "[>=100]\"groß\";[<0]\"negativ\";0", "negativ"},
        {5, "[>=100]\"groß\";[<0]\"negativ\";0", "5"},
        {1234, "_ * #,##0_ ;_ * -#,##0_ ;_ * \" - \"??_ ;_ @_ ", " 1'234 "},
        {-1234, "_ * #,##0_ ;_ * -#,##0_ ;_ * \" - \"??_ ;_ @_ ", " -1'234 "},
        {0, "_ * #,##0_ ;_ * -#,##0_ ;_ * \" - \"??_ ;_ @_ ", "  -    "},
        {"Saldo", "_ * #,##0_ ;_ * -#,##0_ ;_ * \" - \"??_ ;_ @_ ", " Saldo "},
        {12.5, "@", "12.5"},
        {"Text", "@", "Text"},
        {5, "General;-General", "5"},
        {-5, "General;(General)", "(5)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCell(c.value, c.pattern), QString::fromUtf8(c.expected)) << c.value << " " << c.pattern;
}

TEST(FormatCell, ElapsedTime)
{
    // A bracketed unit counts the whole span: 1.5 days is 36 hours, half a day is 720 minutes, and
    // one hour is 3600 seconds. Lowercase and capital units give the same result.
    const Case cases[] = {
        {1.5, "[h]:mm", "36:00"},
        {0.0, "[h]:mm", "0:00"},
        {10.25 / 24, "[h]:mm", "10:15"},
        {(49.0 + 59.5 / 60) / 24, "[h]:mm", "49:59"}, // seconds not shown are cut, not rounded
        {3.0 + 1.0 / 24 / 60, "[hh]:mm:ss", "72:01:00"},
        {0.5, "[mm]", "720"},
        {1.0 / 24, "[s]", "3600"},
        {2.25, "[H]:MM", "54:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCell(c.value, c.pattern), QString::fromUtf8(c.expected)) << c.value << " " << c.pattern;
}

TEST(FormatCell, GeneralText)
{
    // 1/3 and 10/3 both show nine decimals, and 12345678901 fits in full, but 123456789012 turns
    // into 1.23457E+11. Booleans print as WAHR and FALSCH under any pattern, error values map to
    // their marks, and a date with a time drops its seconds while a bare time keeps them.
    const Case cases[] = {
        {1234.5, "General", "1234.5"},
        {1234.5, "standard", "1234.5"},
        {-1.5, "", "-1.5"},
        {1.0 / 3, "", "0.333333333"},
        {10.0 / 3, "", "3.333333333"},
        {0.1 + 0.2, "", "0.3"},
        {12345678901.0, "", "12345678901"},
        {123456789012.0, "", "1.23457E+11"},
        {99999999999.9, "", "1E+11"},
        {1e-7, "", "1E-07"},
        {0.00001, "", "0.00001"},
        {money(125000), "", "12.5"},
        {true, "", "WAHR"},
        {false, "0.00", "FALSCH"},
        {Variant::errorValue(2007), "0.00", "#DIV/0!"},
        {Variant::errorValue(2042), "", "#N/A"},
        {Variant::errorValue(2029), "", "#NAME?"},
        {Variant::errorValue(2036), "", "#NUM!"},
        {Variant::errorValue(2023), "", "#REF!"},
        {Variant::errorValue(2015), "", "#VALUE!"},
        {Variant::errorValue(2000), "", "#NULL!"},
        {NewYearsEve.datePart(), "", "31.12.2026"},
        {NewYearsEve, "General", "31.12.2026 13:45"},
        {Date::timeSerial(13, 45, 7), "", "13:45:07"},
        {"Text", "", "Text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCell(c.value, c.pattern), QString::fromUtf8(c.expected)) << c.value << " " << c.pattern;
}

TEST(Format, OtherLocalesWriteTheirOwnMarks)
{
    struct LocaleCase {
        Locale locale;
        Variant value;
        const char* pattern;
        const char* expected;
    };
    const Locale de = Locale::deDE();
    const Locale us = Locale::enUS();
    // The locale argument sets the group and decimal marks, the date mark that / prints as, and
    // the currency form: the euro sign after the amount in German, and parentheses with a dollar
    // sign for US negatives.
    const LocaleCase cases[] = {
        {de, 1234.5, "#,##0.00", "1.234,50"},
        {de, -1234567.891, "#,##0.00;-#,##0.00;\\-   ", "-1.234.567,89"},
        {de, 0.075, "0.00%", "7,50%"},
        {de, 1234.5, "", "1234,5"},
        {de, NewYearsEve, "dd/mm/yy", "31.12.26"},
        {de, 1234.5, "Currency", "1.234,50 €"},
        {us, NewYearsEve, "dd/mm/yyyy", "31/12/2026"},
        {us, -1234.5, "Currency", "($1,234.50)"},
    };
    for (const LocaleCase& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern, c.locale), QString::fromUtf8(c.expected)) << c.value << " " << c.pattern;
    // Texts are read under the given locale before they are formatted.
    EXPECT_EQ(Format("1.234,5", "#,##0.00", de), "1.234,50");
    EXPECT_EQ(FormatCell(1234.5, "", de), "1234,5");
    EXPECT_EQ(FormatCell(1.0 / 3, "General", de), "0,333333333");
    EXPECT_EQ(FormatCell(1234.5, "#,##0.00", de), "1.234,50");
}
