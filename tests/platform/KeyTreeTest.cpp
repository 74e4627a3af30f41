/*
 * Checks KeyTree's text form. A tree with every value type, an empty value name, a value at the
 * root and key names holding a bracket, a percent sign and a newline is written to text and read
 * back equal. Reading ignores case in key and value names, keeps the order in which names were
 * first seen and skips lines it cannot parse.
 */
#include "platform/KeyTreeFile.h"

#include "value/Error.h"

#include "support/ValueTesting.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Lays n out least significant byte first, the order the REG_DWORD values here are written in. For
// example, 20 becomes the bytes 14 00 00 00.
QByteArray dword(quint32 n)
{
    QByteArray d;
    for (int i = 0; i < 4; ++i)
        d.append(char((n >> (8 * i)) & 0xff));
    return d;
}

KeyTree sampleTree()
{
    KeyTree tree;
    KeyTree::Key& config = tree.ensure({"Tarvelo", "TLX5", "Interface", "Config"});
    config.setValue("UseOld", reg::REG_SZ, KeyTree::textData("Boolean>False"));
    config.setValue("Path", reg::REG_SZ, KeyTree::textData("String><X>C:\\Daten\\\"ä\" 100%"));
    config.setValue("Lines", reg::REG_SZ, KeyTree::textData("a\nb\r\tc\x01"));
    config.setValue("Count", reg::REG_DWORD, dword(0xFFFFFFFF));
    config.setValue("Home", reg::REG_EXPAND_SZ, KeyTree::textData("%HOME%/x"));
    config.setValue("Raw", reg::REG_BINARY, QByteArray("\x01\xff\x00", 3));
    config.setValue("NoNul", reg::REG_SZ, QByteArray("abc")); // not plain text: kept as bytes
    config.setValue("", reg::REG_SZ, KeyTree::textData("default"));
    tree.ensure({"Tarvelo", "Empty key", "With]bracket%and\ncontrol"});
    tree.root().setValue("AtRoot", reg::REG_SZ, KeyTree::textData("r"));
    return tree;
}

} // namespace

TEST(KeyTree, TextFormRoundTripsEveryTypeAndName)
{
    const KeyTree tree = sampleTree();
    const QByteArray text = tree.toText();
    EXPECT_EQ(KeyTree::fromText(text), tree) << text.toStdString();
    EXPECT_TRUE(text.contains("[Tarvelo\\TLX5\\Interface\\Config]\n\"UseOld\"=\"Boolean>False\"\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\"Count\"=dword:ffffffff\n"));
    EXPECT_TRUE(text.contains("\"Raw\"=hex(3):01,ff,00\n"));
    EXPECT_TRUE(text.contains("\"Lines\"=\"a\\nb\\r\\tc\\x01\"\n"));
    // In key names, the percent sign and the newline are expected as %25 and %0a, while ']' stays
    // as it is.
    EXPECT_TRUE(text.contains("[Tarvelo\\Empty key\\With]bracket%25and%0acontrol]\n"));
}

TEST(KeyTree, NamesIgnoreCaseKeepOrderAndSkipUnreadableLines)
{
    // "nonsense", the non-hex dword and the unclosed "open" are skipped. So key b holds z, Y and
    // v, and A gets two subkeys, b and C. Each keeps the spelling it was first seen with.
    KeyTree tree = KeyTree::fromText("[A\\b]\n\"z\"=\"1\"\n\"Y\"=\"2\"\nnonsense\n\"w\"=dword:xyz\n\"x\"=\"open\n"
                                     "[a\\C]\n[a\\B]\n\"v\"=\"3\"\n");
    const KeyTree::Key* b = tree.find({"a", "B"});
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->values().size(), 3u);
    EXPECT_EQ(b->values()[0].name, "z");
    EXPECT_EQ(b->values()[2].name, "v");
    ASSERT_EQ(tree.find({"A"})->subkeys().size(), 2u);
    EXPECT_EQ(tree.find({"A"})->subkeys()[0].name(), "b");

    KeyTree::Key& key = tree.ensure({"a", "b"});
    key.setValue("Z", reg::REG_SZ, KeyTree::textData("new")); // keeps its place and name
    // Unlike setValue, appendValue moves the existing "Y" to the end, under the new spelling "y".
    key.appendValue("y", reg::REG_SZ, KeyTree::textData("moved"));
    EXPECT_EQ(key.values()[0].name, "z");
    EXPECT_EQ(KeyTree::dataText(key.values()[0].data), "new");
    EXPECT_EQ(key.values().back().name, "y");
}
