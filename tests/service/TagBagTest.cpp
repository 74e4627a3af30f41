// Tag texts: parts split at TagSep, keys exact and unique, a key written again moves to the end.

#include "service/TagBag.h"
#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using namespace service;

// The empty part between ";;" gives no key, and a value keeps everything after the first ValSep,
// so "c" holds "x=y". LastSeparator adds a trailing TagSep to List.
TEST(TagBag, ListReadsAndWritesTheTagText)
{
    TagBag bag;
    bag.setList(QStringLiteral("a;b=1;;c=x=y"));
    EXPECT_EQ(bag.Item.Keys(), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(bag.Tag(QStringLiteral("a")));
    EXPECT_EQ(bag.Value(QStringLiteral("a")), QString());
    EXPECT_EQ(bag.Value(QStringLiteral("c")), QStringLiteral("x=y"));
    EXPECT_EQ(bag.List(), QStringLiteral("a;b=1;c=x=y"));
    bag.LastSeparator = true;
    EXPECT_EQ(bag.List(), QStringLiteral("a;b=1;c=x=y;"));
    bag.Clear();
    EXPECT_EQ(bag.List(), QString());
}

// Keys compare exactly, spaces included, and "=v" gives the empty key. "A" comes back as "A=2" at
// the end, its earlier bare place gone.
TEST(TagBag, KeysAreExactAndARepeatedKeyKeepsItsLastPlace)
{
    TagBag bag;
    bag.setList(QStringLiteral("=v;A;a; a;b=1;A=2"));
    EXPECT_EQ(bag.Item.Keys(), QStringList({"", "a", " a", "b", "A"}));
    EXPECT_EQ(bag.List(), QStringLiteral("=v;a; a;b=1;A=2"));
    EXPECT_EQ(bag.Value(QStringLiteral("missing")), QString());
}

// setTag true on "a=1" turns it into the bare key and moves it to the end. setTag false removes a
// key and does nothing for a missing one. setValue appends a key that is new.
TEST(TagBag, TagSetsRemovesAndMoves)
{
    TagBag bag;
    bag.setList(QStringLiteral("a=1;b"));
    bag.setTag(QStringLiteral("a"), true);
    EXPECT_EQ(bag.List(), QStringLiteral("b;a"));
    bag.setTag(QStringLiteral("x"), false);
    bag.setTag(QStringLiteral("b"), false);
    EXPECT_EQ(bag.List(), QStringLiteral("a"));
    bag.setValue(QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(bag.List(), QStringLiteral("a;k=v"));
}

// The separators are used when setList reads, so under "||" the text "b;c" is one key. Changing
// them later affects only what List writes.
TEST(TagBag, SeparatorsApplyWhenTheListIsReadOrWritten)
{
    TagBag bag;
    bag.TagSep = QStringLiteral("||");
    bag.ValSep = QStringLiteral(":=");
    bag.setList(QStringLiteral("a:=1||b;c:=2"));
    EXPECT_EQ(bag.Value(QStringLiteral("b;c")), QStringLiteral("2"));
    bag.TagSep = QStringLiteral(";");
    bag.ValSep = QStringLiteral("=");
    EXPECT_EQ(bag.List(), QStringLiteral("a=1;b;c=2"));
}
