/*
 * Tests AmountSelectLogic. It has three range types ("von - bis", "exakt", "+ / -" with a
 * percentage) and three sides (absolute via ABS, positive, negative). Together these give an SQL
 * condition on a column and a German description. Boxes are validated with ValidateFrom and
 * ValidateTo, which return true when they refuse the text. Numbers in the condition always use a
 * point. The description formats amounts in the current locale, and a percentage range shows its
 * bounds unrounded.
 */
#include "selection/AmountSelectLogic.h"
#include "support/ValueTesting.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Locale.h"

#include <gtest/gtest.h>

using selection::AmountSelectLogic;

namespace {

// rangeType 0 is "von - bis", 1 is "exakt", and 2 is "+ / -". side 0 compares ABS(column), 1
// compares positive amounts, and 2 compares negative amounts.
struct Case {
    int rangeType;
    int side;
    QString from;
    QString to;
    int percent;  // -1: none chosen
    QString sql;  // with the column "Amount"
    QString description;
};

// Range type, side and percentage are set before the texts. Each box is validated right after it
// is filled, as leaving a widget would. Every case here must be accepted.
void apply(AmountSelectLogic& a, const Case& c)
{
    a.setRangeType(c.rangeType);
    a.setSide(c.side);
    a.setPercentIndex(c.percent);
    a.setFromText(c.from);
    EXPECT_FALSE(a.ValidateFrom());
    a.setToText(c.to);
    EXPECT_FALSE(a.ValidateTo());
    a.BoxLeft();
}

}  // namespace

TEST(AmountSelect, ConditionAndDescriptionByRangeTypeAndSide)
{
    // Side 2 negates and swaps the bounds: 100 to 200 becomes BETWEEN -200 AND -100. Side 1 or 2
    // with both boxes blank gives only the sign test. In the last case, 0.35 at index 33 is 0.35 ×
    // 0.33 = 0.1155, so the bounds are 0.2345 and 0.4655.
    const Case cases[] = {
        // "von - bis"
        {0, 0, "", "", -1, "", ""},
        {0, 0, "100", "200", -1, "(ABS(Amount) BETWEEN 100 AND 200)", "Betrag:  absolut von 100.00 bis 200.00"},
        {0, 0, "100", "", -1, "(ABS(Amount) >= 100)", "Betrag:  absolut ab 100.00"},
        {0, 0, "", "500", -1, "(ABS(Amount) <= 500)", "Betrag:  absolut bis 500.00"},
        {0, 1, "", "", -1, "(Amount > 0)", "Betrag:  grösser Null"},
        {0, 1, "100", "200", -1, "(Amount BETWEEN 100 AND 200)", "Betrag:  von 100.00 bis 200.00"},
        {0, 1, "100", "", -1, "(Amount>=100)", "Betrag:  ab 100.00"},
        {0, 1, "", "500", -1, "((Amount > 0) AND (Amount<=500))", "Betrag:  gröser Null bis 500.00"},
        {0, 2, "", "", -1, "(Amount < 0)", "Betrag:  kleiner Null"},
        {0, 2, "100", "200", -1, "(Amount BETWEEN -200 AND -100)", "Betrag:  von -200.00 bis -100.00"},
        {0, 2, "100", "", -1, "(Amount<=-100)", "Betrag:  ab -100.00"},
        {0, 2, "", "500", -1, "((Amount < 0) AND (Amount>=-500))", "Betrag:  kleiner Null bis -500.00"},
        {0, 0, "1234.5", "", -1, "(ABS(Amount) >= 1234.5)", "Betrag:  absolut ab 1'234.50"},
        // "exakt": a blank box compares with 0
        {1, 0, "", "", -1, "(ABS(Amount) = 0)", "Betrag:  absoulut = 0.00"},
        {1, 1, "50", "", -1, "(Amount=50)", "Betrag:  gleich = 50.00"},
        {1, 2, "50", "", -1, "(Amount=-50)", "Betrag:  gleich = -50.00"},
        // "+ / -"
        {2, 0, "100", "", 10, "((ABS(Amount) >= 90) AND (ABS(Amount)<=110 ))", "Betrag:  absoulut von 90 bis 110"},
        {2, 1, "100", "", 10, "((Amount>=90) AND (Amount<=110 ))", "Betrag:  von 90 bis 110"},
        {2, 2, "100", "", 10, "((Amount>=-110) AND (Amount<=-90 ))", "Betrag:  von -110 bis -90"},
        {2, 0, "100", "", 100, "((ABS(Amount) >= -100) AND (ABS(Amount)<=300 ))", "Betrag:  absoulut von -100 bis 300"},
        {2, 0, "100", "", 0, "((ABS(Amount) >= 100) AND (ABS(Amount)<=100 ))", "Betrag:  absoulut von 100 bis 100"},
        {2, 1, "0.35", "", 33, "((Amount>=0.2345) AND (Amount<=0.4655 ))", "Betrag:  von 0.2345 bis 0.4655"},
    };
    // A fresh logic per case, because apply only sets the fields a case names.
    for (const Case& c : cases) {
        AmountSelectLogic a;
        apply(a, c);
        EXPECT_EQ(a.SQL(QStringLiteral("Amount")), c.sql) << c.rangeType << c.side << c.from.toStdString();
        EXPECT_EQ(a.Description(), c.description) << c.rangeType << c.side << c.from.toStdString();
    }
}

