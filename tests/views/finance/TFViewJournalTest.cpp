// The journal sheet: written from the demo year and checked against the database, over several
// years, refreshed, posted, and answering double-clicks and right-clicks.

#include "views/finance/TFViewJournal.h"
#include "core/CallInterface.h"
#include "core/Globals.h"
#include "core/ReportRows.h"
#include "core/Reports.h"
#include "core/StartUp.h"
#include "foundation/TextFunctions.h"
#include "foundation/WorkbookTags.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/store/SqliteDb.h"
#include "support/AddinFixture.h"
#include "support/SheetCells.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"
#include "value/Format.h"
#include "views/finance/JournalLaunchers.h"
#include "xl/Application.h"
#include "xl/Font.h"
#include "xl/Interior.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QFile>

using namespace addintest;
using views::TFViewJournal;

namespace {

// The colour that marks a shaded booking row, compared with the Interior colour of columns A and
// K; the sum is 13434828.
constexpr int Shade = 204 + 255 * 256 + 204 * 65536;
const QString CRLF = QStringLiteral("\r\n");

// One movement as the database holds it, with what the journal shows in column I.
struct Movement {
    // Booking and movement IDs; date, document and the two codes stay Variants so a null remains
    // distinguishable from an empty value.
    int booking;
    int movement;
    value::Variant date;
    value::Variant document;
    value::Variant code;
    value::Variant counterCode;
    // Text is what column 9 must show; amount is the signed movement amount that decides between
    // columns 10 and 11.
    QString text;
    value::Currency amount;
};

// The movements of a year file, by booking and movement, read without the journal's query.
QList<Movement> movementsOf(const QString& file, const QString& condition = QString())
{
    // Reads through the jet engine with a query of its own: inner joins for booking, movement and
    // account, and a left join for the balancing account, so a movement without one still comes
    // back with a null CounterCode and CounterName.
    jet::DBEngine engine;
    const auto database = engine.OpenDatabase(file, false, true);
    // The condition is pasted as SQL text after WHERE; rows are always ordered by booking ID, then
    // movement ID.
    const auto rows = database->OpenRecordset(
        "SELECT b.ID AS BookingID, m.ID AS MovementID, b.Date AS BookingDate, b.DocumentID AS Document, "
        "a.Code AS AccountCode, c.Code AS CounterCode, m.Text AS MovementText, c.Name AS CounterName, "
        "m.Amount AS MovementAmount FROM ((BookEntries AS b INNER JOIN Movements AS m ON m.EntryID = b.ID) "
        "INNER JOIN Accounts AS a ON a.ID = m.AccountID) LEFT JOIN Accounts AS c ON c.ID = m.BalancingAccountID"
            + (condition.isEmpty() ? QString() : " WHERE " + condition) + " ORDER BY b.ID, m.ID",
        jet::dbOpenSnapshot, jet::dbForwardOnly);
    QList<Movement> movements;
    for (; !rows->Eof(); rows->MoveNext()) {
        const auto field = [&](const char* name) { return rows->Fields(name).Value(); };
        const value::Variant text = field("MovementText");
        const value::Variant name = field("CounterName");
        // Column 9 shows the movement text, or the balancing account's name when the text is null,
        // or "Diverse" when both are null.
        movements.append({value::CLng(field("BookingID")), value::CLng(field("MovementID")), field("BookingDate"),
            field("Document"), field("AccountCode"), field("CounterCode"),
            text.isNull() ? (name.isNull() ? QStringLiteral("Diverse") : value::CStr(name)) : value::CStr(text),
            value::CCur(field("MovementAmount"))});
    }
    database->Close();
    return movements;
}

// A row counts as shaded only when both column A and column K carry Shade.
bool shaded(const std::shared_ptr<xl::Worksheet>& sheet, int row)
{
    const auto colour = [&](const char* column) {
        return sheet->Range(QStringLiteral("%1%2").arg(QLatin1String(column)).arg(row)).Interior().Color();
    };
    return colour("A") == value::Variant(Shade) && colour("K") == value::Variant(Shade);
}

// Fixture for the journal tests; expected rows come from movementsOf and are compared cell by
// cell.
class TFViewJournalTest : public AddinFixture {
protected:
    std::shared_ptr<TFViewJournal> lastJournal() const
    {
        return std::dynamic_pointer_cast<TFViewJournal>(
            core::goReports->ReportSheets().value(core::goReports->ReportSheetsCount() - 1));
    }
    // Checks the rows from firstRow against the movements: booking groups, their first rows, amounts
    // by sign and the shading of every second booking (shadedFirst: the first booking is shaded).
    void expectRows(
        const std::shared_ptr<xl::Worksheet>& sheet, int firstRow, const QList<Movement>& movements, bool shadedFirst)
    {
        // previous starts at 0, so the first movement opens a booking group as long as no booking
        // has ID 0.
        int previous = 0;
        int bookings = 0;
        for (int i = 0; i < movements.size(); ++i) {
            const Movement& m = movements[i];
            const int row = firstRow + i;
            SCOPED_TRACE(QStringLiteral("row %1").arg(row).toStdString());
            // A booking's first row is the one whose booking ID differs from the row above.
            const bool first = m.booking != previous;
            if (first)
                ++bookings;
            previous = m.booking;
            EXPECT_EQ(value::CLng(sheet->Cells(row, 3).Value()), m.booking);
            EXPECT_EQ(value::CLng(sheet->Cells(row, 4).Value()), m.movement);
            // Date and document are written only on a booking's first row; its further movement
            // rows leave them empty.
            EXPECT_EQ(sheet->Cells(row, 5).Value(), first ? m.date : value::Variant());
            EXPECT_EQ(cellText(sheet, row, 6), first ? foundation::FieldText(m.document) : QString());
            EXPECT_EQ(cellText(sheet, row, 7), value::CStr(m.code));
            EXPECT_EQ(cellText(sheet, row, 8), m.counterCode.isNull() ? QString() : value::CStr(m.counterCode));
            EXPECT_EQ(cellText(sheet, row, 9), m.text);
            // Zero and positive amounts go to column 10, negative ones to column 11 without their
            // sign: -50 shows "50" in column 11, and column 10 stays empty.
            const bool debit = m.amount >= value::Currency();
            EXPECT_EQ(cellText(sheet, row, debit ? 10 : 11), value::CStr(value::Variant(debit ? m.amount : -m.amount)));
            EXPECT_TRUE(sheet->Cells(row, debit ? 11 : 10).Value().isEmpty());
            // bookings counts from 1, so with shadedFirst false the 1st, 3rd, ... bookings are
            // unshaded and the 2nd, 4th, ... shaded; with true it is the other way round.
            EXPECT_EQ(shaded(sheet, row), (bookings % 2 == 1) == shadedFirst);
        }
        // The row after the last movement must be empty in column 3.
        EXPECT_TRUE(sheet->Cells(firstRow + int(movements.size()), 3).Value().isEmpty());
    }
    int editorOpenings() const { return int(suiteUi.callsOf("BookingEditor").size()); }
    // The first row of a booking of the open year that is not posted (the editor opens only those).
    int rowOfUnpostedBooking(const std::shared_ptr<xl::Worksheet>& sheet) const
    {
        QSet<int> unposted;
        for (const Movement& m : movementsOf(yearFile(2026), "b.Definitive IS NULL"))
            unposted.insert(m.booking);
        for (int row = 4; !sheet->Cells(row, 3).Value().isEmpty(); ++row)
            if (unposted.contains(value::CLng(sheet->Cells(row, 3).Value())))
                return row;
        ADD_FAILURE() << "no unposted booking";
        return 4;
    }
};

// The full entry journal's captions, date format and every movement row against the file, and the
// journal becomes the active view.
TEST_F(TFViewJournalTest, TheEntryJournalShowsEveryMovementOfTheYearCellByCell)
{
    command("F_ViewEntryJournalComplete");
    const auto journal = lastJournal();
    ASSERT_NE(journal, nullptr);
    const auto sheet = journal->Sheet();

    EXPECT_EQ(sheet->Name(), "Erfassungsjournal");
    EXPECT_EQ(cellText(sheet, 1, 5), engine()->Client()->Name().trimmed());
    EXPECT_EQ(cellText(sheet, 2, 5), "Journal");
    EXPECT_EQ(cellText(sheet, 3, 3), "Buchung");
    EXPECT_EQ(sheet->Cells(4, 5).NumberFormat(), value::Variant("dd/mm/yy"));
    EXPECT_EQ(sheet->Cells(4, 5).HorizontalAlignment(), value::Variant(xl::xlLeft));
    const QList<Movement> movements = movementsOf(yearFile(2026));
    // More than 60 movements, so grouping and the alternating shading run over many bookings.
    ASSERT_GT(movements.size(), 60);
    expectRows(sheet, 4, movements, false);
    // The document cell is empty exactly when the first movement has no document, and it holds a
    // number, not text, otherwise.
    EXPECT_EQ(sheet->Cells(4, 6).Value().isNull() || sheet->Cells(4, 6).Value().isEmpty(), movements[0].document.isNull());
    if (!movements[0].document.isNull()) {
        EXPECT_TRUE(sheet->Cells(4, 6).Value().isNumber());
    }
    EXPECT_EQ(core::goActiveView, journal);
    // The last Reports trace names the writer and the sheet.
    EXPECT_EQ(handlerTraces().filter("Reports|").last(), "Reports|WriteJournal|Sheet=Erfassungsjournal|0 secs");
}

TEST_F(TFViewJournalTest, TitlesSheetNamesAndQueriesFollowTheMembers)
{
    // The nine columns every journal query selects, in the order the sheet writes them.
    const QString fields = "viewBookEntries.BookEntries.ID, viewBookEntries.Movements.ID, "
                           "viewBookEntries.BookEntries.Date, viewBookEntries.BookEntries.DocumentID, "
                           "viewBookEntries.Code, viewBookEntries.BalancingCode, viewBookEntries.Movements.Text, "
                           "viewBookEntries.Movements.BalancingAccountID, viewBookEntries.Movements.Amount";
    const QString all = "SELECT " + fields + " FROM viewBookEntries";
    const QString byId = "ORDER BY viewBookEntries.Movements.EntryID ASC, viewBookEntries.Movements.ID ASC";
    // Each case: the request, the sheet name before any " (" suffix, the title in row 2 column 5,
    // and the exact SQL.
    const struct {
        const char* name;
        core::JournalRequest request;
        QString sheet;
        QString title;
        QString sql;
    } cases[] = {
        {"nothing", {}, "Journal", "Journal", all + " " + byId + ";"},
        {"sort mode 7", {.SortMode = 7}, "Journal", "Journal", all + " " + byId + ";"},
        {"last 100", {.LastEntriesCount = 100, .SortMode = 1}, "Journal", "Journal (die letzten 100 Buchungen)",
            "SELECT DISTINCTROW TOP 100 " + fields
                + " FROM viewBookEntries ORDER BY viewBookEntries.BookEntries.ID DESC, viewBookEntries.Movements.ID ASC;"},
        {"condition and posted", {.Where = "(viewBookEntries.BookEntries.DocumentID < 5)", .BookMode = 2},
            "Buchungssuche", "",
            all
                + " WHERE (viewBookEntries.BookEntries.DocumentID < 5) AND (not viewBookEntries.BookEntries.Definitive "
                  "is Null) "
                + byId + ";"},
        {"end date only", {.DateEnd = value::Date::fromYmd(2026, 3, 31)}, "Journal", "Journal bis 31.03.2026",
            all + " WHERE (viewBookEntries.BookEntries.Date <= #03/31/2026#) " + byId
                + ";"},
        {"entry journal before personal", {.OwnersEntriesOnly = true, .EntryJournalOnly = true}, "Erfassungsjournal",
            "Journal",
            all
                + " WHERE (viewBookEntries.BookEntries.CreatedBy = 'Luca D''Angelo' OR "
                  "viewBookEntries.BookEntries.ChangedBy='Luca D''Angelo')  "
                + byId + ";"},
    };
    for (const auto& c : cases) {
        views::WriteJournal(c.request);
        const auto journal = lastJournal();
        ASSERT_NE(journal, nullptr) << c.name;
        // Only the part before the first " (" is compared, so any bracketed suffix on the sheet
        // name is ignored.
        EXPECT_EQ(journal->Sheet()->Name().section(" (", 0, 0), c.sheet) << c.name;
        EXPECT_EQ(cellText(journal->Sheet(), 2, 5), c.title) << c.name;
        EXPECT_EQ(journal->sql(), c.sql) << c.name;
    }
    // The last-n journal holds n movement rows, newest booking first.
    views::WriteJournal({.LastEntriesCount = 10});
    const auto last10 = lastJournal();
    EXPECT_EQ(last10->SortMode, 5);
    EXPECT_FALSE(last10->Sheet()->Cells(13, 3).Value().isEmpty());
    EXPECT_TRUE(last10->Sheet()->Cells(14, 3).Value().isEmpty());
    EXPECT_EQ(value::CLng(last10->Sheet()->Cells(4, 3).Value()), movementsOf(yearFile(2026)).last().booking);
}

TEST_F(TFViewJournalTest, TheUserNameAndTheJournalListReachTheQueryOnlyAsDataAndNumbers)
{
    // The two newest bookings get the creator name that the owner filter uses, so the personal
    // journal holds at least those two.
    executeSql(yearFile(2026),
        "UPDATE BookEntries SET CreatedBy = 'Luca D''Angelo' WHERE ID IN "
        "(SELECT TOP 2 ID FROM BookEntries ORDER BY ID DESC)");
    // The personal journal must hold exactly the bookings created or changed by that user.
    views::WriteJournal({.OwnersEntriesOnly = true});
    const auto own = lastJournal();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Sheet()->Name(), "Journal persönlich");
    QSet<int> bookings;
    for (int row = 4; !own->Sheet()->Cells(row, 3).Value().isEmpty(); ++row)
        bookings.insert(value::CLng(own->Sheet()->Cells(row, 3).Value()));
    QSet<int> expected;
    for (const Movement& m :
        movementsOf(yearFile(2026), "b.CreatedBy = 'Luca D''Angelo' OR b.ChangedBy = 'Luca D''Angelo'"))
        expected.insert(m.booking);
    EXPECT_EQ(bookings, expected);
    QSet<int> all;
    for (const Movement& m : movementsOf(yearFile(2026)))
        all.insert(m.booking);
    // At least the two marked bookings and fewer than all of them, so the filter really narrows
    // the journal.
    EXPECT_GE(expected.size(), 2);
    EXPECT_LT(expected.size(), all.size());

