/*
 * Exercises the options store Opt, and the Config section built on it, against an in-memory or
 * file-backed settings store. Init derives the application and section from base, module and
 * folder. It also chooses whether writes reach the store at once (direct) or wait for Update.
 * Items live in an ordered cached collection and are stored as "Type>text" strings that are
 * decoded again on reading. Update writes the cache back key by key, pumping events between keys.
 * A value that cannot be written, or an interrupted write-back, leaves the stored text in place.
 */
#include "foundation/Opt.h"
#include "foundation/Config.h"

#include "platform/EventPump.h"
#include "platform/KeyTreeFile.h"
#include "platform/SettingsStore.h"
#include "value/Error.h"

#include "support/ValueTesting.h"
#include <QDir>
#include <QTemporaryDir>
#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace foundation;
using value::Currency;
using value::Date;
using value::errorOf;
using value::Variant;

namespace {

// The application part under which every store lookup in these tests is made.
const QString App = QStringLiteral("Tarvelo\\TLX5");

} // namespace

TEST(Opt, PathsGiveApplicationAndSection)
{
    platform::ScopedMemorySettings store;
    // All nullopt gives the default Interface\Options section, and an empty module drops the
    // module part. Blanks are trimmed and doubled backslashes collapse to one. A blank folder
    // leaves the section as the module alone.
    const struct {
        std::optional<QString> base, module, folder;
        const char* fullPath;
        const char* appName;
        const char* section;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "Tarvelo\\TLX5\\Interface\\Options", "Tarvelo\\TLX5",
            "Interface\\Options"},
        {std::nullopt, "", "Config", "Tarvelo\\TLX5\\Config", "Tarvelo\\TLX5", "Config"},
        {std::nullopt, "Office", "Excel\\CmdPass", "Tarvelo\\TLX5\\Office\\Excel\\CmdPass", "Tarvelo\\TLX5",
            "Office\\Excel\\CmdPass"},
        {" Firm\\\\Prog ", " Mod ", " ", "Firm\\Prog\\Mod", "Firm\\Prog", "Mod"},
        {"App", "", "Sec", "App\\Sec", "App", "Sec"},
    };
    for (const auto& c : cases) {
        Opt opt;
        opt.Init(c.base, c.module, c.folder, true);
        EXPECT_EQ(opt.FullPath(), c.fullPath);
        EXPECT_EQ(opt.AppName(), c.appName);
        // A Long written in direct mode shows where keys land: under AppName, in the section made
        // of the rest of the path.
        opt.setItem("Probe", 1);
        EXPECT_EQ(store.read(c.appName, c.section, "Probe"), "Long>1") << c.fullPath;
    }
    // An Opt that was never initialised reports the default paths.
    Opt fresh;
    EXPECT_EQ(fresh.FullPath(), "Tarvelo\\TLX5\\Interface\\Options");
    EXPECT_EQ(fresh.BasePath(), "Tarvelo\\TLX5");
    EXPECT_EQ(fresh.ProgPath(), "Interface");
    EXPECT_EQ(fresh.OptionsPath(), "Options");
}

