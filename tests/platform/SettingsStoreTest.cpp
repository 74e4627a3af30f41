/*
 * Tests SettingsStore over an in-memory key tree. A missing value reads as the empty string, and
 * keys are matched without regard to case. The application and the section form one
 * backslash-separated key path. Deleting a missing key or section raises InvalidProcedureCall.
 * saveSection applies its removals and writes as one storage commit. errorOf runs a lambda and
 * gives the error number it raised, or 0 when none was raised.
 */
#include "platform/SettingsStore.h"

#include "value/Error.h"

#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using namespace platform;
using value::errorOf;

namespace {

} // namespace

TEST(SettingsStore, ReadSaveAndSectionsAsKeyPaths)
{
    SettingsStore store(std::make_shared<MemoryKeyTreeStorage>());
    // Reading from an empty store raises nothing and gives the empty string.
    EXPECT_EQ(store.read("Tarvelo\\TLX5", "Interface\\Config", "UseOld"), "");
    EXPECT_TRUE(store.readSection("Tarvelo\\TLX5", "Interface\\Config").isEmpty());

    store.save("Tarvelo\\TLX5", "Interface\\Config", "UseOld", "Boolean>True");
    store.save("Tarvelo\\TLX5", "Interface\\Config", "ExcelManual", "Boolean>False");
    store.save("Tarvelo\\TLX5", "Interface\\Config", "useold", "Boolean>False"); // same key, keeps its place
    // The application and the section are one key path: any split of it names the same section.
    EXPECT_EQ(store.read("Tarvelo", "TLX5\\Interface\\Config", "UseOld"), "Boolean>False");
    // The first save's spelling ("UseOld") and position are kept, but the last save's value wins.
    // ExcelManual stays second.
    const QList<SettingPair> section = store.readSection("Tarvelo\\TLX5", "Interface\\Config");
    EXPECT_EQ(section, (QList<SettingPair> {{"UseOld", "Boolean>False"}, {"ExcelManual", "Boolean>False"}}));

    // Both the application and the section must be non-empty. Either one empty raises
    // InvalidProcedureCall.
    EXPECT_EQ(errorOf([&] { store.save("", "Config", "k", "v"); }), value::err::InvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { store.save("App", "", "k", "v"); }), value::err::InvalidProcedureCall);
}

TEST(SettingsStore, DeletingAKeyOrSectionThatIsMissingRaises5)
{
    SettingsStore store(std::make_shared<MemoryKeyTreeStorage>());
    store.save("App", "Interface\\Options", "a", "1");
    store.save("App", "Interface\\Options\\Deeper", "b", "2");
    store.save("App", "Interface\\Config", "c", "3");

    // A missing key in an existing section and an existing key in a missing section both raise.
    EXPECT_EQ(errorOf([&] { store.deleteKey("App", "Interface\\Options", "zz"); }), value::err::InvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { store.deleteKey("App", "Nowhere", "a"); }), value::err::InvalidProcedureCall);
    // Deletion also matches keys without regard to case: "A" removes "a".
    EXPECT_EQ(errorOf([&] { store.deleteKey("App", "Interface\\Options", "A"); }), 0);
    EXPECT_EQ(store.read("App", "Interface\\Options", "a"), "");

    // Deleting a section takes its subsections (Deeper) but leaves siblings such as Config.
    // Deleting it again then raises.
    EXPECT_EQ(errorOf([&] { store.deleteSection("App", "Interface\\Options"); }), 0);
    EXPECT_EQ(store.read("App", "Interface\\Options\\Deeper", "b"), ""); // the subtree went with it
    EXPECT_EQ(store.read("App", "Interface\\Config", "c"), "3");
    EXPECT_EQ(errorOf([&] { store.deleteSection("App", "Interface\\Options"); }), value::err::InvalidProcedureCall);
}

TEST(SettingsStore, SaveSectionRemovesThenMovesEachWrittenKeyToTheEndInOneCommit)
{
    auto storage = std::make_shared<MemoryKeyTreeStorage>();
    SettingsStore store(storage);
    for (const char* key : {"a", "b", "c", "d"})
        store.save("App", "Sec", key, "old");
    // The four saves above have already committed, so the count is taken after them as the
    // baseline.
    const int commitsBefore = storage->commits();

    // "missing" is ignored without error. "b" is removed. "c" and "a" move to the end in the order
    // given, and "e" is appended, which leaves d, c, a, e.
    store.saveSection("App", "Sec", {"b", "missing"}, {{"c", "new c"}, {"a", "new a"}, {"e", "new e"}});
    EXPECT_EQ(storage->commits(), commitsBefore + 1);
    EXPECT_EQ(store.readSection("App", "Sec"),
        (QList<SettingPair> {{"d", "old"}, {"c", "new c"}, {"a", "new a"}, {"e", "new e"}}));

    // Nothing changed: nothing is written.
    store.saveSection("App", "Sec", {}, {{"e", "new e"}});
    // "e" already holds "new e" and nothing is removed, so no commit is counted.
    EXPECT_EQ(storage->commits(), commitsBefore + 1);
    // Removing from a missing section creates nothing.
    store.saveSection("App", "Other", {"x"}, {});
    // find gives nullptr for a path with no node, so the removal in a missing section made no
    // node.
    EXPECT_EQ(storage->tree().find({"App", "Other"}), nullptr);
}
