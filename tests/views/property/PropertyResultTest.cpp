// The property balance sheet, the owner statements and the closing bookings on the demo year 2026:
// every group's total against the recursive sums of the year file in plain SQL, the amounts of each
// mode, the popup on the right-clicked row, a chain deeper than the outline, a refresh after a walk
// stopped by Esc or broken off by an error; what the closing bookings book, in which journal, and
// that a second run books nothing more.

#include "core/Globals.h"
#include "core/Reports.h"
#include "foundation/Keyboard.h"
#include "platform/KeyState.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/ReportingModule.h"
#include "suite/store/SqliteDb.h"
#include "support/AddinFixture.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "views/finance/TreeSums.h"
#include "views/property/TLViewResult.h"
#include "xl/Application.h"
#include "xl/Range.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

using namespace addintest;
using treetest::SumFilter;
using treetest::TreeSums;
using value::Currency;
using value::Date;

namespace {

// Checks the property balance sheet (TLViewResult), the owner statements and the closing bookings
// on the 2026 demo year by comparing sheet cells and booked entries with TreeSums and plain SQL on
// the year file. SetUp opens the first copied demo module as the reporting database. The helpers
// read cells as Currency or text. resultView builds and populates a view directly and registers it
// with goReports only when it produced a sheet, so ReportSheetsCount counts just those. Tests that
// replace the key state hand it back with setKeyState(nullptr) before checking, so later tests
// read the normal keyboard again.
class PropertyResultTest : public AddinFixture {
protected:
    void SetUp() override
    {
        AddinFixture::SetUp();
        // Only the first copied module is opened as the reporting database; the rest just sit in
        // the test folder.
        const QStringList modules = testsupport::copyDemoModules(demoFiles(), folder.path());
        core::goReportingModule->DatabaseOpen(modules[0]);
    }