TEST(AmountSelect, PlusMinusWithoutPercentageCountsAsZeroPercent)
{
    AmountSelectLogic a;
    // Percent index -1 acts as 0 %, so both bounds equal 100. SQL() without a column uses the
    // placeholder <Amount>.
    apply(a, Case {2, 0, "100", "", -1, "", ""});
    EXPECT_EQ(a.SQL(), "((ABS(<Amount>) >= 100) AND (ABS(<Amount>)<=100 ))");
}

TEST(AmountSelect, NumbersInTheConditionUseThePointWhateverTheLocale)
{
    // Under the German locale, the boxes accept a comma as the decimal sign. The description shows
    // 1.234,50.
    value::Locale::Scope german(value::Locale::deDE());
    AmountSelectLogic a;
    a.setSide(1);
    a.setFromText(QStringLiteral("1234,5"));
    EXPECT_FALSE(a.ValidateFrom());
    a.setToText(QStringLiteral("2000,25"));
    EXPECT_FALSE(a.ValidateTo());
    a.BoxLeft();
    EXPECT_EQ(a.SQL(QStringLiteral("Amount")), "(Amount BETWEEN 1234.5 AND 2000.25)");
    EXPECT_EQ(a.Description(), "Betrag:  von 1.234,50 bis 2.000,25");
    // With "+ / -" only the From amount counts: 1234.5 ± 123.45 gives 1111.05 and 1357.95, and To
    // is ignored.
    a.setRangeType(2);
    a.setPercentIndex(10);
    EXPECT_EQ(a.SQL(QStringLiteral("Amount")), "((Amount>=1111.05) AND (Amount<=1357.95 ))");
    EXPECT_EQ(a.Description(), "Betrag:  von 1111,05 bis 1357,95");
}

TEST(AmountSelect, ValidationNormalisesOrdersAndRefuses)
{
    // ScopedScriptedMessageBox records each message box request instead of showing it, so the test
    // can read text and title.
    ui::ScopedScriptedMessageBox box;
    AmountSelectLogic a;
    // Validation drops the sign and shows two decimals. A From larger than To is swapped with it.
    // An empty To is never swapped.
    a.setFromText(QStringLiteral("-50"));
    EXPECT_FALSE(a.ValidateFrom());
    EXPECT_EQ(a.fromText(), "50.00");

    a.setFromText(QStringLiteral("300"));
    a.ValidateFrom();
    a.setToText(QStringLiteral("200"));
    a.ValidateTo();
    EXPECT_EQ(a.fromText(), "200.00");
    EXPECT_EQ(a.toText(), "300.00");

    a.setToText(QString());
    a.ValidateTo();
    a.setFromText(QStringLiteral("900"));
    a.ValidateFrom();
    EXPECT_EQ(a.fromText(), "900.00");
    EXPECT_EQ(a.toText(), "");

    // Text that is no amount is refused: the box is emptied, and one message titled "Betrag" is
    // recorded.
    a.setFromText(QStringLiteral("abc"));
    EXPECT_TRUE(a.ValidateFrom());
    EXPECT_EQ(a.fromText(), "");
    ASSERT_EQ(box.shown().size(), 1);
    EXPECT_EQ(box.shown()[0].request.text, "Kann den Betrag nicht erkennen!\r\nBitte nochmals eingeben!");
    EXPECT_EQ(box.shown()[0].request.title, "Betrag");
}

TEST(AmountSelect, RangeTypeSwitchAndReset)
{
    AmountSelectLogic a;
    a.setFromText(QStringLiteral("10.00"));
    a.setToText(QStringLiteral("20.00"));
    // "exakt" empties the To box, captions From "gleich" and hides To. Range type 2 shows the
    // percentage list.
    a.setRangeType(1);
    EXPECT_EQ(a.toText(), "");
    EXPECT_EQ(a.FromCaption(), "gleich");
    EXPECT_FALSE(a.ToVisible());
    a.setRangeType(2);
    EXPECT_TRUE(a.RangeVisible());
    EXPECT_EQ(AmountSelectLogic::RangeEntries().first(), "   0 %");
    EXPECT_EQ(AmountSelectLogic::RangeEntries().last(), " 100 %");
    a.setPercentIndex(5);
    // ControlReset returns to range type 0 with no percentage. It keeps the From text, so the
    // condition becomes ABS >= 10.
    a.ControlReset();
    EXPECT_EQ(a.rangeType(), 0);
    EXPECT_EQ(a.percentIndex(), -1);
    EXPECT_EQ(a.fromText(), "10.00");
    EXPECT_EQ(a.SQL(), "(ABS(<Amount>) >= 10)");
}
