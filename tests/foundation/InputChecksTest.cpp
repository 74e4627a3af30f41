/*
 * Drives the input checks through tables of inputs. NumberCheck and AmountCheck either return
 * normalised text or return a fallback and show a single warning, which a scoped scripted message
 * box records instead of displaying. AmountValue and AmountText convert between amounts and
 * grouped text under the current locale. NumericKeyFilter passes key codes through or swallows
 * them, beeping for the rejected ones, and TypeCodeChar maps codes to characters.
 */
#include "foundation/InputChecks.h"
#include "foundation/FoundationTest.h"
#include "foundation/TypeCode.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Locale.h"

#include <gtest/gtest.h>

using namespace foundation;
using value::Currency;
using value::Variant;

namespace {

// The style that every warning from both checks is expected to carry.
const int Warning = ui::style::OKOnly | ui::style::Exclamation;

}  // namespace

TEST(InputChecks, NumberCheckNormalisesOrRefuses)
{
    struct Case {
        QString text;
        QString expected;
        QString warning;  // "" when none is shown
    };
    // Text that cannot be read and a number out of range get different messages.
    const QString unreadable = QStringLiteral("Kann die Zahl nicht erkennen!\r\nBitte nochmals eingeben!");
    const QString invalid = QStringLiteral("Ungültige Zahl!\r\nBitte nochmals eingeben!");
    // The fallback 42 comes back on every warning. "2.5" gives 2 and "3.5" gives 4, so halves
    // round to even. "1,5" is unreadable under the default locale. "2147483648" is one past the
    // largest 32-bit int and is refused as invalid.
    const Case cases[] = {
        {"2021", "2021", ""},
        {" 12 ", "12", ""},
        {"2.5", "2", ""},
        {"3.5", "4", ""},
        {"-7", "-7", ""},
        {"1'000", "1000", ""},
        {"2147483647", "2147483647", ""},
        {"", "42", unreadable},
        {"   ", "42", unreadable},
        {"abc", "42", unreadable},
        {"1,5", "42", unreadable},
        {"99999999999", "42", invalid},
        {"2147483648", "42", invalid},
    };
    for (const Case& c : cases) {
        // A fresh scripted box for each case, so its list of shown messages starts empty.
        ui::ScopedScriptedMessageBox box;
        bool error = !c.warning.isEmpty();  // the check must set the flag either way
        EXPECT_EQ(NumberCheck(c.text, 42, error), c.expected) << c.text.toStdString();
        EXPECT_EQ(error, !c.warning.isEmpty()) << c.text.toStdString();
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(box.shown().isEmpty()) << c.text.toStdString();
            continue;
        }
        // ASSERT ends the case before shown()[0] is indexed when no warning, or more than one, was
        // shown.
        ASSERT_EQ(box.shown().size(), 1) << c.text.toStdString();
        EXPECT_EQ(box.shown()[0].request.text, c.warning);
        EXPECT_EQ(box.shown()[0].request.title, "Zahl");
        EXPECT_EQ(box.shown()[0].request.style, Warning);
    }
}

TEST(InputChecks, AmountCheckNormalisesOrRefuses)
{
    struct Case {
        Variant value;
        Currency old;
        QString expected;
        QString warning;
    };
    const QString unreadable = QStringLiteral("Kann den Betrag nicht erkennen!\r\nBitte nochmals eingeben!");
    const QString invalid = QStringLiteral("Ungültiger Betrag!\r\nBitte nochmals eingeben!");
    // Empty, missing, null and zero values all give empty text without a warning, whatever the old
    // amount. Unreadable text falls back to the old amount formatted, or to empty text when the
    // old amount is zero. "1'234.567" rounds to two decimals.
    const Case cases[] = {
        {"", Currency(5), "", ""},
        {Variant::missing(), Currency(5), "", ""},
        {Variant::null(), Currency(5), "", ""},
        {"0", Currency(5), "", ""},
        {"0.00", Currency(5), "", ""},
        {" 1234.5 ", Currency(), "1'234.50", ""},
        {"-0.5", Currency(), "-0.50", ""},
        {"1'234.567", Currency(), "1'234.57", ""},
        {"12x", Currency(), "", unreadable},
        {"12x", cur("1234.5"), "1'234.50", unreadable},
        {"99999999999999999999", Currency(7), "7.00", invalid},
    };
    for (const Case& c : cases) {
        ui::ScopedScriptedMessageBox box;
        bool error = !c.warning.isEmpty();
        EXPECT_EQ(AmountCheck(c.value, c.old, error), c.expected) << c.value;
        EXPECT_EQ(error, !c.warning.isEmpty()) << c.value;
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(box.shown().isEmpty()) << c.value;
            continue;
        }
        ASSERT_EQ(box.shown().size(), 1) << c.value;
        EXPECT_EQ(box.shown()[0].request.text, c.warning);
        EXPECT_EQ(box.shown()[0].request.title, "Betrag");
        EXPECT_EQ(box.shown()[0].request.style, Warning);
    }
}