    static Currency amount(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
    {
        const value::Variant v = sheet->Cells(row, column).Value();
        // Empty cells and text cells such as captions read as a zero Currency, so a row without an
        // amount compares equal to Currency() instead of failing in the conversion.
        return v.hasValue() && !v.isString() ? value::CCur(v) : Currency();
    }
    static QString text(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
    {
        const value::Variant v = sheet->Cells(row, column).Value();
        // An empty cell gives an empty QString, which the tests use to detect the end of the
        // written rows.
        return v.hasValue() ? value::CStr(v) : QString();
    }
    // True when a cell of the sheet's used range shows a text that contains the part.
    static bool holds(const std::shared_ptr<xl::Worksheet>& sheet, const QString& part)
    {
        const xl::Range used = sheet->UsedRange();
        // The used range need not start at A1, so both loops begin at its own first row and
        // column; the search returns at the first cell that contains the part.
        for (int r = used.Row(); r < used.Row() + used.rowCount(); ++r)
            for (int c = used.Column(); c < used.Column() + used.columnCount(); ++c)
                if (text(sheet, r, c).contains(part))
                    return true;
        return false;
    }
    std::shared_ptr<xl::Worksheet> sheetNamed(const QString& name) const
    {
        // A worksheet lookup that raises value::Error counts as no such sheet, so tests can use
        // ASSERT_TRUE or EXPECT_TRUE on the result.
        try {
            return app->ActiveWorkbook()->Worksheets().Item(name);
        } catch (const value::Error&) {
            return nullptr;
        }
    }
    void answerResult(int mode, const QString& date)
    {
        // The Description "Test" is the text the first test expects in row 3, column 3 of the
        // sheet.
        suiteUi.answer(QStringLiteral("PropertySettings"), {{"CashDate", date}, {"Mode", mode}, {"Description", "Test"}});
    }
    std::shared_ptr<views::TLViewResult> resultView(const QString& code, int mode, Date endDate = {})
    {
        auto view = std::make_shared<views::TLViewResult>();
        // AccountInfo carries the account's ID as a 32-bit integer, looked up from the code in the
        // current year file.
        view->AccountInfo = value::Variant(std::int32_t(TreeSums(yearFile(2026), {}).id(code)));
        view->TypeText = QStringLiteral("Eigentümer");
        view->Mode = mode;
        view->EndDate = endDate;
        view->Populate();
        // Populate can leave the view without a sheet, as it does for an unknown start account;
        // only views with a sheet are added to goReports.
        if (view->Sheet())
            core::goReports->Add(view);
        return view;
    }
    // The rows the walk gives a subtree: one per account, one more per account with sub-accounts.
    static int rowsOf(const TreeSums& sums, const QString& code)
    {
        const QStringList below = sums.children(code);
        // Example: an account with two leaf children gives 2 + 1 + 1 = 4 rows: the "beg" row, one
        // row per leaf and the "end" row.
        int rows = below.isEmpty() ? 1 : 2;
        for (const QString& child : below)
            rows += rowsOf(sums, child);
        return rows;
    }
    // The closing bookings in the year file: "tags|date|journal|movements" in tag order.
    QStringList closingBookings() const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        // The inner join with Movements makes COUNT give the movements of each entry, and it drops
        // entries that have no movements. The LEFT JOIN keeps entries without a journal, which
        // then have an empty name. Rows are ordered by the Tags text.
        auto rows = db.prepare(QStringLiteral(
            "SELECT e.Tags, e.Date, j.Name, e.Kind, COUNT(m.ID) FROM BookEntries e JOIN Movements m ON m.EntryID = e.ID "
            "LEFT JOIN Journals j ON j.ID = e.JournalID WHERE e.Tags LIKE 'LiegAbschluss=%' GROUP BY e.ID ORDER BY e.Tags"));
        QStringList found;
        // The date serial is written as day and month without padding, followed by Kind and the
        // movement count, for example "LiegAbschluss=1911/2026|31.12|Abschluss|1|2".
        while (rows.step())
            found << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(rows.text(0), QString::number(Date(rows.real(1)).day()) + QLatin1Char('.')
                                 + QString::number(Date(rows.real(1)).month()), rows.text(2))
                         .arg(rows.int64(3))
                         .arg(rows.int64(4));
        return found;
    }
};

TEST_F(PropertyResultTest, EveryGroupOfTheCollectiveAccountClosesWithTheSumOfItsAccounts)
{
    // Mode 0 at the year's end compares the sheet with the unfiltered sums of the year file.
    answerResult(0, "31.12.2026");
    command(QStringLiteral("L_AllViewResult"));
    EXPECT_TRUE(shownBoxes().isEmpty()) << shownBoxes().join('\n').toStdString();
    const auto sheet = sheetNamed(QStringLiteral("Bilanz (S) 1900"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(text(sheet, 2, 3), QStringLiteral("Bilanz Sammelkonto: 1900 Liegenschaftsverwaltung"));
    EXPECT_EQ(text(sheet, 3, 3), QStringLiteral("Test"));
    EXPECT_EQ(text(sheet, 4, 6), QStringLiteral("Betrag"));

    const TreeSums sums(yearFile(2026), {});
    // The first four rows hold the title, the description and the column captions, so the data
    // rows run from 5 to 4 plus the rows the walk gives 1900.
    const int last = 4 + rowsOf(sums, QStringLiteral("1900"));
    EXPECT_EQ(text(sheet, last + 1, 3), QString());
    for (int r = 5; r <= last; ++r) {
        // Column 1 holds the account ID, and TreeSums maps it back to the code.
        const QString code = sums.code(value::CLng(sheet->Cells(r, 1).Value()));
        const QString kind = text(sheet, r, 2);
        const long level = value::CLng(sheet->Rows(r).OutlineLevel());
        SCOPED_TRACE(QStringLiteral("row %1 %2 %3").arg(r).arg(code, kind).toStdString());
        // Only outline levels 1 and 2 stay visible; every deeper row is hidden.
        EXPECT_EQ(value::CBool(sheet->Rows(r).Hidden()), level > 2);
        // A "beg" row shows only the account's own amount, without its sub-accounts, while every
        // other row shows the recursive total.
        if (kind == QLatin1String("beg")) {
            EXPECT_EQ(amount(sheet, r, 6), sums.own(code));
            continue;
        }
        EXPECT_EQ(amount(sheet, r, 6), sums.total(code));
        // Columns 4 and 5 split each balance into two non-negative parts whose difference is the
        // amount in column 6.
        EXPECT_EQ(amount(sheet, r, 4) - amount(sheet, r, 5), amount(sheet, r, 6));
        EXPECT_GE(amount(sheet, r, 4), Currency());
        EXPECT_GE(amount(sheet, r, 5), Currency());
    }
    EXPECT_EQ(text(sheet, 5, 2), QStringLiteral("beg"));
    EXPECT_EQ(value::CLng(sheet->Rows(5).OutlineLevel()), 2);
    EXPECT_EQ(text(sheet, last, 2), QStringLiteral("end"));
    EXPECT_EQ(value::CLng(sheet->Rows(last).OutlineLevel()), 1);
    EXPECT_NE(sums.total(QStringLiteral("1910")), Currency()); // the demo's rents make the figures
}

TEST_F(PropertyResultTest, TheModeChoosesTheAmountsOfTheAccountsWithoutSubAccounts)
{
    const Date june = Date::fromYmd(2026, 6, 30);
    const TreeSums current(yearFile(2026), {});
    SumFilter opening, atJune;
    opening.openingOnly = true;
    atJune.to = june;
    const struct {
        int mode;
        SumFilter filter;
        bool zero;
    } cases[] = {{0, SumFilter(), false}, {1, opening, false}, {2, atJune, false}, {7, SumFilter(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The June date is passed as EndDate in every case, but only mode 2's filter depends on
        // it.
        const auto view = resultView(QStringLiteral("1910"), c.mode, june);
        const auto sheet = view->Sheet();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->Name().startsWith(QStringLiteral("Bilanz (E) 1910")));
        const TreeSums sums(yearFile(2026), c.filter);
        for (int r = 5; r < 5 + view->dataRows(); ++r) {
            const QString code = sums.code(value::CLng(sheet->Cells(r, 1).Value()));
            // "beg" rows show the current own amount whatever the mode; only rows with an empty
            // kind (accounts without sub-accounts) follow the mode.
            if (text(sheet, r, 2) == QLatin1String("beg")) {
                EXPECT_EQ(amount(sheet, r, 6), current.own(code)) << code.toStdString();
            } else if (text(sheet, r, 2).isEmpty()) {
                EXPECT_EQ(amount(sheet, r, 6), c.zero ? Currency() : sums.total(code)) << code.toStdString();
            }
        }
    }
    // A start account the year does not know: no sheet, no message.
    auto unknown = std::make_shared<views::TLViewResult>();
    // 999999 is an ID that no account of the demo year has.
    unknown->AccountInfo = value::Variant(std::int32_t(999999));
    unknown->Populate();
    EXPECT_FALSE(unknown->Sheet());
    EXPECT_TRUE(shownBoxes().isEmpty());
}

TEST_F(PropertyResultTest, ThePopupActsOnTheRightClickedRow)
{
    const auto view = resultView(QStringLiteral("1920"), 0);
    const auto sheet = view->Sheet();
    const TreeSums sums(yearFile(2026), {});
    int tenant = 0, income = 0;
    for (int r = 5; r < 5 + view->dataRows(); ++r) {
        const QString code = sums.code(value::CLng(sheet->Cells(r, 1).Value()));
        // The loop keeps the last row whose code matches; both rows must be found for the checks
        // below.
        tenant = code == QLatin1String("19210201") ? r : tenant;
        income = code == QLatin1String("192190") ? r : income;
    }
    ASSERT_TRUE(tenant && income);
    // Reads the enabled flag of the first item of the most recently shown popup.
    const auto enabled = [&] { return popup()->shown().last().value(0).enabled; };

    rightClick(sheet, 2);
    EXPECT_FALSE(enabled()) << "a title row holds no account";
    doubleClick(sheet, income);
    // The report count is taken after the double-click, so a sheet opened by the double-click is
    // not counted against the right-click.
    const int before = core::goReports->ReportSheetsCount();
    // Choosing "Account" on the tenant row must open exactly one new report sheet, and that
    // sheet's name carries the tenant's code.
    rightClick(sheet, tenant, QStringLiteral("Account"));
    EXPECT_TRUE(enabled());
    ASSERT_EQ(core::goReports->ReportSheetsCount(), before + 1);
    EXPECT_TRUE(core::goReports->ReportSheet(before + 1)->Name().contains(QStringLiteral("19210201")))
        << core::goReports->ReportSheet(before + 1)->Name().toStdString();
}

TEST_F(PropertyResultTest, ARefreshAfterAWalkStoppedByEscWritesTheWholeTreeAgain)
{
    const auto view = resultView(QStringLiteral("1910"), 0);
    const long rows = view->dataRows();
    // More than ten rows leave the walk room to be stopped before it ends.
    ASSERT_GT(rows, 10);
    platform::LatchedKeyState keys;
    platform::setKeyState(&keys);
    // Clears any Esc latched before the test, so only the press on the next line stops the
    // refresh.
    foundation::ResetEscape();
    keys.pressEscape();
    // Answers Yes to the cancel question that the Esc press raises.
    boxes.enqueue(ui::Answer::Yes);
    view->Refresh();
    // The stopped refresh writes no rows and also clears the rows of the earlier walk.
    EXPECT_EQ(view->dataRows(), 0);
    EXPECT_EQ(text(view->Sheet(), 5, 3), QString());
    // The latch is cleared again so that the second refresh runs to the end.
    foundation::ResetEscape();
    view->Refresh();
    platform::setKeyState(nullptr);
    EXPECT_EQ(view->dataRows(), rows);
    // The "end" row closes the data at row 4 plus the row count, and nothing follows it.
    EXPECT_EQ(text(view->Sheet(), 4 + int(rows), 2), QStringLiteral("end"));
    EXPECT_EQ(text(view->Sheet(), 5 + int(rows), 3), QString());
}

TEST_F(PropertyResultTest, ADeepChainKeepsToTheOutlineAndIndentTheSheetTakes)
{
    {
        // Seventeen accounts, each below the one before, under the owner 1910.
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadWrite);
        QString parent = QStringLiteral("1910");
        for (int depth = 0; depth < 17; ++depth) {
            // Each code adds one more zero to "1918" (1918, 19180, 191800, …), and each new
            // account is inserted under the one before it.
            const QString code = QStringLiteral("1918") + QString(depth, QLatin1Char('0'));
            // INSERT … SELECT takes the new account's ParentID from the row whose code is the
            // previous one; IsSum is -1 for the first sixteen accounts and 0 for the deepest,
            // which is the only leaf.
            db.exec(QStringLiteral("INSERT INTO Accounts (Code, Name, ParentID, Class, IsSum) SELECT '%1', 'Tiefe %2', "
                                   "ID, 1, %3 FROM Accounts WHERE Code = '%4'")
                        .arg(code)
                        .arg(depth)
                        .arg(depth < 16 ? -1 : 0)
                        .arg(parent));
            parent = code;
        }
    }
    // Reopens the year file so the engine sees the accounts inserted directly with SQL.
    engine()->open(yearFile(2026));
    const auto view = resultView(QStringLiteral("1910"), 0);
    const auto sheet = view->Sheet();
    ASSERT_TRUE(sheet);
    long deepest = 0, indent = 0;
    for (int r = 5; r < 5 + view->dataRows(); ++r) {
        deepest = std::max(deepest, long(value::CLng(sheet->Rows(r).OutlineLevel())));
        if (text(sheet, r, 3).endsWith(QStringLiteral("Tiefe 16")))
            indent = value::CLng(sheet->Cells(r, 3).IndentLevel());
    }
    // Excel's outline takes at most eight levels, and its indent at most fifteen, so the deeper
    // rows are held at these limits.
    EXPECT_EQ(deepest, 8);
    EXPECT_EQ(indent, 15);
    EXPECT_EQ(text(sheet, 4 + int(view->dataRows()), 2), QStringLiteral("end"));
}

// An Esc key that fails on its read after the given number of reads: a walk that breaks off midway.
class FailingKeyState : public platform::KeyState {
public:
    explicit FailingKeyState(int reads)
        : m_reads(reads)
    {
    }
    bool escapePressedSinceLastRead() override
    {
        // The count is checked before it is decremented, so with 8 the first eight reads return
        // false and the ninth throws.
        if (m_reads-- <= 0)
            throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Tastatur"));
        return false;
    }
    int takeKeyPress() override { return 0; }

private:
    int m_reads;
};

TEST_F(PropertyResultTest, ARefreshAfterAFailedWalkLeavesNoCellOfIt)
{
    auto view = std::make_shared<views::TLViewResult>();
    view->AccountInfo = value::Variant(std::int32_t(TreeSums(yearFile(2026), {}).id(QStringLiteral("1910"))));
    // The walk breaks off on the ninth Esc check, after part of the tree has been written.
    FailingKeyState keys(8);
    platform::setKeyState(&keys);
    // The error from the key state reaches the caller of Populate, and the sheet keeps the rows
    // written before it.
    EXPECT_THROW(view->Populate(), value::Error);
    platform::setKeyState(nullptr);
    ASSERT_TRUE(view->Sheet());
    const long written = view->dataRows();
    EXPECT_GT(written, 0);
    // The refresh runs with the normal key state again and must replace the partial rows with the
    // full tree.
    view->Refresh();

    const auto fresh = resultView(QStringLiteral("1910"), 0);
    ASSERT_GT(fresh->dataRows(), written);
    ASSERT_EQ(view->dataRows(), fresh->dataRows());
    // The loop also covers the row after the last data row, so any leftover cell below either
    // sheet would show up as a difference.
    for (int r = 5; r <= 5 + int(fresh->dataRows()); ++r)
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(text(view->Sheet(), r, c), text(fresh->Sheet(), r, c)) << r << "," << c;
}

TEST_F(PropertyResultTest, TheOwnerStatementsStopAfterTheOneInProgressWhenEscIsConfirmed)
{
    suiteUi.answer(QStringLiteral("PropertySelection"), {{"Accounts", "1910,1920"}});
    command(QStringLiteral("L_OwnerViewStatement"));
    // The first run, without Esc, makes one statement sheet for each of the two selected owners.
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 2) << shownBoxes().join('\n').toStdString();

    platform::LatchedKeyState keys;
    platform::setKeyState(&keys);
    // Pressed while the command runs: the command pumps events once before it starts (an Esc from
    // before the command does not count), the press comes with the next pump.
    pump.post([&] { pump.post([&] { keys.pressEscape(); }); });
    boxes.enqueue(ui::Answer::Yes);
    suiteUi.answer(QStringLiteral("PropertySelection"), {{"Accounts", "1910,1920"}});
    command(QStringLiteral("L_OwnerViewStatement"));
    platform::setKeyState(nullptr);
    // Only one more sheet appears: the statement in progress is finished, and the second owner's
    // statement is not made.
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 3);
    EXPECT_EQ(shownBoxes(), QStringList {QStringLiteral("ESC gedrückt|Abbrechen?")});
}

TEST_F(PropertyResultTest, TheClosingBookingsMoveEachResultOnceIntoTheClosingJournal)
{
    const TreeSums before(yearFile(2026), {});
    const auto total = [&](const TreeSums& sums, const char* code) { return sums.total(QString::fromLatin1(code)); };

    // Confirms the question that the closing command asks before it books.
    boxes.enqueue(ui::Answer::Yes);
    command(QStringLiteral("L_ImmoTransferResult"));
    // Each property gets one entry of Kind 1 with two movements, dated 31.12 in the Abschluss
    // journal.
    const QStringList properties {"LiegAbschluss=1911/2026|31.12|Abschluss|1|2",
        "LiegAbschluss=1912/2026|31.12|Abschluss|1|2", "LiegAbschluss=1921/2026|31.12|Abschluss|1|2"};
    EXPECT_EQ(closingBookings(), properties);
    const TreeSums closed(yearFile(2026), {});
    for (const auto& [income, result, property] :
        {std::tuple {"191190", "191199", "1911"}, {"191290", "191299", "1912"}, {"192190", "192199", "1921"}}) {
        SCOPED_TRACE(property);
        EXPECT_NE(total(before, income), Currency());
        // The income account is emptied and its former total moves to the result account, which
        // leaves the property's total unchanged.
        EXPECT_EQ(total(closed, income), Currency());
        EXPECT_EQ(total(closed, result), total(before, income));
        EXPECT_EQ(total(closed, property), total(before, property));
        const auto journal = sheetNamed(QStringLiteral("Abschluss(L) ") + QString::fromLatin1(property));
        ASSERT_TRUE(journal);
        EXPECT_TRUE(holds(journal, QString::fromLatin1(result)));
        EXPECT_TRUE(holds(journal, QStringLiteral("Abschlussbuchungen Liegenschaft: ") + QString::fromLatin1(property)));
    }
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 3);

