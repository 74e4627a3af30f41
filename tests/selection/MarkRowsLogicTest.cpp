/*
 * Tests the sheet-free parts of row marking as plain functions. These cover the row and column
 * layout of a statement or an entries report, the entry rows inside a selection address, the popup
 * items and their command keys, fill colours and filters, sort keys and the German message texts.
 * Most of them take a MarkRowsLayout value, so the helpers statement and entriesReport build the
 * two layouts and each case compares an exact result.
 */
#include "selection/MarkMessages.h"
#include "selection/MarkPaint.h"
#include "selection/MarkRowsLayout.h"
#include "selection/MarkRowsPopup.h"
#include "selection/MarkSortKeys.h"
#include "selection/SelectionRows.h"
#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using namespace selection;

namespace {

// Statement layout for the given number of bookings; with the values 3 and 4, the entries start in
// sheet row 5 and the ID sits in column C.
MarkRowsLayout statement(int bookings)
{
    return MarkRowsLayout {3, 4, bookings, false};
}

// Entries-report layout; the last flag set to true selects the report columns, with the archive
// mark in D and the search text in H.
MarkRowsLayout entriesReport(int rows)
{
    return MarkRowsLayout {3, 3, rows, true};
}

}  // namespace

TEST(MarkRowsLayout, RowsAndColumnsOfBothHosts)
{
    const MarkRowsLayout s = statement(10);
    // ExcelRow and EntryRow convert between the 1-based entry number and the sheet row: entry 1 is
    // row 5, so 10 bookings end at row 14.
    EXPECT_EQ(s.ExcelRow(1), 5);
    EXPECT_EQ(s.EntryRow(5), 1);
    EXPECT_EQ(s.EntryRowFirst(), 5);
    EXPECT_EQ(s.EntryRowLast(), 14);
    // Rows 4 and 15 lie just outside the entries and are refused.
    EXPECT_FALSE(s.IsEntryExcelRow(4));
    EXPECT_FALSE(s.IsEntryExcelRow(15));
    EXPECT_TRUE(s.IsEntryExcelRow(14));
    EXPECT_EQ(s.ItemIDColumn(), 3);  // C
    // The search text column depends on the host: G on a statement, H on a report.
    EXPECT_EQ(s.SearchTextColumn(), 7);  // G
    const MarkRowsLayout r = entriesReport(5);
    EXPECT_EQ(r.ItemIDColumn(), 3);  // C
    EXPECT_EQ(r.ArchiveColumn(), 4);  // D
    EXPECT_EQ(r.SearchTextColumn(), 8);  // H
}