    const long registered = core::goReports->ReportSheetsCount();
    // A JournalsToExclude value that is not a plain list of numbers makes WriteJournal raise error
    // 13, and no sheet is registered.
    EXPECT_EQ(value::errorOf([] { views::WriteJournal({.JournalsToExclude = "1) OR (1=1"}); }), 13);
    EXPECT_EQ(core::goReports->ReportSheetsCount(), registered);
}

TEST_F(TFViewJournalTest, TheJournalOverSeveralYearsGroupsTheRowsByDatabase)
{
    // AllYears makes the search journal span both year files.
    suiteUi.answer("EntrySearchDialog", {{"AllYears", true}});
    command("F_ViewEntrySearch");
    const auto journal = lastJournal();
    ASSERT_NE(journal, nullptr);
    const auto sheet = journal->Sheet();
    // Databases lists one entry per year separated by ";", and the label is the text after an
    // entry's first comma.
    const QStringList entries = value::CStr(journal->Databases).split(';');
    ASSERT_EQ(entries.size(), 2);

    // Hidden columns L and M carry each movement row's label and year file path.
    EXPECT_TRUE(sheet->Columns("L").Hidden().boolValue());
    EXPECT_TRUE(sheet->Columns("M").Hidden().boolValue());
    // Row 4 column 5 stays empty: each year's block starts on row 5 or later.
    EXPECT_TRUE(sheet->Cells(4, 5).Value().isEmpty());
    // Each block is a bold header row with the file's base name and label, one empty row, the
    // movements from header + 2, and one empty row. With 30 movements in 2025 those are rows 5, 6,
    // 7 to 36 and 37, and 2026 starts at row 38.
    int row = 5;
    for (int i = 0; i < 2; ++i) {
        const int year = 2025 + i;
        const QString label = entries[i].section(',', 1).trimmed();
        SCOPED_TRACE(year);
        EXPECT_EQ(cellText(sheet, row, 5), foundation::PathBaseName(yearFile(year)) + " (" + label + ")");
        EXPECT_EQ(sheet->Cells(row, 5).Font().Bold(), value::Variant(true));
        EXPECT_TRUE(sheet->Cells(row + 1, 3).Value().isEmpty());
        const QList<Movement> movements = movementsOf(yearFile(year));
        // Within each year block shading starts with the first booking.
        expectRows(sheet, row + 2, movements, true);
        for (int r = row + 2; r < row + 2 + movements.size(); ++r) {
            EXPECT_EQ(cellText(sheet, r, 12), label);
            EXPECT_EQ(cellText(sheet, r, 13), yearFile(year));
        }
        row += 2 + int(movements.size()) + 1;
    }
}

