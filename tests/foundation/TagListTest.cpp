/*
 * Tests TagList, a keyed list read from and written to text of the form tag=value joined by ';'.
 * Each test parses with setList, then checks lookups, the text List writes back, the order of
 * entries and the errors the value layer raises. Tags match without regard to case or surrounding
 * spaces, and a repeated tag moves to the end under its later spelling. Whether a tag is listed is
 * kept apart from its stored value.
 */
#include "foundation/TagList.h"
#include "foundation/FoundationTest.h"

#include <gtest/gtest.h>

using namespace foundation;
using value::Variant;

TEST(TagList, ReadsAndWritesTheTextForm)
{
    struct Case {
        QString list;
        int count;
        QString written;
    };
    // "a=1;A=2" becomes one tag written "A=2" because matching ignores case and the later spelling
    // wins. "a=1;b=2;a=3" gives "b=2;a=3" because a repeated tag moves to the end.
    const Case cases[] = {
        {"Chk=1;Code=1020;Name=Kasse", 3, "Chk=1;Code=1020;Name=Kasse"},
        {" Code = 5 ", 1, "Code= 5 "},  // tag trimmed, value exact
        {"a=x=y", 1, "a=x=y"},
        {"a=", 1, "a="},
        {"Chk", 1, "Chk=1"},  // a bare tag holds True, written as 1
        {"a;", 2, "a=1;=1"},  // the empty part is the empty tag
        {"a=1;A=2", 1, "A=2"},
        {"a=1;b=2;a=3", 2, "b=2;a=3"},
        {"", 0, ""},
        {"Name=Müller & Söhne \"AG\" 'x'", 1, "Name=Müller & Söhne \"AG\" 'x'"},
    };
    for (const Case& c : cases) {
        TagList tags;
        tags.setList(c.list);
        EXPECT_EQ(tags.Count(), c.count) << c.list.toStdString();
        EXPECT_EQ(tags.List(), c.written) << c.list.toStdString();
        // Parsing the written text again must give the same text, so List and setList round-trip.
        TagList again;
        again.setList(tags.List());
        EXPECT_EQ(again.List(), c.written) << "read back: " << c.list.toStdString();
    }
}

TEST(TagList, ValuesOfAChooserRow)
{
    TagList row;
    row.setList("Chk=1;Code=1020;Name=Kasse");
    EXPECT_EQ(row.Value("code"), Variant("1020"));
    EXPECT_EQ(row.Value(" CODE "), Variant("1020"));
    EXPECT_EQ(row.ValueLong("Code"), 1020);
    EXPECT_EQ(row.ValueString("Name"), "Kasse");
    EXPECT_TRUE(row.Tag("chk"));
    EXPECT_EQ(row.Value("Missing"), Variant::null());
    EXPECT_EQ(row.ValueString("Missing"), "");
    EXPECT_EQ(row.ValueLong("Missing"), 0);
    EXPECT_EQ(row.ValueLong("Name"), 0);  // not numeric

    // setList does not clear first. Code matches the existing tag, which moves to the end with the
    // value " 5 ". ValueLong ignores the spaces in that value.
    row.setList(" Code = 5 ");
    EXPECT_EQ(row.Value("Code"), Variant(" 5 "));
    EXPECT_EQ(row.ValueLong("Code"), 5);
    EXPECT_EQ(row.List(), "Chk=1;Name=Kasse;Code= 5 ");  // added, not replaced

    row.Clear();
    row.setList("Chk");
    EXPECT_EQ(row.Value("Chk"), Variant(true));
    EXPECT_EQ(row.ValueString("Chk"), "1");
    EXPECT_EQ(row.ValueLong("Chk"), 1);
}