TEST(Opt, EveryTypeRoundTripsInDirectAndDeferredMode)
{
    // Each type is stored under its own type name, and dates use day.month.year with the time
    // added when it is nonzero. An empty Variant is stored as an empty String. An error value is
    // stored as its text and reads back as a string. Text holding ">" keeps everything after the
    // first ">".
    const struct {
        Variant item;
        const char* stored;
        Variant readBack;
    } cases[] = {
        {true, "Boolean>True", true},
        {false, "Boolean>False", false},
        {Variant::byte(200), "Byte>200", Variant::byte(200)},
        {Variant::integer(-12), "Integer>-12", Variant::integer(-12)},
        {20, "Long>20", 20},
        {1.5f, "Single>1.5", 1.5f},
        {1234.5678, "Double>1234.5678", 1234.5678},
        {Currency::fromUnits(123456), "Currency>12.3456", Currency::fromUnits(123456)},
        {Date::fromYmd(2026, 12, 14), "Date>14.12.2026", Date::fromYmd(2026, 12, 14)},
        {Date::fromYmdHms(2026, 12, 14, 9, 30, 15), "Date>14.12.2026 09:30:15",
            Date::fromYmdHms(2026, 12, 14, 9, 30, 15)},
        {"a>b", "String>a>b", "a>b"},
        {"<X>C:\\Daten", "String><X>C:\\Daten", "<X>C:\\Daten"},
        {"", "String>", ""},
        {Variant(), "String>", ""},
        {Variant::null(), "Null>", Variant::null()},
        {Variant::errorValue(2007), "String>Error 2007", "Error 2007"},
    };
    // Each mode runs against a fresh store, so the deferred pass cannot read the direct pass's
    // keys.
    for (bool direct : {true, false}) {
        platform::ScopedMemorySettings store;
        {
            Opt opt;
            opt.Init(std::nullopt, std::nullopt, std::nullopt, direct);
            for (size_t i = 0; i < std::size(cases); ++i)
                opt.setItem(QStringLiteral("K%1").arg(i), cases[i].item);
            // Direct mode writes on setItem, while deferred mode leaves the store untouched until
            // Update.
            if (direct)
                EXPECT_EQ(store.read(App, "Interface\\Options", "K0"), "Boolean>True");
            else
                EXPECT_EQ(store.read(App, "Interface\\Options", "K0"), ""); // not before the write-back
            opt.Update();
        }
        // A second Opt reads only what reached the store, so readBack tests the decoding and not
        // the cache.
        Opt reader;
        reader.Init(std::nullopt, std::nullopt, std::nullopt, direct);
        for (size_t i = 0; i < std::size(cases); ++i) {
            const QString key = QStringLiteral("K%1").arg(i);
            EXPECT_EQ(store.read(App, "Interface\\Options", key), cases[i].stored) << cases[i].stored;
            EXPECT_EQ(reader.Item(key), cases[i].readBack) << cases[i].stored << (direct ? " direct" : " deferred");
        }
    }
}

TEST(Opt, StoredTextsDecodeWithAndWithoutDefault)
{
    // An empty type payload gives an empty Variant for Long but false for Boolean. Unparsable
    // numbers give 0. An unknown type name such as "Xyz" keeps the text after ">", and "Decimal"
    // decodes to a double.
    const Variant none = Variant::missing();
    const struct {
        const char* stored;
        Variant defaultValue;
        Variant expected;
    } cases[] = {
        {"Long>", none, Variant()},
        {"Boolean>", none, false},
        {"String>", none, ""},
        {"Variant>x>y", none, "x>y"},
        {"Null>", none, Variant::null()},
        {"Long>abc", none, Variant::integer(0)},
        {"Boolean>abc", none, false},
        {"Decimal>1.25", none, 1.25},
        {"<X>C:\\Daten", none, "C:\\Daten"}, // the pin mark's own ">" splits
        {"Xyz>1", none, "1"},
        {"True", none, "True"},
        {"True", false, true}, // a text without type name takes the default's type
        {"20", false, true},
        {"Long>7", "", "7"}, // typed values are decoded again from their text
        {"Long>7", false, true},
        {"", 20, Variant()}, // a missing key: the default's type, never its value
        {"", false, false},
        {"", "", ""},
    };
    for (bool direct : {true, false}) {
        platform::ScopedMemorySettings store;
        // Only non-empty texts are saved, so rows with an empty stored text stand for keys that do
        // not exist.
        for (size_t i = 0; i < std::size(cases); ++i)
            if (*cases[i].stored)
                store.save(App, "Interface\\Options", QStringLiteral("K%1").arg(i), cases[i].stored);
        Opt opt;
        opt.Init(std::nullopt, std::nullopt, std::nullopt, direct);
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(opt.Item(QStringLiteral("K%1").arg(i), cases[i].defaultValue), cases[i].expected)
                << cases[i].stored << (direct ? " direct" : " deferred");
    }
}

TEST(Opt, NullReadWithADefaultRaises94)
{
    platform::ScopedMemorySettings store;
    store.save(App, "Interface\\Options", "Gone", "Null>");
    Opt opt;
    opt.Init();
    // Without a default, a stored Null reads back as Null; only a default turns it into an error.
    EXPECT_EQ(opt.Item("Gone"), Variant::null());
    EXPECT_EQ(errorOf([&] { opt.Item("Gone", false); }), value::err::InvalidUseOfNull);
}