TEST_F(TFViewJournalTest, RefreshRewritesTheRowsFromTheChangedDatabase)
{
    command("F_ViewEntryJournalComplete");
    const auto journal = lastJournal();
    const auto sheet = journal->Sheet();
    const QList<Movement> before = movementsOf(yearFile(2026));

    // The newest booking goes, another one's amounts change.
    const int gone = before.last().booking;
    const int changed = before.first().booking;
    // The booking's movements are deleted before the booking itself; the first booking's amounts
    // are negated, which moves them between columns 10 and 11.
    executeSql(yearFile(2026), QStringLiteral("DELETE FROM Movements WHERE EntryID = %1").arg(gone));
    executeSql(yearFile(2026), QStringLiteral("DELETE FROM BookEntries WHERE ID = %1").arg(gone));
    executeSql(yearFile(2026), QStringLiteral("UPDATE Movements SET Amount = -Amount WHERE EntryID = %1").arg(changed));
    command("F_ViewRefresh");

    // The refresh rewrites the same sheet and registers no second view.
    EXPECT_EQ(lastJournal()->Sheet(), sheet);
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 1);
    const QList<Movement> after = movementsOf(yearFile(2026));
    ASSERT_LT(after.size(), before.size());
    expectRows(sheet, 4, after, false);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Another year open: the sheet is not rewritten.
    core::FinanceDatabaseOpen(yearFile(2025));
    // A marker in row 4 column 9 survives the refresh, showing that nothing was written while
    // another year file is open.
    sheet->Cells(4, 9).setValue(QStringLiteral("unverändert"));
    command("F_ViewRefresh");
    EXPECT_EQ(cellText(sheet, 4, 9), "unverändert");
}

