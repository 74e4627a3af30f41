// Row marking on an account statement of the demo year 2026, through the statement's popup: marking
// by a text search, deleting the marked bookings (gone from the file, the message's count equal to
// the deletions, a stop by Esc said), the journal of the marked bookings and the sort dialog.

#include "selection/MarkRows.h"
#include "core/Globals.h"
#include "core/ReportView.h"
#include "core/Reports.h"
#include "platform/KeyState.h"
#include "selection/MarkPaint.h"
#include "suite/store/SqliteDb.h"
#include "support/AddinFixture.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"
#include "views/finance/TFViewAccountStatement.h"
#include "views/finance/TFViewJournal.h"
#include "xl/Application.h"
#include "xl/Interior.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

#include <QHash>

using namespace addintest;

namespace {

// Opens account statements by command and checks the results in the year file through separate
// read-only SQLite connections.
class MarkRowsTest : public AddinFixture {
protected:
    // Answers the account chooser with the code, runs the statement command and returns the newest
    // report sheet as a statement view, which is null if the cast fails.
    std::shared_ptr<views::TFViewAccountStatement> statement(const QString& code)
    {
        suiteUi.answer(QStringLiteral("AccountChooser"), {{QStringLiteral("Accounts"), code}});
        command(QStringLiteral("F_ViewAccountStatement"));
        return std::dynamic_pointer_cast<views::TFViewAccountStatement>(
            core::goReports->ReportSheets().value(core::goReports->ReportSheetsCount() - 1));
    }
    // A booking counts as posted when its Definitive column is not null; the query reads the file
    // directly.
    bool posted(long booking) const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        return db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM BookEntries WHERE ID = %1 AND Definitive IS NOT NULL")
                                .arg(booking))
            > 0;
    }
    // Counts how many of the given IDs still exist in BookEntries; zero means all of them were
    // deleted.
    long bookingsLeft(const QList<long>& ids) const
    {
        QStringList list;
        for (long id : ids)
            list << QString::number(id);
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        return long(db.scalarInt(
            QStringLiteral("SELECT COUNT(*) FROM BookEntries WHERE ID IN (%1)").arg(list.join(QLatin1Char(',')))));
    }
    // A row counts as marked when its cell in column A carries the marked colour.
    static bool marked(const std::shared_ptr<xl::Worksheet>& sheet, int row)
    {
        return value::CLng(sheet->Cells(row, 1).Interior().Color()) == selection::InteriorColorMarked;
    }
    // A first word of the texts in column G whose bookings are all open, with the rows showing it;
    // the word with the most rows.
    std::pair<QString, QList<int>> openText(const std::shared_ptr<views::TFViewAccountStatement>& view)
    {
        // Rows are grouped by the first word of their text; a word with any posted booking is
        // refused and an empty word is skipped, and among equal row counts the first word met in
        // hash order wins.
        QHash<QString, QList<int>> rows;
        QSet<QString> refused;
        for (int row = int(view->EntryRowFirst()); row <= int(view->EntryRowLast()); ++row) {
            const QString text = value::CStr(view->Sheet()->Cells(row, 7).Value()).section(QLatin1Char(' '), 0, 0);
            rows[text].append(row);
            if (posted(value::CLng(view->Sheet()->Cells(row, 3).Value())))
                refused.insert(text);
        }
        std::pair<QString, QList<int>> best;
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if (!refused.contains(it.key()) && !it.key().isEmpty() && it.value().size() > best.second.size())
                best = {it.key(), it.value()};
        return best;
    }
    // Reads the booking IDs from column C of the given rows; after a deletion the cleared cells
    // read back as 0.
    QList<long> bookingsOf(const std::shared_ptr<xl::Worksheet>& sheet, const QList<int>& rows)
    {
        QList<long> ids;
        for (int row : rows)
            ids << value::CLng(sheet->Cells(row, 3).Value());
        return ids;
    }
};

