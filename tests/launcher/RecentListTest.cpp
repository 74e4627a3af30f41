/*
 * Tests the launcher's recent file list: where FileAdd inserts a path, and how pinning, dragging
 * and removal move entries across the pinned block. It also checks loading from and saving to the
 * settings, and the captions shown for paths. listOf and textOf translate between a list and a
 * compact text with a star before each pinned path, so each case states its before and after as
 * one string. twenty builds a list of f1 to f20 whose first entries are pinned, which the add
 * cases use at the list's size limit. Load and save cases run against ScopedMemorySettings, which
 * holds the stored keys for the scope of each case.
 */
#include "launcher/RecentList.h"

#include "foundation/Opt.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

using launcher::RecentList;

namespace {

const QString App = QStringLiteral("Tarvelo\\TLX5");
const QString Section = QStringLiteral("Interface\\RecentFiles");

// A list written as "*a b c": a star marks a pinned entry.
RecentList listOf(const QString& text)
{
    QStringList paths;
    RecentList list;
    // Build through the public operations: add in reverse below the pinned block, then pin in order.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // FileAdd puts each new path at the top of the unpinned part, so adding the words in reverse
    // leaves them in their written order.
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        list.FileAdd(it->startsWith(QLatin1Char('*')) ? it->mid(1) : *it);
    // This works only when the starred words come first: pinning position i then moves that entry
    // to the end of the pinned block, which is position i itself. The ASSERT in the add test
    // checks that the round trip held.
    for (int i = 0; i < words.size(); ++i)
        if (words[i].startsWith(QLatin1Char('*')))
            list.ToggleRecentPinned(i);
    return list;
}

QString textOf(const RecentList& list)
{
    QStringList words;
    for (const RecentList::Entry& entry : list.entries())
        words << (entry.pinned ? QStringLiteral("*") : QString()) + entry.path;
    return words.join(QLatin1Char(' '));
}

QString twenty(int pinned)
{
    QStringList words;
    for (int i = 1; i <= 20; ++i)
        words << (i <= pinned ? QStringLiteral("*") : QString()) + QStringLiteral("f%1").arg(i);
    return words.join(QLatin1Char(' '));
}

} // namespace

TEST(RecentList, AddEntersBelowThePinnedBlock)
{
    const struct {
        QString before;
        QString path;
        QString after;
    } cases[] = {
        {"", "a", "a"},
        {"*a *b *c d", "e", "*a *b *c e d"},
        {"a b", "c", "c a b"},
        {"a b", "b", "a b"}, // listed: keeps its place
        {"a b", "B", "B a b"}, // other letter case: a second entry
        {"a b", "", "a b"},
        {twenty(5), "new", twenty(5).replace(" f6 ", " new f6 ").replace(" f20", "")},
        {twenty(20), "new", twenty(20)},
        {twenty(0), "new", "new " + twenty(0).replace(" f20", "")},
    };
    for (const auto& c : cases) {
        RecentList list = listOf(c.before);
        // Checking the built list first means a failure below lies in FileAdd, not in the helper.
        ASSERT_EQ(textOf(list), c.before);
        list.FileAdd(c.path);
        EXPECT_EQ(textOf(list), c.after) << c.before.toStdString() << " + " << c.path.toStdString();
        EXPECT_LE(list.Count(), RecentList::MaxCount);
    }
}

TEST(RecentList, PinningMovesAcrossTheBlockAndDraggingTakesTheTargetsMark)
{
    using Rule = RecentList::PinRule;
    const struct {
        QString before;
        std::function<void(RecentList&)> operation;
        QString after;
        const char* what;
    } cases[] = {
        {"*a *b c d", [](RecentList& l) { l.ToggleRecentPinned(2); }, "*a *b *c d", "pin the first unpinned"},
        {"*a *b c d", [](RecentList& l) { l.ToggleRecentPinned(3); }, "*a *b *d c", "pin one further down"},
        {"*a *b *c d", [](RecentList& l) { l.ToggleRecentPinned(0); }, "*b *c a d", "unpin in the middle"},
        {"*a *b c d", [](RecentList& l) { l.ToggleRecentPinned(1); }, "*a b c d", "unpin the last pinned"},
        {"*a *b c d", [](RecentList& l) { l.ToggleRecentPinned(7); }, "*a *b c d", "no such position"},
        {"*a *b c d", [](RecentList& l) { l.MoveRecentEntry(3, 0, Rule::TargetMark); }, "*d *a *b c",
            "drag onto a pinned entry pins"},
        {"*a *b c d", [](RecentList& l) { l.MoveRecentEntry(0, 3, Rule::TargetMark); }, "*b c d a",
            "drag onto an unpinned entry unpins"},
        {"*a b c", [](RecentList& l) { l.MoveRecentEntry(1, 1, Rule::Pinned); }, "*a b c", "onto itself"},
        {"*a *b c", [](RecentList& l) { l.RemoveRecentEntry(0); }, "*b c", "remove a pinned entry"},
        {"*a b c", [](RecentList& l) { l.RemoveRecentEntry(2); }, "*a b", "remove the last"},
        {"*a b c", [](RecentList& l) { l.FileRemove("b"); }, "*a c", "remove by path"},
        {"*a b c", [](RecentList& l) { l.FileRemove("x"); }, "*a b c", "remove an unlisted path"},
        {"*a b c",
            [](RecentList& l) {
                l.RemoveRecentEntry(0);
                l.FileAdd("n");
            },
            "n b c", "after removing the only pinned entry a new path goes on top"},
    };
    for (const auto& c : cases) {
        RecentList list = listOf(c.before);
        c.operation(list);
        EXPECT_EQ(textOf(list), c.after) << c.what;
    }
}