TEST_F(TFViewJournalTest, TheEnginesDefinitiveCallbackWritesThatJournalIntoANewWorkbook)
{
    // Journal 4 covers the first quarter, and every booking up to 2026-01-31 is posted into it.
    executeSql(yearFile(2026),
        "INSERT INTO DefinitiveJournals (ID, DateFrom, DateTo, Created) VALUES "
        "(4, #01/01/2026#, #03/31/2026#, #04/02/2026#)");
    executeSql(yearFile(2026),
        "UPDATE BookEntries SET Definitive = 4, DefinitiveJournal = 4 "
        "WHERE Date <= #01/31/2026#");
    const int workbooks = app->Workbooks().Count();

    // The lower-case action name opens no workbook; DoneDefinitive below does.
    value::Variant other = QStringLiteral("donedefinitive");
    value::Variant number = 4;
    core::goCallInterface->Action(other, number);
    EXPECT_EQ(app->Workbooks().Count(), workbooks);

    value::Variant done = QStringLiteral("DoneDefinitive");
    core::goCallInterface->Action(done, number);

    ASSERT_EQ(app->Workbooks().Count(), workbooks + 1);
    const auto workbook = app->ActiveWorkbook();
    // The new workbook is not marked.
    EXPECT_FALSE(foundation::IsMarkedWorkbook(workbook));
    const auto journal = lastJournal();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->Sheet()->Parent(), workbook);
    EXPECT_EQ(journal->Sheet()->Name(), "Journal 4");
    EXPECT_EQ(cellText(journal->Sheet(), 2, 5), "Verbuchungsjournal 4 / Erstellt: 15.06.2026 10:00:00");
    QList<Movement> posted = movementsOf(yearFile(2026), "b.DefinitiveJournal = 4");
    ASSERT_FALSE(posted.isEmpty());
    // Expected order: date, then document, with a missing document taken as -1 so it comes first;
    // stable_sort keeps the booking and movement ID order among equal keys.
    std::stable_sort(posted.begin(), posted.end(), [](const Movement& a, const Movement& b) {
        const double da = value::CDbl(a.date), db = value::CDbl(b.date);
        if (da != db)
            return da < db;
        const auto document = [](const Movement& m) { return m.document.isNull() ? -1 : value::CLng(m.document); };
        return document(a) < document(b);
    });
    expectRows(journal->Sheet(), 4, posted, false);
    EXPECT_EQ(handlerTraces().filter("Reports|").last(), "Reports|WriteDefinitiveJournal|Sheet=Journal 4|0 secs");
    // Screen updating is on again after writing.
    EXPECT_TRUE(app->ScreenUpdating());
}