TEST_F(MarkRowsTest, MarkingBySearchThenDeletingTheMarkedBookingsRemovesThemAndCountsThem)
{
    // All bookings are made unposted first so that deleting them is allowed.
    executeSql(yearFile(2026), QStringLiteral("UPDATE BookEntries SET Definitive = Null"));
    const auto view = statement(QStringLiteral("1020"));
    ASSERT_TRUE(view);
    const auto sheet = view->Sheet();
    const auto [text, rows] = openText(view);
    ASSERT_GE(rows.size(), 2) << text.toStdString();
    const QList<long> ids = bookingsOf(sheet, rows);

    // "Beginnt mit" the whole text in other case: every row of that text and no other.
    suiteUi.answer(QStringLiteral("frmMarkSearch"),
        {{QStringLiteral("txtSearch"), text.toLower()}, {QStringLiteral("optType"), 1}});
    // Option 1 appends a star, so the lower-case word is searched as "word*"; the expected rows
    // mirror the case-free match by comparing in upper case. Row 2 lies above the entries, yet the
    // search is offered there.
    EXPECT_TRUE(rightClick(sheet, 2, QStringLiteral("MarkSearch")));
    QList<int> found;
    for (int row = int(view->EntryRowFirst()); row <= int(view->EntryRowLast()); ++row)
        if (marked(sheet, row))
            found << row;
    QList<int> expected;
    for (int row = int(view->EntryRowFirst()); row <= int(view->EntryRowLast()); ++row)
        if (value::CStr(sheet->Cells(row, 7).Value()).toUpper().startsWith(text.toUpper()))
            expected << row;
    EXPECT_EQ(found, expected);
    ASSERT_EQ(boxes.shown().size(), 1);
    // The report names the field, the method and the pattern before the count.
    EXPECT_EQ(boxes.shown()[0].request.text,
        QStringLiteral("Buchungstext:\r\nGesucht nach (Muster)\r\n") + text.toLower()
            + QStringLiteral("*\r\n\r\n%1 Buchungen Markierung gesetzt!").arg(expected.size()));

    // The popup now offers the actions on marked rows; deleting them asks and reports the count.
    boxes.enqueue(ui::Answer::Yes);
    // The second recorded box is the delete question; the confirmation follows as the third box,
    // titled with the sheet name.
    EXPECT_TRUE(rightClick(sheet, int(view->EntryRowFirst()), QStringLiteral("MarkDel")));
    const auto& items = popup()->shown().last();
    for (const ui::PopupItem& item : items) {
        if (item.key == QLatin1String("MarkDoAction")) {
            EXPECT_TRUE(item.enabled);
        }
    }
    // Deleted rows are cleared and hidden: their ID cells now read 0, their height is 0 and their
    // mark is gone.
    const QList<long> deleted = bookingsOf(sheet, found);
    EXPECT_EQ(boxes.shown()[1].request.text, QStringLiteral("Diese %1 Buchungen wirklich löschen?").arg(found.size()));
    EXPECT_EQ(boxes.shown()[2].request.text, QStringLiteral("%1 Buchungen wurden gelöscht!").arg(found.size()));
    EXPECT_EQ(boxes.shown()[2].request.title, sheet->Name());
    EXPECT_EQ(bookingsLeft(ids), 0);
    for (int row : found) {
        EXPECT_EQ(sheet->Rows(row).RowHeight(), value::Variant(0.0));
        EXPECT_FALSE(marked(sheet, row));
    }
    EXPECT_EQ(deleted, QList<long>(found.size(), 0));
    EXPECT_TRUE(core::goXLApp->ScreenUpdating());
}

