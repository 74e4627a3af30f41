/*
 * Tests EntryTypeSelectLogic. Ticked type letters and a three-state archive filter combine into a
 * condition on the first letter of Entry.RecTypeText and on Entry.Archive, with a German
 * description. All letters ticked adds no type condition, and none ticked gives FALSE. The archive
 * state starts at "nein" and each click moves it on: ja, either, nein. onChanged fires for each
 * box that actually changes.
 */
#include "selection/EntryTypeSelectLogic.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"

#include <gtest/gtest.h>

using selection::EntryTypeSelectLogic;

// "a" and "X" are not among Letters() and are dropped, which leaves only D. A filter for either
// archive state adds no archive condition.
TEST(EntryTypeSelect, ConditionAndDescriptionByTypesAndArchive)
{
    struct Case {
        QStringList letters;
        int archiveClicks;  // from state 0: 1 archived, 2 either
        QString sql;
        QString description;
    };
    const QStringList all = EntryTypeSelectLogic::Letters();
    const Case cases[] = {
        {{"G", "R", "A", "N", "M"}, 0, "((Left(Entry.RecTypeText,1) IN (\"G\",\"R\",\"A\",\"N\",\"M\")) AND (Entry.Archive = FALSE))",
            "Eintragsarten: GRANM / Archiviert: nein"},
        {all, 2, "", ""},
        {all, 0, "(Entry.Archive = FALSE)", "Archiviert: nein"},
        {all, 1, "(Entry.Archive = TRUE)", "Archiviert: ja"},
        {{"T"}, 2, "(Left(Entry.RecTypeText,1) IN (\"T\"))", "Eintragsarten: T"},
        {{}, 0, "FALSE", "Eintragsarten: Keine / Archiviert: nein"},
        {{}, 2, "FALSE", "Eintragsarten: Keine"},
        {{"a", "X", "D"}, 2, "(Left(Entry.RecTypeText,1) IN (\"D\"))", "Eintragsarten: D"},
    };
    for (const Case& c : cases) {
        EntryTypeSelectLogic e;
        e.setEntryType(c.letters);
        for (int i = 0; i < c.archiveClicks; ++i)
            e.ArchiveClicked();
        EXPECT_EQ(e.SQL(), c.sql) << c.letters.join(',').toStdString();
        EXPECT_EQ(e.Description(), c.description) << c.letters.join(',').toStdString();
        // NoSelection is true exactly when no letter is ticked.
        EXPECT_EQ(e.NoSelection(), e.EntryType().isEmpty());
    }
}

TEST(EntryTypeSelect, ChangedPerBoxThatChangesAndTheArchiveCycle)
{
    EntryTypeSelectLogic e;
    int changed = 0;
    e.onChanged([&] { ++changed; });
    // SetTypeWork leaves only A ticked. Four boxes change, so changed counts 4, and a second call
    // changes none.
    e.SetTypeWork();  // G, R, N, M cleared; A already ticked
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(e.EntryType(), QStringList {"A"});
    changed = 0;
    e.SetTypeWork();
    EXPECT_EQ(changed, 0);
    // The 7 from AllClicked is the boxes newly ticked plus the one refresh that the second call
    // shows on its own.
    e.AllClicked();
    EXPECT_EQ(changed, 7);
    e.AllClicked();
    EXPECT_EQ(changed, 8);  // "Alle" refreshes once more even when nothing changed

    const char* const labels[] = {"Archiviert: ja", "", "Archiviert: nein"};
    // Each click fires changed once. The label for "either" is empty.
    for (const char* label : labels) {
        changed = 0;
        e.ArchiveClicked();
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(e.ArchiveText(), QString::fromUtf8(label));
    }
    // Archive() reads 0 for "nein" and 1 for "ja", and is null for either.
    EXPECT_EQ(value::CLng(e.Archive()), 0);
    e.ArchiveClicked();
    EXPECT_EQ(value::CLng(e.Archive()), 1);
    e.ArchiveClicked();
    EXPECT_TRUE(e.Archive().isNull());
}
