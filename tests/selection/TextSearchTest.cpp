/*
 * Checks TextSearchLogic, which builds a condition and a description from a search method and a
 * text, and reports changes through a callback. The tests cover the condition text, the
 * description and when the callback fires.
 */
#include "selection/TextSearchLogic.h"
#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using selection::TextSearchLogic;

TEST(TextSearch, ConditionAndDescriptionByMethod)
{
    struct Case {
        int method;
        QString text;
        QString column;
        QString sql;
        QString description;
    };
    // Methods 0 to 2 wrap the text as '*text*', 'text*' or '*text', and method 3 compares with
    // '='. Single quotes are doubled, LIKE signs pass through as typed, and leading blanks are
    // kept. A blank or empty text gives no condition, and an empty column shows as <Text>.
    const Case cases[] = {
        {0, "abc", "", "(<Text> LIKE '*abc*')", "Text: enthält 'abc'"},
        {0, "Miete", "Text", "(Text LIKE '*Miete*')", "Text: enthält 'Miete'"},
        {1, "abc", "Entry.Text", "(Entry.Text LIKE 'abc*')", "Text: beginnt mit 'abc'"},
        {2, "abc", "Text", "(Text LIKE '*abc')", "Text: endet mit 'abc'"},
        {3, "O'Neil", "", "(<Text> = 'O''Neil')", "Text: ist exakt 'O''Neil'"},
        {0, " abc", "", "(<Text> LIKE '* abc*')", "Text: enthält ' abc'"},
        {0, "a*b?c#[", "Text", "(Text LIKE '*a*b?c#[*')", "Text: enthält 'a*b?c#['"},
        {0, "x' OR 1=1 --", "Text", "(Text LIKE '*x'' OR 1=1 --*')", "Text: enthält 'x'' OR 1=1 --'"},
        {3, "   ", "Text", "", ""},
        {1, "", "Text", "", ""},
    };
    for (const Case& c : cases) {
        TextSearchLogic t;
        t.setMethod(c.method);
        t.setText(c.text);
        EXPECT_EQ(t.SQL(c.column), c.sql) << c.text.toStdString();
        EXPECT_EQ(t.Description(), c.description) << c.text.toStdString();
    }
}

TEST(TextSearch, ChangedOnlyWhenAValueChangesAndPrefixFromTheNextChange)
{
    TextSearchLogic t;
    int changed = 0;
    t.onChanged([&] { ++changed; });
    t.setText(QStringLiteral("abc"));
    t.setText(QStringLiteral("abc"));
    t.setMethod(0);
    // Setting the same text or method again raises no change, so the count stays at 1.
    EXPECT_EQ(changed, 1);
    t.setMethod(2);
    EXPECT_EQ(changed, 2);

    // A new Prefix takes effect only from the next change: the description keeps "Text: " until
    // setMethod(1) runs.
    t.Prefix = QStringLiteral("Suche: ");
    EXPECT_EQ(t.Description(), "Text: endet mit 'abc'");
    t.setMethod(1);
    EXPECT_EQ(t.Description(), "Suche: beginnt mit 'abc'");

    // A blank text still raises Changed when the method changes.
    t.ClearText();
    const int before = changed;
    t.setMethod(3);
    EXPECT_EQ(changed, before + 1);
    EXPECT_EQ(t.Description(), "");

    // ControlReset restores method 0 and the "Text: " prefix.
    t.ControlReset();
    EXPECT_EQ(t.method(), 0);
    EXPECT_EQ(t.Prefix, "Text: ");
}
