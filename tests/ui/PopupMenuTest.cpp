/*
 * Feeds a scripted popup menu a queue of chosen keys. Show returns the chosen item's position,
 * counting the separator and starting at 1. It returns 0 for a disabled item, an empty key or an
 * empty queue, and each call records what it showed.
 */
#include "ui/PopupMenu.h"
#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(PopupMenu, ScriptedChoiceByKeyAndRecord)
{
    ScriptedPopupMenu menu;
    menu.AddItem("Bearbeiten...", "Edit", {}, 6608, false);
    menu.AddItem("-");
    menu.AddItem("Refresh", "Refresh", {}, 6421, true);
    menu.enqueueKey("Refresh");
    menu.enqueueKey("Edit");  // disabled: no choice
    menu.enqueueKey("");      // the user closes the menu
    EXPECT_EQ(menu.Show(), 3);
    EXPECT_EQ(menu.ItemKey(3), "Refresh");
    EXPECT_EQ(menu.Show(), 0);
    EXPECT_EQ(menu.Show(), 0);
    EXPECT_EQ(menu.Show(), 0);  // empty queue
    ASSERT_EQ(menu.shown().size(), 4);
    EXPECT_EQ(menu.shown()[0][0].icon, 6608);
    EXPECT_FALSE(menu.shown()[0][0].enabled);
    EXPECT_EQ(menu.Count(), 3);
    menu.Clear();
    EXPECT_EQ(menu.Count(), 0);
    // Clear leaves no valid position, so even 1 is out of range.
    EXPECT_EQ(value::errorOf([&] { menu.ItemKey(1); }), value::err::SubscriptOutOfRange);
}
