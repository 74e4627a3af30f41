/*
 * While a ScopedScriptedMessageBox lives, MsgBox answers from its queue and records each box shown
 * with its request; Beep calls are counted too.
 */
#include "ui/ScriptedMessageBox.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(ScriptedMessageBox, AnswersFromTheQueueAndRecords)
{
    ScopedScriptedMessageBox box;
    box.enqueue(Answer::No);
    EXPECT_EQ(MsgBox("Weiter?", style::YesNo + style::Question, "Frage"), Answer::No);
    EXPECT_EQ(MsgBox("Hinweis"), Answer::OK);  // OK-only boxes need no scripted answer
    // The queue is empty by now, so this YesNo box gets No, its second button, and counts as
    // unanswered.
    EXPECT_EQ(MsgBox("Nochmals?", style::YesNo + style::DefaultButton2), Answer::No);
    ASSERT_EQ(box.shown().size(), 3);
    EXPECT_EQ(box.shown()[0].request.text, "Weiter?");
    EXPECT_EQ(box.shown()[0].request.icon(), style::Question);
    EXPECT_EQ(box.shown()[0].request.title, "Frage");
    EXPECT_EQ(box.shown()[1].request.title, "Tarvelo Handler V5");
    EXPECT_FALSE(box.shown()[2].scripted);
    EXPECT_EQ(box.unanswered(), 1);
    Beep();
    EXPECT_EQ(box.beeps(), 1);
}