TEST(RecentList, LoadKeepsOnlyTheFirstRunOfPinsAndSkipsWhatItCannotUse)
{
    const struct {
        QStringList values; // stored texts of Item001, Item002, ... ("" leaves the key out)
        QString loaded;
    } cases[] = {
        {{"String><X>p1", "String>< >p2", "String><X>p3"}, "*p1 p2 p3"},
        {{"String><X>p1", "String>< >p1", "String><X>p2"}, "*p1 p2"},
        {{"String><X>p1", "", "String><X>p2"}, "*p1 p2"}, // a missing key ends the run
        {{"String><X>p1", "Null>", "String><X>p2"}, "*p1 *p2"}, // an unreadable value is skipped
        {{"String>/daten/ohne Marke.tdb5f", "String><X>p2"}, "/daten/ohne Marke.tdb5f p2"},
        {{"String><X>", "String>< >"}, ""},
    };
    for (const auto& c : cases) {
        platform::ScopedMemorySettings settings;
        for (int i = 0; i < c.values.size(); ++i)
            if (!c.values[i].isEmpty())
                settings.save(App, Section, RecentList::StoreKey(i), c.values[i]);
        foundation::Opt store;
        store.Init(std::nullopt, std::nullopt, QStringLiteral("RecentFiles"), false);
        RecentList list;
        list.LoadRecentFiles(store);
        EXPECT_EQ(textOf(list), c.loaded) << c.values.join(", ").toStdString();
    }
}

TEST(RecentList, SaveWritesTheMarksAndReplacesTheWholeSection)
{
    platform::ScopedMemorySettings settings;
    for (int i = 0; i < 3; ++i)
        settings.save(
            App, Section, RecentList::StoreKey(i), QStringList {"String><X>p1", "String>< >p2", "String><X>p3"}[i]);
    // A key beyond the loaded entries, which the save must remove.
    settings.save(App, Section, QStringLiteral("Item021"), QStringLiteral("String>< >beyond"));
    {
        foundation::Opt store;
        store.Init(std::nullopt, std::nullopt, QStringLiteral("RecentFiles"), false);
        RecentList list;
        list.LoadRecentFiles(store);
        // The store's scope ends with this block, before the section is read back.
        list.SaveRecentFiles(store);
    }
    // p3 was stored pinned after an unpinned entry, so it comes back unpinned, and Item021 is gone
    // because the whole section is replaced.
    const QList<platform::SettingPair> expected {
        {"Item001", "String><X>p1"}, {"Item002", "String>< >p2"}, {"Item003", "String>< >p3"}};
    EXPECT_EQ(settings.readSection(App, Section), expected);

    {
        foundation::Opt store;
        store.Init(std::nullopt, std::nullopt, QStringLiteral("RecentFiles"), false);
        RecentList list;
        list.LoadRecentFiles(store);
        // Clearing and saving leaves the section with no keys at all.
        list.DeleteAll();
        list.SaveRecentFiles(store);
    }
    EXPECT_TRUE(settings.readSection(App, Section).isEmpty());
}

TEST(RecentList, CaptionIsTheFileNameShortenedKeepingItsEnd)
{
    EXPECT_EQ(RecentList::RecentCaption("/daten/Alpenblick 2026.tdb5f"), "Alpenblick 2026.tdb5f");
    // The name is taken after the last slash or backslash. This 48-character name becomes 35: the
    // first 22 characters, "...", and the last 10.
    EXPECT_EQ(RecentList::RecentCaption("C:\\Daten\\Eine sehr lange Buchhaltung der Firma 2026.tdb5f"),
        "Eine sehr lange Buchha...2026.tdb5f");
}

TEST(RecentList, TheSameFileNameInTwoFoldersShowsEachFolder)
{
    RecentList list;
    for (const char* path : {"/home/anna/Demo/Alpenblick 2026.tdb5f", "/home/anna/Kunden/Alpenblick 2026.tdb5f",
             "/home/anna/Kunden/Bergbahn 2026.tdb5f", "/a/Mandant/Archiv/Seeblick 2025.tdb5f",
             "/b/Mandant/Archiv/Seeblick 2025.tdb5f", "C:\\Daten\\Archiv\\Seeblick 2025.tdb5f"})
        list.FileAdd(QString::fromUtf8(path));
    QStringList captions;
    // A file name that appears more than once gets the trailing folders that tell it apart from
    // the others, with backslashes shown as slashes. The drive path needs two folders, the two
    // Mandant paths three, and the unique Bergbahn none.
    for (int i = 0; i <= list.Last(); ++i)
        captions << list.ButtonCaption(i);
    // FileAdd puts each new path first.
    EXPECT_EQ(captions, QStringList({"Seeblick 2025.tdb5f (Daten/Archiv)", "Seeblick 2025.tdb5f (b/Mandant/Archiv)",
                            "Seeblick 2025.tdb5f (a/Mandant/Archiv)", "Bergbahn 2026.tdb5f",
                            "Alpenblick 2026.tdb5f (Kunden)", "Alpenblick 2026.tdb5f (Demo)"}));
}