TEST_F(MarkRowsTest, EscDuringDeletingStopsAfterTheRowInProgressAndTheMessageSaysSo)
{
    executeSql(yearFile(2026), QStringLiteral("UPDATE BookEntries SET Definitive = Null"));
    const auto view = statement(QStringLiteral("1020"));
    const auto sheet = view->Sheet();
    const int first = int(view->EntryRowFirst());
    const QList<long> ids = bookingsOf(sheet, {first, first + 1, first + 2});
    // Every entry row is marked; the fourth row's ID then becomes text, so that row holds no
    // booking.
    EXPECT_TRUE(rightClick(sheet, first, QStringLiteral("MarkAllSet")));
    // A cell that holds no number counts as a row without a booking.
    sheet->Cells(first + 3, 3).setValue(value::Variant(QStringLiteral("x")));

    // The latched Escape is seen by the delete loop after the first row; the loop asks whether to
    // stop, and the second Yes stops it.
    platform::LatchedKeyState keys;
    platform::setKeyState(&keys);
    keys.pressEscape();
    boxes.enqueue(ui::Answer::Yes); // the question
    boxes.enqueue(ui::Answer::Yes); // "Abbrechen?"
    EXPECT_TRUE(rightClick(sheet, first, QStringLiteral("MarkDel")));
    // The key state is cleared right away so that the next command runs without Escape.
    platform::setKeyState(nullptr);
    EXPECT_EQ(
        shownBoxes().last(), sheet->Name() + QStringLiteral("|Mit Esc abgebrochen!\r\n\r\n1 Buchung wurde gelöscht!"));
    EXPECT_EQ(bookingsLeft({ids[0]}), 0);
    EXPECT_EQ(bookingsLeft({ids[1], ids[2]}), 2);

    // A posted booking among the marked ones ends the command with the engine's error; the screen
    // is restored.
    executeSql(yearFile(2026), QStringLiteral("UPDATE BookEntries SET Definitive = 1 WHERE ID = %1").arg(ids[1]));
    // This Yes answers the delete question; deleting the posted booking then fails inside the
    // command.
    boxes.enqueue(ui::Answer::Yes);
    EXPECT_EQ(
        value::errorOf([&] { rightClick(sheet, first, QStringLiteral("MarkDel")); }), value::err::InvalidProcedureCall);
    EXPECT_TRUE(core::goXLApp->ScreenUpdating());
    EXPECT_EQ(bookingsLeft({ids[1]}), 1);
}

TEST_F(MarkRowsTest, TheMarkedBookingsAsAJournalAndTheRowsSortedByAmountDescending)
{
    const auto view = statement(QStringLiteral("1020"));
    const auto sheet = view->Sheet();
    const int first = int(view->EntryRowFirst());
    const int last = int(view->EntryRowLast());
    // Two rows are marked one at a time, each through the popup on its own row.
    EXPECT_TRUE(rightClick(sheet, first, QStringLiteral("MarkSet")));
    EXPECT_TRUE(rightClick(sheet, first + 2, QStringLiteral("MarkSet")));
    const QList<long> ids = bookingsOf(sheet, {first, first + 2});
    // MarkShow opens a journal of the marked bookings as a new report sheet named after the
    // account and filtered by their entry IDs in row order.
    EXPECT_TRUE(rightClick(sheet, first, QStringLiteral("MarkShow")));
    const auto journal = std::dynamic_pointer_cast<views::TFViewJournal>(core::goReports->ReportSheets().last());
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->Sheet()->Name(), QStringLiteral("Markierte Buchungen 1020"));
    EXPECT_EQ(journal->Where, value::Variant(QStringLiteral("EntryID IN (%1,%2)").arg(ids[0]).arg(ids[1])));

    // Ticking field 4 together with its order box sorts by Betrag descending, and the closing
    // message lists the chosen fields.
    suiteUi.answer(
        QStringLiteral("frmSort"), {{QStringLiteral("chkSortItem4"), true}, {QStringLiteral("chkSortOrder4"), true}});
    EXPECT_TRUE(rightClick(sheet, first, QStringLiteral("SortEntries")));
    EXPECT_EQ(shownBoxes().last(),
        sheet->Name() + QStringLiteral("|Buchungen wurden sortiert nach:\r\n\r\nBetrag (absteigend)"));
    double previous = 1e12;
    // The amount is debit minus credit; no row may exceed the one above it, and the sort column AJ
    // must be empty again.
    for (int row = first; row <= last; ++row) {
        const double amount = value::CDbl(sheet->Cells(row, 12).Value()) - value::CDbl(sheet->Cells(row, 13).Value());
        EXPECT_LE(amount, previous) << row;
        previous = amount;
        EXPECT_TRUE(value::CStr(sheet->Cells(row, 36).Value()).isEmpty());
    }
    // A fourth field is refused and the three chosen keep their ranks.
    suiteUi.answer(QStringLiteral("frmSort"),
        {{QStringLiteral("chkSortItem0"), true}, {QStringLiteral("chkSortItem1"), true},
            {QStringLiteral("chkSortItem2"), true}, {QStringLiteral("chkSortItem3"), true}});
    // The form ticks fields 0 to 3 in order; the fourth tick is refused with one message, and the
    // sort runs on Datum, Beleg-ID and Text.
    EXPECT_TRUE(rightClick(sheet, first, QStringLiteral("SortEntries")));
    EXPECT_EQ(shownBoxes().filter(QStringLiteral("Maximal 3 Sortierungen möglich!")).size(), 1);
    EXPECT_EQ(shownBoxes().last(),
        sheet->Name() + QStringLiteral("|Buchungen wurden sortiert nach:\r\n\r\nDatum\r\nBeleg-ID\r\nText"));
}