TEST_F(TFViewJournalTest, DoubleClickOpensTheBookingOrSaysWhyNot)
{
    command("F_ViewEntryJournalComplete");
    const auto sheet = lastJournal()->Sheet();
    const int row = rowOfUnpostedBooking(sheet);
    const int booking = value::CLng(sheet->Cells(row, 3).Value());

    // A double-click on an unposted booking opens the editor once, with the booking number in its
    // caption.
    EXPECT_TRUE(doubleClick(sheet, row));
    ASSERT_EQ(editorOpenings(), 1);
    EXPECT_EQ(suiteUi.callsOf("BookingEditor").last().caption, QStringLiteral("Buchung %1").arg(booking));

    // A double-click on caption row 3 opens no editor and only explains what to click.
    EXPECT_TRUE(doubleClick(sheet, 3));
    EXPECT_EQ(shownBoxes(), QStringList({"Buchung öffnen|Doppelklicken Sie eine Zeile mit einer Buchung!"}));

    boxes.clear();
    // With the 2025 file open, the same row is refused and the editor count stays at 1.
    core::FinanceDatabaseOpen(yearFile(2025));
    EXPECT_TRUE(doubleClick(sheet, row));
    EXPECT_EQ(shownBoxes(),
        QStringList({app->Name() + "|Die ursprüngliche Datenbank ist nicht mehr offen. Operation abgebrochen."}));
    EXPECT_EQ(editorOpenings(), 1);
}

