/*
 * Drives the search and sort choice dialogs through their logic objects without a form: fields are
 * set directly, and Done reads them back the way pressing OK would. MarkSearchChoice turns the
 * chosen method into a wildcard pattern and reports cancelling, its options and which actions are
 * enabled. SortChoice ranks up to three ticked fields, keeps a direction for each and builds a
 * "name,direction" string. Message boxes go to a scripted message box that records each request
 * instead of showing it.
 */
#include "selection/MarkSearchChoice.h"
#include "selection/SortChoice.h"
#include "support/ValueTesting.h"
#include "ui/ScriptedMessageBox.h"

#include <gtest/gtest.h>

using namespace selection;

TEST(MarkSearchChoice, SearchTextByMethodAndCancelling)
{
    struct Case {
        int method;
        QString searchText;
        bool pattern;
    };
    // Method 0 wraps the text in stars, 1 appends one, 2 prepends one, 3 keeps the text as a
    // pattern unchanged and 4 turns pattern matching off; "abc" under method 1 becomes "abc*".
    const Case cases[] = {
        {0, "*abc*", true}, {1, "abc*", true}, {2, "*abc", true}, {3, "abc", true}, {4, "abc", false},
    };
    for (const Case& c : cases) {
        MarkSearchChoice m;
        m.Choose();
        m.text = QStringLiteral("abc");
        m.method = c.method;
        m.Done();
        EXPECT_FALSE(m.DialogCanceled);
        EXPECT_EQ(m.SearchText(), c.searchText);
        EXPECT_EQ(m.PatternMatch(), c.pattern);
    }

    MarkSearchChoice m;
    m.caseSensitive = true;
    m.text = QStringLiteral("x");
    m.condNOT = true;
    // Choose keeps the case-sensitive flag but clears condNOT and starts with action 0.
    m.Choose();
    EXPECT_TRUE(m.caseSensitive);
    EXPECT_FALSE(m.condNOT);
    EXPECT_EQ(m.MarkAction(), 0);
    m.Done();
    EXPECT_TRUE(m.DialogCanceled);  // an empty text cancels
    // A text of spaces counts as not empty, so Done accepts it.
    m.text = QStringLiteral("  ");
    m.Done();
    EXPECT_FALSE(m.DialogCanceled);

    m.action = 2;
    // With [UND] on, actions 1 and 2 are disabled, yet the chosen action 2 still comes back in
    // Answers; turning [UND] off enables action 2 again.
    m.setCondAND(true);
    EXPECT_FALSE(m.actionEnabled(1));
    EXPECT_FALSE(m.actionEnabled(2));
    EXPECT_EQ(m.Answers().MarkAction, 2);
    EXPECT_TRUE(m.Answers().CondAND);
    m.setCondAND(false);
    EXPECT_TRUE(m.actionEnabled(2));
}

TEST(MarkSearchChoice, HelpTexts)
{
    const auto columns = MarkSearchChoice::PatternHelpColumns();
    // The help columns are CR LF separated texts; only their line count, their start and their end
    // are pinned here.
    EXPECT_EQ(columns[0].split("\r\n").size(), 13);
    EXPECT_TRUE(columns[1].startsWith("Muster\r\n\r\n\r\na*a\r\n"));
    EXPECT_TRUE(columns[3].endsWith("abc, aj0"));

    ui::ScopedScriptedMessageBox box;
    MarkSearchChoice::ShowCondAndHelp();
    ASSERT_EQ(box.shown().size(), 1);
    EXPECT_EQ(box.shown()[0].request.title, "[UND] Zusätzliche Bedingung");
}

TEST(SortChoice, RanksTextsAndTheLimitOfThree)
{
    ui::ScopedScriptedMessageBox box;
    SortChoice s;
    // Choose takes the field captions separated by semicolons; the tick order sets the rank, so
    // Betrag, ticked first, gets rank 1 although it is the last row.
    s.Choose(QStringLiteral("Datum;Beleg-ID;Text;Gegenkonto;Betrag"));
    s.setItemChecked(4, true);  // Betrag
    s.setItemChecked(0, true);  // Datum
    s.setDescending(4, true);
    s.setDescending(1, true);  // not ranked: refused
    s.Done();
    // Selected lists the fields by rank, with 2 for descending and 1 for ascending; SelectedText
    // adds "(absteigend)" after descending fields and puts one field per CR LF line.
    EXPECT_EQ(s.Selected(), "Betrag,2;Datum,1");
    EXPECT_EQ(s.SelectedText(), "Betrag (absteigend)\r\nDatum");
    EXPECT_EQ(s.SelectedCount(), 2);
    // Rank 1 cannot move up, so only its down button shows, while rank 2 shows its up button.
    EXPECT_TRUE(s.rows()[4].downVisible);
    EXPECT_FALSE(s.rows()[4].upVisible);
    EXPECT_TRUE(s.rows()[0].upVisible);

    s.setItemChecked(2, true);
    // The fourth tick goes over the limit of three: it is refused with one message, the row stays
    // unticked and the first three fields keep their order.
    s.setItemChecked(3, true);
    ASSERT_EQ(box.shown().size(), 1);
    EXPECT_EQ(box.shown()[0].request.text, "Maximal 3 Sortierungen möglich!");
    EXPECT_FALSE(s.rows()[3].checked);
    EXPECT_EQ(s.Selected(), "Betrag,2;Datum,1;Text,1");

    s.setItemChecked(4, false);  // rank 1 cleared: the others move up
    EXPECT_EQ(s.rows()[0].rank, 1);
    EXPECT_EQ(s.rows()[2].rank, 2);
    EXPECT_EQ(s.Selected(), "Datum,1;Text,1");
    // Up and Down take a row index and swap that row's rank with its neighbour's, so Text moves
    // from rank 2 to rank 1 and back.
    s.Up(2);
    EXPECT_EQ(s.Selected(), "Text,1;Datum,1");
    s.Down(2);
    EXPECT_EQ(s.Selected(), "Datum,1;Text,1");
}

TEST(SortChoice, NothingChosenAndShortOptionLists)
{
    SortChoice s;
    // A list of two options shows only two rows; the remaining rows exist but are hidden.
    s.Choose(QStringLiteral("Datum;Text"));
    EXPECT_TRUE(s.rows()[1].visible);
    EXPECT_FALSE(s.rows()[2].visible);
    EXPECT_EQ(s.rows()[1].caption, "Text");
    // Done with nothing ticked counts as cancelled.
    s.Done();
    EXPECT_TRUE(s.DialogCanceled);
    EXPECT_EQ(s.SelectedCount(), 0);
    EXPECT_EQ(s.Selected(), "");

    SortChoice designed;
    // A null option string falls back to five built-in fields, with Betrag last.
    designed.Choose(QString());
    EXPECT_EQ(designed.rows()[4].caption, "Betrag");
    EXPECT_EQ(designed.OptionsCount(), 5);
}