TEST_F(MarkRowsTest, TheMarkedBookingsGoToTheClipboardAndTheirCounterAccountsGetOneStatementEach)
{
    const auto view = statement(QStringLiteral("1020"));
    const auto sheet = view->Sheet();
    const int first = int(view->EntryRowFirst());
    EXPECT_TRUE(rightClick(sheet, first, QStringLiteral("MarkSet")));
    EXPECT_TRUE(rightClick(sheet, first + 1, QStringLiteral("MarkSet")));
    suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
    // Counts the rows of ClipboardEntries through the read-only connection, queried again after
    // each command.
    const auto clipboardCount = [&db] { return db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM ClipboardEntries")); };
    const auto before = clipboardCount();
    EXPECT_TRUE(rightClick(sheet, first, QStringLiteral("MarkClipboardAdd")));
    // At least two rows are added, since the table may already hold entries.
    EXPECT_GE(clipboardCount(), before + 2);
    EXPECT_EQ(shownBoxes().last(), QStringLiteral("Zwischenspicher|2 Buchungen hinzugefügt"));
    EXPECT_TRUE(rightClick(sheet, first, QStringLiteral("MarkClipboardClear")));
    EXPECT_EQ(clipboardCount(), 0);
    EXPECT_EQ(shownBoxes().last(), QStringLiteral("Zwischenspeicher|Geleert"));

    // The counter accounts of the marked rows, each once, in the order first met; "Diverse" and
    // empty cells name no account.
    QStringList expected;
    // The counter-account codes are in column K; one statement is expected for each distinct code,
    // named "Auszug" plus the code.
    for (int row : {first, first + 1}) {
        const QString code = value::CStr(sheet->Cells(row, 11).Value());
        if (!code.isEmpty() && code != QLatin1String("Diverse") && !expected.contains(code))
            expected << QStringLiteral("Auszug ") + code;
    }
    // The sheets created by MarkOtherSide are the ones after the count taken before the command.
    const int sheets = core::goReports->ReportSheetsCount();
    EXPECT_TRUE(rightClick(sheet, first, QStringLiteral("MarkOtherSide")));
    QStringList written;
    for (int i = sheets; i < core::goReports->ReportSheetsCount(); ++i)
        written << core::goReports->ReportSheets().value(i)->Sheet()->Name();
    EXPECT_EQ(written, expected);
}

} // namespace