TEST(Opt, ReadKeysMoveToTheEndAndAreWrittenBackNormalised)
{
    platform::ScopedMemorySettings store;
    store.save(App, "Interface\\Options", "a", "plain");
    store.save(App, "Interface\\Options", "b", "Long>");
    store.save(App, "Interface\\Options", "c", "Long>3");
    store.save(App, "Interface\\Options", "d", "String>d");
    {
        // Every read or write moves its key to the end and deletion removes it. Starting from
        // a,b,c,d: reading b gives a,c,d,b. Reading Missing appends it, writing a moves it last,
        // and deleting d leaves c,b,Missing,a.
        Opt opt;
        opt.Init();
        EXPECT_EQ(opt.Items().Keys(), (QStringList {"a", "b", "c", "d"}));
        opt.Item("b");
        opt.Item("Missing", false);
        opt.setItem("a", "written");
        opt.ItemDel("d");
        EXPECT_EQ(opt.Items().Keys(), (QStringList {"c", "b", "Missing", "a"}));
        // Add refuses a key already in the collection, and unlike setItem it does not replace the
        // value.
        EXPECT_EQ(errorOf([&] { opt.Items().Add("c", 1); }), value::err::DuplicateCollectionKey);
        opt.Items().Add("Added", 5);
        // An event that runs between two keys of the write-back sees the stored section whole.
        platform::QueuedEventPump pump;
        platform::setEventPump(&pump);
        QList<platform::SettingPair> seenBetweenKeys;
        pump.post([&] { seenBetweenKeys = store.readSection(App, "Interface\\Options"); });
        opt.Update();
        platform::setEventPump(nullptr);
        EXPECT_EQ(pump.pumps(), 6); // after each of the five keys and at the end
        // The snapshot still has d and the old texts, so the new section does not show in the
        // store until the write-back ends.
        EXPECT_EQ(seenBetweenKeys,
            (QList<platform::SettingPair> {{"a", "plain"}, {"b", "Long>"}, {"c", "Long>3"}, {"d", "String>d"}}));
        EXPECT_EQ(opt.Items().Keys(), (QStringList {"c", "b", "Missing", "a", "Added"})); // loaded afresh
    }
    // Stored texts are normalised: a text without type name and an empty number become texts.
    EXPECT_EQ(store.readSection(App, "Interface\\Options"),
        (QList<platform::SettingPair> {{"c", "Long>3"}, {"b", "String>"}, {"Missing", "Boolean>False"},
            {"a", "String>written"}, {"Added", "Long>5"}}));
}

TEST(Opt, DeletionInDirectAndDeferredMode)
{
    platform::ScopedMemorySettings store;
    store.save(App, "Interface\\Options", "a", "Long>1");
    store.save(App, "Interface\\Options", "b", "Long>2");

    Opt direct;
    direct.Init(std::nullopt, std::nullopt, std::nullopt, true);
    direct.setItem("onlyCached", 1);
    // The key is removed behind Opt's back, so the cache holds a key the store lacks.
    store.deleteKey(App, "Interface\\Options", "onlyCached");
    EXPECT_EQ(errorOf([&] { direct.ItemDel("onlyCached"); }), value::err::InvalidProcedureCall);
    EXPECT_TRUE(direct.Items().Exists("onlyCached")); // a failed deletion leaves the cache
    direct.ItemDel("a");
    // In direct mode a successful deletion reaches the store at once.
    EXPECT_EQ(store.read(App, "Interface\\Options", "a"), ""); // at once

    Opt deferred;
    deferred.Init();
    deferred.ItemDel("b");
    // In deferred mode the deletion waits for Update.
    EXPECT_EQ(store.read(App, "Interface\\Options", "b"), "Long>2");
    deferred.Update();
    EXPECT_EQ(store.read(App, "Interface\\Options", "b"), "");

    store.save(App, "Interface\\RecentFiles", "Item001", "String><X>/daten/a.tdb5f");
    Opt recent;
    recent.Init(std::nullopt, std::nullopt, "RecentFiles", false);
    recent.ItemDelAll();
    EXPECT_TRUE(store.readSection(App, "Interface\\RecentFiles").isEmpty()); // at once, also deferred
    // Adding through Items() does not write even this right after ItemDelAll. The key is stored as
    // a String only on Update.
    recent.Items().Add("Item001", "< >/daten/b.tdb5f");
    EXPECT_TRUE(store.readSection(App, "Interface\\RecentFiles").isEmpty());
    recent.Update();
    EXPECT_EQ(store.read(App, "Interface\\RecentFiles", "Item001"), "String>< >/daten/b.tdb5f");

    // Init drops what was not written back.
    recent.setItem("Item002", "x");
    // Re-running Init discards the cached Item002 before Update can write it.
    recent.Init(std::nullopt, std::nullopt, "RecentFiles", false);
    recent.Update();
    EXPECT_EQ(store.read(App, "Interface\\RecentFiles", "Item002"), "");
}