TEST(SelectionRows, AreasInTheirWalkOrder)
{
    const MarkRowsLayout s = statement(10);  // entry rows 5 to 14
    struct Case {
        QString address;
        QList<std::int32_t> rows;
    };
    // Addresses are in R1C1 form. Rows come in the order written, each area walked from its first
    // corner, repeats dropped (R6C2 after row 6 adds nothing) and only rows 5 to 14 kept. Areas
    // that touch only columns past N give nothing, and R3C1:R5C4 is clipped to row 5. A malformed
    // area such as Rx5C1 is skipped while the rest still counts, and an empty address gives no
    // rows.
    const Case cases[] = {
        {"R7C15:R9C18", {}},
        {"R9C3:R7C1", {9, 8, 7}},
        {"R6", {6}},
        {"R5C1:R6C18,R12C3,R6C2", {5, 6, 12}},
        {"R3C1:R5C4", {5}},
        {"R14C14:R20C14", {14}},
        {"R4C1", {}},
        {"R8:R10", {8, 9, 10}},
        // Whole columns hold no row number: every entry row counts when a column up to N is in them.
        {"C3", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"C15:C18", {}},
        {"R1:R1048576", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"Rx5C1,R7C1", {7}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectedEntryRows(c.address, s), c.rows) << c.address.toStdString();
}

TEST(MarkPopup, ItemsByHostRowAndMarks)
{
    // A separator is listed as "-" plus its parent key, so the list also shows which submenu each
    // separator belongs to.
    auto keys = [](const QList<ui::PopupItem>& items) {
        QStringList k;
        for (const ui::PopupItem& i : items)
            k << (i.caption == "-" ? QStringLiteral("-") + i.parentKey : i.key);
        return k;
    };
    // Returns a default-constructed item when no key matches.
    auto find = [](const QList<ui::PopupItem>& items, const QString& key) {
        for (const ui::PopupItem& i : items)
            if (i.key == key)
                return i;
        return ui::PopupItem {};
    };

    // A statement host with nonzero row arguments gets the filter, action and clipboard submenus,
    // all of them enabled and unticked.
    const QList<ui::PopupItem> statementItems = MarkPopupItems(false, 17, 2);
    EXPECT_EQ(keys(statementItems),
        (QStringList {"MarkMenu", "MarkSet", "MarkClr", "MarkSearch", "-MarkMenu", "MarkAllSet", "MarkAllClr", "MarkReverse",
            "-MarkMenu", "MarkFilter", "MarkFilterSet", "MarkFilterClear", "MarkFilterNone", "-MarkMenu", "MarkDoAction",
            "MarkShow", "MarkOtherSide", "-MarkDoAction", "MarkDel", "-MarkMenu", "MarkClipboard", "MarkClipboardAdd",
            "MarkClipboardClear", "-MarkClipboard", "MarkClipboardOpen"}));
    EXPECT_EQ(find(statementItems, "MarkClipboardAdd").icon, 8211);
    EXPECT_EQ(find(statementItems, "MarkShow").parentKey, "MarkDoAction");
    for (const ui::PopupItem& i : statementItems)
        EXPECT_TRUE(i.enabled && !i.checked) << i.key.toStdString();

    // With both arguments zero, the row-bound items are disabled, while the search stays
    // available.
    const QList<ui::PopupItem> noRow = MarkPopupItems(false, 0, 0);
    for (const char* key : {"MarkSet", "MarkClr", "MarkFilter", "MarkDoAction", "MarkClipboard"})
        EXPECT_FALSE(find(noRow, key).enabled) << key;
    EXPECT_TRUE(find(noRow, "MarkSearch").enabled);

    // The report menu adds archive items, drops the journal, counter-account and clipboard items,
    // and ends with delete.
    const QList<ui::PopupItem> report = MarkPopupItems(true, 5, 1);
    const QStringList reportKeys = keys(report);
    EXPECT_TRUE(reportKeys.contains("MarkArchSet"));
    EXPECT_EQ(find(report, "MarkArchClr").caption, "Löchen");
    EXPECT_EQ(find(report, "MarkDel").caption, "Löschen");
    for (const char* key : {"MarkShow", "MarkOtherSide", "MarkClipboard", "MarkClipboardOpen"})
        EXPECT_FALSE(reportKeys.contains(key)) << key;
    EXPECT_EQ(reportKeys.last(), "MarkDel");
}

TEST(MarkPopup, KeysAndTheirCommands)
{
    // Keys map to commands by their exact, case-sensitive name.
    EXPECT_EQ(MarkCommandOfKey("MarkDel"), MarkCommand::MarkDel);
    EXPECT_EQ(MarkCommandOfKey("SortEntries"), MarkCommand::SortEntries);
    EXPECT_EQ(MarkCommandOfKey("MarkClipboardOpen"), MarkCommand::MarkClipboardOpen);
    // Submenu keys run nothing, nor do unknown keys.
    EXPECT_EQ(MarkCommandOfKey("MarkMenu"), MarkCommand::None);
    EXPECT_EQ(MarkCommandOfKey("Refresh"), MarkCommand::None);
    EXPECT_EQ(MarkCommandOfKey("markdel"), MarkCommand::None);
}

TEST(MarkPaint, FillsReversalAndFilters)
{
    const std::int32_t standard = 16777215;
    // A zero colour and the standard colour both give the standard fill with the given pattern;
    // only the marked colour forces a solid pattern.
    EXPECT_EQ(PaintFill(0, standard, -4142), (RowFill {standard, -4142}));
    EXPECT_EQ(PaintFill(standard, standard, -4142), (RowFill {standard, -4142}));
    EXPECT_EQ(PaintFill(InteriorColorMarked, standard, -4142), (RowFill {InteriorColorMarked, PatternSolid}));
    // Reversal swaps the standard and marked colours and returns no value for a deleted row, which
    // is left as it is.
    EXPECT_EQ(ReversedColor(standard, standard), InteriorColorMarked);
    EXPECT_EQ(ReversedColor(InteriorColorMarked, standard), standard);
    EXPECT_EQ(ReversedColor(InteriorColorDeleted, standard), std::nullopt);

    // FilterHides says whether a row with the given marked state is hidden: OnlyMarked hides
    // unmarked rows, OnlyUnmarked hides marked ones and All hides none.
    EXPECT_TRUE(FilterHides(MarkFilter::OnlyMarked, false));
    EXPECT_FALSE(FilterHides(MarkFilter::OnlyMarked, true));
    EXPECT_TRUE(FilterHides(MarkFilter::OnlyUnmarked, true));
    EXPECT_FALSE(FilterHides(MarkFilter::All, true));
    EXPECT_FALSE(FilterHides(MarkFilter::All, false));
}

TEST(MarkSort, KeysFromTheChoice)
{
    // Keys come from "field,direction" pairs, where 2 means descending; only three are used, so
    // Text is dropped. Each key is an absolute column joined to the given first row: Datum is E,
    // Betrag is AP and Beleg-ID is AJ.
    const QList<MarkSortKey> keys = MarkSortKeysOf("Datum,1;Betrag,2;Beleg-ID,1;Text,2", 5);
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(keys[0].cell, "$E5");
    EXPECT_FALSE(keys[0].descending);
    EXPECT_EQ(keys[1].cell, "$AP5");
    EXPECT_TRUE(keys[1].descending);
    EXPECT_EQ(keys[2].cell, "$AJ5");
    EXPECT_EQ(MarkSortColumn("Gegenkonto"), "$K");
    // An empty choice gives no keys.
    EXPECT_TRUE(MarkSortKeysOf("", 5).isEmpty());
    EXPECT_EQ(MarkSortMessage("Betrag (absteigend)"), "Buchungen wurden sortiert nach:\r\n\r\nBetrag (absteigend)");
}

TEST(MarkMessages, DeleteAndActionTexts)
{
    const MarkRowsLayout s = statement(10);
    const MarkRowsLayout r = entriesReport(10);
    // The wording follows the host, Buchung on a statement and Eintrag on a report, and the
    // singular or plural form follows the count.
    EXPECT_EQ(NoRowsToDeleteText(s, false), "Keine markierten Buchungen gefunden!");
    EXPECT_EQ(NoRowsToDeleteText(r, true), "Keine mnarkierten Einträge gefunden!");
    EXPECT_EQ(DeleteQuestion(s, 1), "Diese Buchung wirklich löschen?");
    EXPECT_EQ(DeleteQuestion(r, 1), "Dieser Eintrag wirklich löschen?");
    EXPECT_EQ(DeleteQuestion(s, 3), "Diese 3 Buchungen wirklich löschen?");

    struct Case {
        const MarkRowsLayout* layout;
        int asked, deleted;
        bool stopped;
        QString text;
    };
    // The report uses the number deleted, not the number asked: 3 asked but 2 deleted says 2. The
    // singular form without a number appears only when one was asked and one was deleted; 1
    // deleted out of 3 keeps the number. An Esc stop puts the abort line and a blank line in
    // front.
    const Case cases[] = {
        {&s, 1, 1, false, "Diese Buchung wurde gelöscht!"},
        {&r, 1, 1, false, "Dieser Eintrag wurde gelöscht!"},
        {&s, 5, 5, false, "5 Buchungen wurden gelöscht!"},
        {&s, 3, 2, false, "2 Buchungen wurden gelöscht!"},
        {&s, 3, 1, false, "1 Buchung wurde gelöscht!"},
        {&s, 5, 2, true, "Mit Esc abgebrochen!\r\n\r\n2 Buchungen wurden gelöscht!"},
        {&r, 4, 0, true, "Mit Esc abgebrochen!\r\n\r\n0 Einträge wurden gelöscht!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeleteReport(*c.layout, c.asked, c.deleted, c.stopped), c.text);

    // The IDs are joined with commas and no spaces, and repeats are kept.
    EXPECT_EQ(MarkedEntriesWhere({17, 12, 17}), "EntryID IN (17,12,17)");
    EXPECT_EQ(MarkedEntriesSheetName("1020"), "Markierte Buchungen 1020");
    EXPECT_EQ(ClipboardAddedText(3), "3 Buchungen hinzugefügt");
    EXPECT_EQ(NoBookingsText(), "Keine markierten Buchungen gefunden!");
}