TEST_F(TFViewJournalTest, TheRightClickMenuEditsTheBookingOfTheSheetsOwnDatabaseOnly)
{
    command("F_ViewEntryJournalComplete");
    const auto sheet = lastJournal()->Sheet();

    // On the caption row "Bearbeiten..." is there but disabled; nothing chosen keeps Excel's menu shut.
    EXPECT_TRUE(rightClick(sheet, 3));
    const QList<ui::PopupItem> items = popup()->shown().last();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0].caption, "Bearbeiten...");
    EXPECT_FALSE(items[0].enabled);
    // The Refresh item is looked up by caption; its position is reused below to check it on a
    // later popup.
    const auto refresh = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.caption == "Refresh"; });
    ASSERT_NE(refresh, items.end());
    EXPECT_TRUE(refresh->enabled);

    const int row = rowOfUnpostedBooking(sheet);
    // Choosing Edit on an unposted booking's row opens the editor once, and there the first item
    // is enabled.
    EXPECT_TRUE(rightClick(sheet, row, "Edit"));
    EXPECT_EQ(editorOpenings(), 1);
    EXPECT_TRUE(popup()->shown().last()[0].enabled);

    // Another year open: the booking of the same number there is not opened.
    core::FinanceDatabaseOpen(yearFile(2025));
    boxes.clear();
    // With 2025 open, Edit shows the message naming the current database, opens no editor, and the
    // Refresh item at the same position is disabled.
    rightClick(sheet, row, "Edit");
    EXPECT_EQ(editorOpenings(), 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().at(0).request.text.startsWith("Die aktuelle Datenbank heisst " + yearFile(2025)));
    EXPECT_FALSE(popup()->shown().last()[std::distance(items.begin(), refresh)].enabled);
}

TEST_F(TFViewJournalTest, EditingARowOfAnotherYearSwitchesTheOpenYearFirst)
{
    suiteUi.answer("EntrySearchDialog", {{"AllYears", true}});
    command("F_ViewEntrySearch");
    const auto journal = lastJournal();
    const auto sheet = journal->Sheet();
    // Row 7 is the first booking of the first year in the list (2025).
    ASSERT_EQ(cellText(sheet, 7, 13), yearFile(2025));

    // The booking is opened in its own year, which is closed to changes.
    EXPECT_TRUE(doubleClick(sheet, 7));
    EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2025));
    EXPECT_TRUE(launcher->calls().contains("DataBaseClose"));
    EXPECT_EQ(shownBoxes(),
        QStringList({"Tarvel Suite 5|Das Geschäftsjahr ist abgeschlossen und kann nicht mehr "
                     "geändert werden."}));
    EXPECT_TRUE(journal->CanRefresh());

    // When the other year cannot be opened, the booking is not opened in whatever is open.
    const int rowOf2026 = [&] {
        int r = 7;
        while (cellText(sheet, r, 13) != yearFile(2026))
            ++r;
        return r;
    }();
    // With the 2026 file removed that year cannot be opened, so Edit opens no editor and says no
    // database is open.
    ASSERT_TRUE(QFile::remove(yearFile(2026)));
    boxes.clear();
    rightClick(sheet, rowOf2026, "Edit");
    EXPECT_EQ(editorOpenings(), 0);
    EXPECT_TRUE(shownBoxes().contains(
        app->Name() + "|Momentan ist keine Datenbank offen. Buchung kann nicht in Buchungsdialog geholt werden!"));
}