TEST(Opt, AKeyWhoseValueCannotBeWrittenKeepsItsStoredText)
{
    platform::ScopedMemorySettings store;
    store.save(App, "Interface\\Options", "Obj", "String>before");
    store.save(App, "Interface\\Options", "Next", "Long>1");
    {
        Opt opt;
        opt.Init();
        // An object cannot be stored as text, so the write-back at destruction skips this key and
        // keeps its old stored text. Next is still written.
        opt.setItem("Obj", std::make_shared<value::Object>());
        opt.setItem("Next", 2);
    } // released: written back without throwing
    EXPECT_EQ(store.read(App, "Interface\\Options", "Obj"), "String>before");
    EXPECT_EQ(store.read(App, "Interface\\Options", "Next"), "Long>2");
}

TEST(Opt, AWriteBackInterruptedBetweenTwoKeysLeavesThePreviousSection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.conf");
    // A file-backed store, so the write-back can be made to fail on disk.
    platform::SettingsStore fileStore(std::make_shared<platform::KeyTreeFile>(path));
    platform::setSettings(&fileStore);
    fileStore.save(App, "Interface\\Options", "First", "String>old first");
    fileStore.save(App, "Interface\\Options", "Second", "String>old second");
    // The old file size is the base for the write limit below.
    const qint64 before = QFileInfo(path).size();
    {
        Opt opt;
        opt.Init();
        opt.setItem("First", QString(400, 'a'));
        opt.setItem("Second", QString(400, 'b'));
        // The disk fills up after the first key: the new file breaks off between the two keys.
        struct rlimit old { };
        getrlimit(RLIMIT_FSIZE, &old);
        // With SIGXFSZ ignored, going past the limit makes the write fail instead of ending the
        // process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = old;
        // An allowance of 450 bytes over the old size leaves room for the first 400-character
        // value but not the second.
        limit.rlim_cur = rlim_t(before + 450);
        setrlimit(RLIMIT_FSIZE, &limit);
        opt.Update();
        // Limit and handler are restored before any check, so a failing check cannot leave them
        // changed.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    platform::setSettings(nullptr);

    // A fresh store over the same file shows what actually reached the disk.
    platform::SettingsStore reread(std::make_shared<platform::KeyTreeFile>(path));
    EXPECT_EQ(reread.read(App, "Interface\\Options", "First"), "String>old first");
    EXPECT_EQ(reread.read(App, "Interface\\Options", "Second"), "String>old second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"settings.conf"}); // no temporary file left
}

TEST(Config, DirectSectionWithDefaultsAndWriteBackOnRelease)
{
    platform::ScopedMemorySettings store;
    {
        // Config works on the Interface\Config section in direct mode.
        Config config;
        EXPECT_EQ(config.Item("UseOld", false), false);
        config.setItem("UseOld", true);
        EXPECT_EQ(store.read(App, "Interface\\Config", "UseOld"), "Boolean>True"); // at once
    }
    // On release, ExcelManual and UseNew are added, though the test never set them.
    EXPECT_EQ(store.readSection(App, "Interface\\Config"),
        (QList<platform::SettingPair> {
            {"UseOld", "Boolean>True"}, {"ExcelManual", "String>"}, {"UseNew", "Boolean>False"}}));

    Config again;
    // An empty stored String read with a false default decodes as false.
    EXPECT_EQ(again.Item("ExcelManual", false), false);
    EXPECT_EQ(again.Item("UseOld", false), true);
}
