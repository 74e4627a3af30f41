// Row marking on an entries sheet (IsReporting): the entry ID in column C, the archive mark ("*") at
// the end of the text in column D; deleting and the archive flag go through the entries host's
// ReportingEntryActions, and without one they are refused.

#include "core/Globals.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "selection/MarkRows.h"
#include "support/ValueTesting.h"
#include "ui/PopupMenu.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Conversions.h"
#include "xl/Application.h"
#include "xl/Range.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <gtest/gtest.h>
#include <map>

using namespace selection;

namespace {

// Records deletions and keeps an archive flag per ID; ArchiveStore returns the flag held before
// the call, which is false for an ID not seen yet, because std::map's operator[] inserts false.
class FakeEntries : public ReportingEntryActions {
public:
    void Delete(std::int32_t id) override { deleted << id; }
    bool ArchiveStore(std::int32_t id, bool archive) override
    {
        const bool before = stored[id];
        stored[id] = archive;
        return before;
    }
    QList<std::int32_t> deleted;
    std::map<std::int32_t, bool> stored;
};

// Each test gets a new workbook with three entries in rows 5 to 7, and installs the clock, the
// event pump, the global application and a popup menu; the destructor releases them in reverse
// order.
struct EntriesSheet : ::testing::Test {
    platform::FakeClock clock;
    platform::QueuedEventPump pump;
    ui::ScopedScriptedMessageBox boxes;
    std::shared_ptr<xl::Application> app = xl::Application::create();
    std::shared_ptr<xl::Workbook> book = app->Workbooks().Add();
    std::shared_ptr<xl::Worksheet> sheet = book->ActiveSheet();
    std::shared_ptr<FakeEntries> entries = std::make_shared<FakeEntries>();
    MarkRows marker;

    EntriesSheet()
    {
        platform::setClock(&clock);
        platform::setEventPump(&pump);
        core::goXLApp = app;
        core::goPopupMenu = ui::createPopupMenu();
        // Row 6 already ends in "*", so it reads as archived before anything is stored.
        const char* texts[] = {"Besprechung", "Entwurf*", "Telefon"};
        for (int i = 0; i < 3; ++i) {
            sheet->Cells(5 + i, 3).setValue(value::Variant(200 + i));
            sheet->Cells(5 + i, 4).setValue(value::Variant(QString::fromLatin1(texts[i])));
        }
        // LeftMargin 3 puts the entry ID in column C; EntryRowFirst and EntryRowLast bound the
        // rows that can take marks.
        views::StatementWiring wiring;
        wiring.Sheet = sheet;
        wiring.LeftMargin = 3;
        wiring.EntryRowFirst = 5;
        wiring.EntryRowLast = 7;
        wiring.IsReporting = true;
        marker.Wire(wiring);
    }
    ~EntriesSheet() override
    {
        core::goPopupMenu.reset();
        core::goXLApp.reset();
        platform::setEventPump(nullptr);
        platform::setClock(nullptr);
    }
    QString textAt(int row) const { return value::CStr(sheet->Cells(row, 4).Value()); }
};

TEST_F(EntriesSheet, ArchiveFlagAndDeletingGoThroughTheEntriesActions)
{
    // Before setReportingEntries is called, the archive flag cannot be written and the call fails
    // with MethodNotSupported.
    EXPECT_EQ(value::errorOf([&] { marker.setItemArch(5, true); }), value::err::MethodNotSupported);
    marker.setReportingEntries(entries);
    EXPECT_FALSE(marker.ItemArch(5));
    EXPECT_TRUE(marker.ItemArch(6));
    EXPECT_FALSE(marker.ItemArch(8)); // below the entries

    // Marking all rows and then archiving the marked ones asks ArchiveStore only for the rows
    // without a star, which is two of the three.
    ASSERT_TRUE(marker.PopUpExec(QStringLiteral("MarkAllSet")));
    ASSERT_TRUE(marker.PopUpExec(QStringLiteral("MarkArchSet")));
    EXPECT_EQ(textAt(5), QStringLiteral("Besprechung*"));
    EXPECT_EQ(textAt(6), QStringLiteral("Entwurf*")); // already shown as archived: nothing asked
    EXPECT_EQ(textAt(7), QStringLiteral("Telefon*"));
    EXPECT_EQ(entries->stored.size(), 2u);
    // Stored already as asked: the text stays.
    entries->stored[202] = false;
    marker.setItemArch(7, false);
    EXPECT_EQ(textAt(7), QStringLiteral("Telefon*"));
    // Row 5's ID was stored as archived by the step above, so clearing its flag drops the trailing
    // star.
    marker.setItemArch(5, false);
    EXPECT_EQ(textAt(5), QStringLiteral("Besprechung"));

    // The submenu of an entries sheet: archive items, no journal, counter account or clipboard.
    marker.PopUpAdd(200);
    QStringList keys;
    for (const ui::PopupItem& item : core::goPopupMenu->items())
        keys << item.key;
    EXPECT_TRUE(keys.contains(QStringLiteral("MarkArchSet")));
    EXPECT_FALSE(keys.contains(QStringLiteral("MarkShow")));
    EXPECT_FALSE(keys.contains(QStringLiteral("MarkClipboard")));

    // The scripted Yes answers the delete question; every marked row is then deleted in row order
    // and the count is reported.
    boxes.enqueue(ui::Answer::Yes);
    ASSERT_TRUE(marker.PopUpExec(QStringLiteral("MarkDel")));
    EXPECT_EQ(entries->deleted, QList<std::int32_t>({200, 201, 202}));
    EXPECT_EQ(boxes.shown().last().request.text, QStringLiteral("3 Einträge wurden gelöscht!"));
    // A key that names no mark command is not handled, and PopUpExec returns false.
    EXPECT_FALSE(marker.PopUpExec(QStringLiteral("Edit")));
}

} // namespace