TEST(TagList, TagsAndValuesAreSeparateLists)
{
    TagList tags;
    tags.Add("x");
    EXPECT_EQ(tags.List(), "x");
    EXPECT_EQ(tags.Value("x"), Variant::null());

    tags.Clear();
    tags.setValue("a", 1);
    // Remove drops only the listed tag; its value stays stored, so adding "a" back brings back 1.
    tags.Remove("a");
    EXPECT_EQ(tags.Value("a"), Variant::null());
    EXPECT_EQ(tags.List(), "");
    tags.Add("a");
    EXPECT_EQ(tags.Value("a"), Variant(1));

    tags.Clear();
    tags.setValue("A", 1);
    tags.setValue("a", 2);
    EXPECT_EQ(tags.Count(), 1);
    EXPECT_EQ(tags.Item(1), "a");
    EXPECT_EQ(tags.Value("A"), Variant(2));

    tags.Clear();
    tags.setValue("a", 1);
    tags.setValue("b", 2);
    // Adding a tag that is already there, even with spaces, moves it to position 2. Item and
    // ItemValue are 1-based and follow the new order.
    tags.Add(" a ");
    EXPECT_EQ(tags.Item(1), "b");
    EXPECT_EQ(tags.Item(2), "a");
    EXPECT_EQ(tags.ItemValue(1), Variant(1));
    EXPECT_EQ(tags.ItemValue(2), Variant(2));
    EXPECT_EQ(tags.List(), "b=2;a=1");

    tags.setTag("b", false);
    EXPECT_FALSE(tags.Tag("B"));
    EXPECT_EQ(tags.Count(), 1);
}

TEST(TagList, SeparatorsAndValueTexts)
{
    TagList tags;
    tags.LastSeparator = true;
    EXPECT_EQ(tags.List(), "");
    tags.setList("a=1;b=2");
    EXPECT_EQ(tags.List(), "a=1;b=2;");

    TagList custom;
    custom.TagSep = "|";
    custom.ValSep = ":";
    custom.setList("a:1|b:2");
    EXPECT_EQ(custom.Value("a"), Variant("1"));
    EXPECT_EQ(custom.Value("b"), Variant("2"));
    EXPECT_EQ(custom.List(), "a:1|b:2");

    TagList several;
    several.ValSep = "=:";
    // With several value separators, the first occurrence of any of their characters splits, so
    // "a:b=c" gives a the value "b=c".
    several.setList("a:b=c;d=e:f");
    EXPECT_EQ(several.Value("a"), Variant("b=c"));
    EXPECT_EQ(several.Value("d"), Variant("e:f"));

    TagList values;
    values.setValue("Betrag", 1234.5);
    values.setValue("Leer", Variant());
    values.setValue("Nichts", Variant::null());
    values.setValue("Nein", false);
    // List writes an empty Variant as a bare tag, a null as the tag with nothing after '=', and
    // false as 0. ValueLong of 1234.5 gives 1234.
    EXPECT_EQ(values.List(), "Betrag=1234.5;Leer;Nichts=;Nein=0");
    EXPECT_EQ(values.ValueLong("Betrag"), 1234);
}

TEST(TagList, Errors)
{
    TagList tags;
    tags.setList("a=1;b=2");
    EXPECT_EQ(value::errorOf([&] { tags.Item(0); }), value::err::SubscriptOutOfRange);
    EXPECT_EQ(value::errorOf([&] { tags.Item(3); }), value::err::SubscriptOutOfRange);
    EXPECT_EQ(value::errorOf([&] { tags.ItemValue(3); }), value::err::SubscriptOutOfRange);
    tags.setList("big=99999999999;empty");
    tags.setValue("empty", Variant());
    // 99999999999 does not fit a 32-bit long, so ValueLong raises Overflow. An empty value raises
    // TypeMismatch, while a missing tag gives 0.
    EXPECT_EQ(value::errorOf([&] { tags.ValueLong("big"); }), value::err::Overflow);
    EXPECT_EQ(value::errorOf([&] { tags.ValueLong("empty"); }), value::err::TypeMismatch);
}