// Four bookings whose dates and document numbers disagree with their order: the sort modes give
// these orders of bookings, their movements always in ID order.
TEST_F(TFViewJournalTest, EverySortModeGivesItsOrderOfBookings)
{
    // The distinct booking IDs of 2026 in ascending order; the first four are kept and every other
    // booking and movement is deleted.
    const QList<Movement> all = movementsOf(yearFile(2026));
    QList<int> b;
    for (const Movement& m : all)
        if (b.isEmpty() || b.last() != m.booking)
            b << m.booking;
    ASSERT_GE(b.size(), 4);
    const QString kept = QStringLiteral("%1,%2,%3,%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
    executeSql(yearFile(2026), "DELETE FROM Movements WHERE EntryID NOT IN (" + kept + ")");
    executeSql(yearFile(2026), "DELETE FROM BookEntries WHERE ID NOT IN (" + kept + ")");
    const struct {
        int booking;
        const char* date;
        // Dates and documents chosen so that every mode differs. With b0 03/10 doc 7, b1 01/05 doc
        // 9, b2 03/10 doc 2 and b3 02/01 doc 7, mode 3 gives b1, b3, b2 (doc 2), b0 (doc 7).
        int document;
    } bookings[] = {{b[0], "#03/10/2026#", 7}, {b[1], "#01/05/2026#", 9}, {b[2], "#03/10/2026#", 2},
        {b[3], "#02/01/2026#", 7}};
    // All four bookings are also posted into journal 5 for WriteDefinitiveJournal below.
    for (const auto& booking : bookings)
        executeSql(yearFile(2026),
            QStringLiteral("UPDATE BookEntries SET Date = %1, DocumentID = %2, Definitive = 5, DefinitiveJournal = 5 "
                           "WHERE ID = %3")
                .arg(QLatin1String(booking.date))
                .arg(booking.document)
                .arg(booking.booking));
    // Movement texts are written as texts, whatever they look like.
    executeSql(yearFile(2026), QStringLiteral("UPDATE Movements SET Text = '=1+1' WHERE EntryID = %1").arg(b[0]));
    // A text with leading zeros must stay text as well.
    executeSql(yearFile(2026), QStringLiteral("UPDATE Movements SET Text = '0042' WHERE EntryID = %1").arg(b[1]));

    const struct {
        const char* name;
        core::JournalRequest request;
        QList<int> order;
    } cases[] = {
        {"0: booking", {.SortMode = 0}, {b[0], b[1], b[2], b[3]}},
        {"1: date, document descending", {.SortMode = 1}, {b[0], b[2], b[3], b[1]}},
        {"2: document, date descending", {.SortMode = 2}, {b[1], b[0], b[3], b[2]}},
        {"3: date, document ascending", {.SortMode = 3}, {b[1], b[3], b[2], b[0]}},
        {"4: document, date ascending", {.SortMode = 4}, {b[2], b[3], b[0], b[1]}},
        {"5: booking descending", {.SortMode = 5}, {b[3], b[2], b[1], b[0]}},
        {"7: booking", {.SortMode = 7}, {b[0], b[1], b[2], b[3]}},
        {"last entries, mode 1 asked", {.LastEntriesCount = 100, .SortMode = 1}, {b[3], b[2], b[1], b[0]}},
    };
    // Collects the bookings in sheet order and checks that movement IDs rise within each booking.
    const auto bookingOrder = [](const std::shared_ptr<xl::Worksheet>& sheet) {
        QList<int> order;
        int previousMovement = 0;
        for (int row = 4; !sheet->Cells(row, 3).Value().isEmpty(); ++row) {
            const int booking = value::CLng(sheet->Cells(row, 3).Value());
            const int movement = value::CLng(sheet->Cells(row, 4).Value());
            if (order.isEmpty() || order.last() != booking)
                order << booking;
            else
                EXPECT_GT(movement, previousMovement) << "row " << row;
            previousMovement = movement;
        }
        return order;
    };
    for (const auto& c : cases) {
        views::WriteJournal(c.request);
        EXPECT_EQ(bookingOrder(lastJournal()->Sheet()), c.order) << c.name;
    }
    // The definitive journal is in date and document order.
    views::WriteDefinitiveJournal(5);
    // The definitive journal gives the same order as mode 3.
    EXPECT_EQ(bookingOrder(lastJournal()->Sheet()), QList<int>({b[1], b[3], b[2], b[0]}));

    views::WriteJournal({});
    const auto sheet = lastJournal()->Sheet();
    // The text "=1+1" stays a value, not a formula; "0042" keeps its zeros, while document 9 is
    // written as the number 9.
    EXPECT_EQ(sheet->Cells(4, 9).Value(), value::Variant("=1+1"));
    EXPECT_FALSE(sheet->Cells(4, 9).HasFormula().boolValue());
    int row = 4;
    while (value::CLng(sheet->Cells(row, 3).Value()) != b[1])
        ++row;
    EXPECT_EQ(sheet->Cells(row, 9).Value(), value::Variant("0042"));
    EXPECT_EQ(sheet->Cells(row, 6).Value(), value::Variant(9.0));
}

// A journal larger than a sheet (here a sheet of few rows) is refused before anything is written,
// also when it is refreshed; one that just fits is written.
TEST_F(TFViewJournalTest, AJournalLargerThanTheSheetIsRefusedBeforeAnythingIsWritten)
{
    // Row counts that must just fit: 3 title rows plus the movements for one year, and for both
    // years another 3 rows per year for its header, empty row and trailing empty row. With 40 and
    // 70 movements that is 73 and 119 rows.
    const long movements2025 = movementsOf(yearFile(2025)).size();
    const long movements2026 = movementsOf(yearFile(2026)).size();
    const long single = 3 + movements2026; // title rows and movements
    const long several = 3 + (3 + movements2025) + (3 + movements2026); // and a header block per year
    // The message prints the counts with thousands grouping.
    const auto grouped = [](long n) { return value::Format(value::Variant(double(n)), "#,##0"); };
    const struct {
        const char* name;
        bool allYears;
        long limit;
        bool refused;
    } cases[] = {
        {"one year, one row too many", false, single - 1, true},
        {"one year, just fits", false, single, false},
        {"two years, one row too many", true, several - 1, true},
        {"two years, just fits", true, several, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit is set back to 0 right after the command, so only that command runs under it.
        core::ReportRows::SetSheetRowLimit(c.limit);
        const int sheets = app->ActiveWorkbook()->Sheets().Count();
        const long views = core::goReports->ReportSheetsCount();
        boxes.clear();
        suiteUi.answer("EntrySearchDialog", {{"AllYears", c.allYears}});
        command("F_ViewEntrySearch");
        core::ReportRows::SetSheetRowLimit(0);
        if (!c.refused) {
            EXPECT_TRUE(boxes.shown().isEmpty());
            EXPECT_EQ(core::goReports->ReportSheetsCount(), views + 1);
            continue;
        }
        // A refusal names limit + 1 rows against the limit, and adds neither a worksheet nor a
        // registered view.
        EXPECT_EQ(shownBoxes(),
            QStringList({"Handler|Action: F_ViewEntrySearch\r\nErr: Das Journal hat " + grouped(c.limit + 1)
                + " Zeilen, ein Tabellenblatt fasst " + grouped(c.limit) + "."}));
        EXPECT_EQ(app->ActiveWorkbook()->Sheets().Count(), sheets);
        EXPECT_EQ(core::goReports->ReportSheetsCount(), views);
    }

    // Refresh after the year grew beyond the sheet: the rows on the sheet stay.
    command("F_ViewEntryJournalComplete");
    const auto sheet = lastJournal()->Sheet();
    boxes.clear();
    core::ReportRows::SetSheetRowLimit(single - 1);
    command("F_ViewRefresh");
    core::ReportRows::SetSheetRowLimit(0);
    // The refused refresh shows one message, and the last movement row, row single, still holds
    // its booking.
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_FALSE(sheet->Cells(int(single), 3).Value().isEmpty());

    // Gaps in the movements' IDs make their span larger than their count: a journal that fits is
    // counted and written.
    {
        // Opened writable and closed at the end of the block, before the journal is written; it
        // removes the movements at offsets 5 to 7 in ID order.
        suite::SqliteDb db(yearFile(2026));
        db.exec(QStringLiteral(
            "DELETE FROM Movements WHERE ID IN (SELECT ID FROM Movements ORDER BY ID LIMIT 3 OFFSET 5);"));
    }
    boxes.clear();
    // Three movements fewer: the limit of single - 3 rows just fits, so row single - 3 is filled
    // and row single - 2 is empty.
    core::ReportRows::SetSheetRowLimit(single - 3);
    command("F_ViewEntryJournalComplete");
    core::ReportRows::SetSheetRowLimit(0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownBoxes().join(" ").toStdString();
    EXPECT_FALSE(lastJournal()->Sheet()->Cells(int(single - 3), 3).Value().isEmpty());
    EXPECT_TRUE(lastJournal()->Sheet()->Cells(int(single - 2), 3).Value().isEmpty());
}

} // namespace