TEST(InputChecks, AmountValueReadsRegionalNumbers)
{
    // Blank text reads as a zero amount. Unreadable text raises TypeMismatch and too large a
    // number raises Overflow.
    EXPECT_EQ(AmountValue("   "), Currency());
    EXPECT_EQ(AmountValue("1'234.50"), cur("1234.5"));
    EXPECT_EQ(AmountValue("-0.05"), cur("-0.05"));
    EXPECT_EQ(value::errorOf([] { AmountValue("abc"); }), value::err::TypeMismatch);
    EXPECT_EQ(value::errorOf([] { AmountValue("99999999999999999999"); }), value::err::Overflow);
    // The scope switches to German separators for the rest of the test, so dots group thousands
    // and the comma marks decimals.
    value::Locale::Scope germany(value::Locale::deDE());
    EXPECT_EQ(AmountValue("1.234,50"), cur("1234.5"));
}

TEST(InputChecks, AmountTextGroupsWithTwoDecimals)
{
    EXPECT_EQ(AmountText(cur("-0.5")), "-0.50");
    // Zero still shows both decimals.
    EXPECT_EQ(AmountText(Currency()), "0.00");
    EXPECT_EQ(AmountText(Currency(1234567)), "1'234'567.00");
    EXPECT_EQ(AmountText(cur("-1234.5")), "-1'234.50");
    value::Locale::Scope germany(value::Locale::deDE());
    EXPECT_EQ(AmountText(cur("1234.5")), "1.234,50");
}

TEST(InputChecks, NumericKeyFilterLetsNumberKeysThrough)
{
    struct Case {
        int key;
        int expected;
        int beeps;
    };
    // Key code 13 becomes 0 without a beep, while 8 and 27 pass unchanged. A comma, a letter, a
    // blank and a non-ASCII letter each become 0 with one beep.
    const Case cases[] = {
        {13, 0, 0},
        {8, 8, 0},
        {27, 27, 0},
        {'5', '5', 0},
        {'0', '0', 0},
        {'9', '9', 0},
        {'\'', '\'', 0},
        {'.', '.', 0},
        {'-', '-', 0},
        {'+', '+', 0},
        {',', 0, 1},
        {'a', 0, 1},
        {' ', 0, 1},
        {0x00E4, 0, 1},
    };
    for (const Case& c : cases) {
        ui::ScopedScriptedMessageBox box;
        EXPECT_EQ(NumericKeyFilter(c.key), c.expected) << c.key;
        EXPECT_EQ(box.beeps(), c.beeps) << c.key;
    }
}

TEST(TypeCode, CharactersOfTypeCodes)
{
    struct Case {
        int code;
        const char* expected;
    };
    // Codes 2 to 11 give the digits and 12 to 37 the letters A to Z. Any code outside those
    // ranges, including 0, 1, 38 and negative ones, gives a blank.
    const Case cases[] = {
        {2, "0"}, {7, "5"}, {11, "9"}, {12, "A"}, {37, "Z"}, {1, " "}, {0, " "}, {38, " "}, {-1, " "}, {1000, " "}};
    for (const Case& c : cases)
        EXPECT_EQ(TypeCodeChar(c.code), c.expected) << c.code;
}
