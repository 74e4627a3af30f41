/*
 * Tests Tags, a list of distinct texts read from and written to one separated string. setFull
 * replaces the whole list: it trims each part, drops empty parts and keeps only the first spelling
 * of texts that are equal without regard to case. Lookups by text also ignore case, but Remove
 * takes its text untrimmed.
 */
#include "foundation/Tags.h"
#include "foundation/FoundationTest.h"

#include <gtest/gtest.h>

using namespace foundation;
using value::Variant;

TEST(Tags, KeepsTheFirstSpellingOfDistinctTrimmedTexts)
{
    struct Case {
        Variant full;
        int count;
        QString written;
    };
    const Case cases[] = {
        {" 1020 ; 1000;;1020 ;abc", 3, "1020;1000;abc"},
        {"abc;ABC;Abc", 1, "abc"},
        {"X;Y", 2, "X;Y"},
        {";; ;", 0, ""},
        {Variant::null(), 0, ""},
        {1020, 1, "1020"},
    };
    for (const Case& c : cases) {
        Tags tags;
        tags.Add("old");
        tags.setFull(c.full);
        EXPECT_EQ(tags.Count(), c.count) << c.full;
        EXPECT_EQ(tags.Full(), c.written) << c.full;
    }

    Tags tags;
    tags.Add("a");
    tags.Add("A");
    // Add also splits its text on the separator, so "b;a" adds b and drops a as already present.
    tags.Add("b;a");
    EXPECT_EQ(tags.Full(), "a;b");
}

TEST(Tags, ItemByPositionOrText)
{
    Tags tags;
    tags.setFull(" 1020 ; 1000;;1020 ;abc");
    EXPECT_EQ(tags.Item(2), "1000");
    EXPECT_EQ(tags.Item(2.4), "1000");
    EXPECT_EQ(tags.Item("ABC"), "abc");
    EXPECT_EQ(tags.Item("1000"), "1000");
    // A text argument is looked up as a text and never counted as a position. A miss, or a
    // position outside 1..Count, gives "" rather than an error.
    EXPECT_EQ(tags.Item("2"), "");  // a text is looked up, not counted
    EXPECT_EQ(tags.Item(5), "");
    EXPECT_EQ(tags.Item(0), "");
    EXPECT_EQ(tags.Item("zz"), "");
    EXPECT_EQ(tags.Item(Variant::null()), "");
    EXPECT_TRUE(tags.IsHere("1000"));
    EXPECT_FALSE(tags.IsHere(""));
}

TEST(Tags, RemoveTakesTheTextUnchanged)
{
    Tags tags;
    tags.setFull("a;b");
    // " a" is not trimmed, so it matches nothing and both entries stay.
    tags.Remove(" a");
    EXPECT_EQ(tags.Count(), 2);
    tags.Remove("A");
    tags.Remove(Variant::null());
    EXPECT_EQ(tags.Full(), "b");
}

TEST(Tags, Separators)
{
    Tags tags;
    tags.LastSeparator = true;
    EXPECT_EQ(tags.Full(), "");
    tags.setFull("a;b");
    EXPECT_EQ(tags.Full(), "a;b;");

    Tags commas;
    commas.Separator = ",";
    commas.setFull("7,8");
    EXPECT_EQ(commas.Count(), 2);
    EXPECT_EQ(commas.Item(1), "7");
    EXPECT_EQ(commas.Item(2), "8");
    EXPECT_EQ(commas.Full(), "7,8");
}