    // A second run books nothing more and shows the same journals; a declined one neither books nor shows.
    boxes.enqueue(ui::Answer::Yes);
    command(QStringLiteral("L_ImmoTransferResult"));
    EXPECT_EQ(closingBookings(), properties);
    // The repeat run books nothing more but still opens the three journals again, giving six
    // sheets.
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 6);
    boxes.enqueue(ui::Answer::No);
    command(QStringLiteral("L_OwnerTransferResult"));
    EXPECT_EQ(closingBookings(), properties);
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 6);

    // The owners take the results of their properties on their current accounts.
    boxes.enqueue(ui::Answer::Yes);
    command(QStringLiteral("L_OwnerTransferResult"));
    // The owner 1910 has two properties and so three movements; 1920 has one property and two
    // movements.
    const QStringList all = QStringList {"LiegAbschluss=1910/2026|31.12|Abschluss|1|3",
                                "LiegAbschluss=1920/2026|31.12|Abschluss|1|2"}
        + properties;
    // closingBookings orders by Tags, so the expected list is sorted the same way.
    QStringList sorted = all;
    sorted.sort();
    EXPECT_EQ(closingBookings(), sorted);
    const TreeSums owners(yearFile(2026), {});
    // Owner 1910's account 1919 receives the income of both its properties, and owner 1920's
    // account 1929 receives that of its single property.
    EXPECT_EQ(total(owners, "1919"), total(before, "191190") + total(before, "191290"));
    EXPECT_EQ(total(owners, "1929"), total(before, "192190"));
    EXPECT_EQ(total(owners, "191199"), Currency());
    EXPECT_TRUE(sheetNamed(QStringLiteral("Abschluss(E) 1910")));
    // Four runs asked to book: two property runs and two owner runs, one of them declined.
    EXPECT_EQ(shownBoxes().filter(QStringLiteral(" buchen?")).size(), 4);
    // Each run that was answered Yes tells what it booked.
    EXPECT_EQ(shownBoxes().filter(QStringLiteral(" gebucht.")),
        QStringList({"Liegenschaften abschliessen|3 Abschlussbuchungen der Liegenschaften per 31.12.2026 gebucht.",
            "Liegenschaften abschliessen|2 Abschlussbuchungen der Eigentümer per 31.12.2026 gebucht."}));
    // The repeated property run reports that there was nothing to book.
    EXPECT_EQ(shownBoxes().filter(QStringLiteral("zu buchen.")),
        QStringList({"Liegenschaften abschliessen|Es gab keine Abschlussbuchungen der Liegenschaften zu buchen."}));
    // Every queued answer was used by a box.
    EXPECT_EQ(boxes.unanswered(), 0);
}

} // namespace
