/*
 * Exercises MarkRowsSheet on a worksheet of an xl application: reading and writing item IDs,
 * painting rows, reversing marks, collecting selected and marked rows, hiding rows by filter,
 * searching text and sorting. The fixture fills ten bookings with IDs 100 to 109 and debits of 10
 * to 100, plus an opening row and a total row that must stay in place. It installs the clock, the
 * event pump and the global application, and removes them again in the destructor. markedIDs turns
 * the marked rows into booking IDs so that the expectations read as IDs.
 */
#include "core/Globals.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "selection/MarkRowsSheet.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"
#include "xl/Application.h"
#include "xl/Interior.h"
#include "xl/Range.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <gtest/gtest.h>

using namespace selection;

namespace {

// A statement sheet of ten bookings: sheet rows 5 to 14, the booking ID in C, the document number
// in F, the text in G, debit in L and credit in M; row 4 the opening balance, row 15 the total.
struct StatementSheet : ::testing::Test {
    platform::FakeClock clock;
    platform::QueuedEventPump pump;
    std::shared_ptr<xl::Application> app = xl::Application::create();
    std::shared_ptr<xl::Workbook> book = app->Workbooks().Add();
    std::shared_ptr<xl::Worksheet> sheet = book->ActiveSheet();
    // Built with the layout that puts the entries in rows 5 to 14 and the IDs in column C.
    MarkRowsSheet rows {sheet, MarkRowsLayout {3, 4, 10, false}};

    StatementSheet()
    {
        platform::setClock(&clock);
        platform::setEventPump(&pump);
        core::goXLApp = app;
        const char* texts[] = {"Miete März", "Lohn", "Miete April", "Porto", "miete Mai", "Bank", "Zins", "Miete Juni",
            "Spesen", "Lohn Mai"};
        // The document numbers are out of order so that sorting must be numeric: a text order
        // would put 10 and 100 before 2.
        const int documents[] = {9, 100, 10, 1, 2, 3, 4, 5, 6, 7};
        for (int i = 0; i < 10; ++i) {
            const int row = 5 + i;
            sheet->Cells(row, 3).setValue(value::Variant(100 + i));
            sheet->Cells(row, 6).setValue(value::Variant(documents[i]));
            sheet->Cells(row, 7).setValue(value::Variant(QString::fromUtf8(texts[i])));
            // Only the debit in column L is filled, so credit stays empty.
            sheet->Cells(row, 12).setValue(value::Variant(double(10 * (i + 1))));
        }
        sheet->Cells(4, 7).setValue(value::Variant(QStringLiteral("Eingangssaldo")));
        sheet->Cells(15, 7).setValue(value::Variant(QStringLiteral("Total")));
    }
    ~StatementSheet() override
    {
        core::goXLApp.reset();
        platform::setEventPump(nullptr);
        platform::setClock(nullptr);
    }

    QList<std::int32_t> markedIDs() const
    {
        QList<std::int32_t> ids;
        for (const std::int32_t row : rows.MarkedRowsCollect())
            ids << rows.ItemID(row);
        return ids;
    }
    void select(const QString& address) { sheet->Range(address).Select(); }
};

}  // namespace

TEST_F(StatementSheet, ItemIDsOfEntryRowsOnly)
{
    // Rows outside the entries give -1, while an empty or non-numeric ID cell gives 0.
    EXPECT_EQ(rows.ItemID(4), -1);
    EXPECT_EQ(rows.ItemID(15), -1);
    EXPECT_EQ(rows.ItemID(5), 100);
    sheet->Cells(6, 3).setValue(value::Variant());
    EXPECT_EQ(rows.ItemID(6), 0);
    // A cell that holds no number is no item rather than an error.
    sheet->Cells(7, 3).setValue(value::Variant(QStringLiteral("abc")));
    EXPECT_EQ(rows.ItemID(7), 0);
    // Writing an ID to a row outside the entries is ignored.
    rows.setItemID(15, 55);
    EXPECT_TRUE(sheet->Cells(15, 3).Value().isEmpty());
    rows.setItemID(14, 55);
    EXPECT_EQ(rows.ItemID(14), 55);
    // Row 0 means the row of the active cell: E9 is entry 5, ID 104.
    select("E9");
    EXPECT_EQ(rows.ItemID(0), 104);
}

TEST_F(StatementSheet, PaintingAndReversing)
{
    const std::int32_t standard = rows.InteriorColorStandard();
    // PaintEntry takes the entry number, so entry 1 is sheet row 5; the marked colour reaches
    // column R, while column S keeps no pattern.
    rows.PaintEntry(1, InteriorColorMarked);
    EXPECT_EQ(value::CLng(sheet->Cells(5, 18).Interior().Color()), InteriorColorMarked);
    EXPECT_EQ(value::CLng(sheet->Cells(5, 19).Interior().Pattern()), xl::xlPatternNone);
    // Colour 0 restores the standard colour and clears the pattern.
    rows.PaintEntry(1, 0);
    EXPECT_EQ(rows.InteriorColor(1), standard);
    EXPECT_EQ(value::CLng(sheet->Cells(5, 1).Interior().Pattern()), xl::xlPatternNone);

    rows.PaintEntry(2, InteriorColorMarked);
    rows.PaintEntry(3, InteriorColorDeleted);
    // Reversal marks the unmarked rows, unmarks the marked ones and skips deleted rows, so ID 102
    // stays deleted and unmarked while ID 100 becomes marked.
    rows.MarkReverse();
    EXPECT_EQ(rows.InteriorColor(2), standard);
    EXPECT_EQ(rows.InteriorColor(3), InteriorColorDeleted);
    EXPECT_EQ(markedIDs(), (QList<std::int32_t> {100, 103, 104, 105, 106, 107, 108, 109}));
}

TEST_F(StatementSheet, SelectionMarksAndFilters)
{
    // A selection reaching into columns A to N picks its entry rows; columns O to R alone pick
    // none, and the whole column C picks all ten.
    select("A7:C9");
    EXPECT_EQ(rows.SelectedRowsCollect(), (QList<std::int32_t> {7, 8, 9}));
    select("O7:R9");
    EXPECT_TRUE(rows.SelectedRowsCollect().isEmpty());
    select("C:C");
    EXPECT_EQ(rows.SelectedRowsCollect().size(), 10);

    select("A5:N6");
    rows.MarkSelection(true);
    EXPECT_EQ(markedIDs(), (QList<std::int32_t> {100, 101}));
    // Row 3 lies outside the entries and is never hidden, so its height serves as the visible
    // height.
    const double height = value::CDbl(sheet->Rows(3).RowHeight());
    // Filters hide rows by setting their height to 0 and show them by restoring the normal height.
    rows.Filter(MarkFilter::OnlyUnmarked);
    EXPECT_EQ(value::CDbl(sheet->Rows(5).RowHeight()), 0.0);
    EXPECT_EQ(value::CDbl(sheet->Rows(7).RowHeight()), height);
    rows.Filter(MarkFilter::OnlyMarked);
    EXPECT_EQ(value::CDbl(sheet->Rows(5).RowHeight()), height);
    EXPECT_EQ(value::CDbl(sheet->Rows(7).RowHeight()), 0.0);
    rows.Filter(MarkFilter::All);
    for (int row = 5; row <= 14; ++row)
        EXPECT_EQ(value::CDbl(sheet->Rows(row).RowHeight()), height);
    rows.MarkAll(false);
    EXPECT_TRUE(rows.MarkedRowsCollect().isEmpty());
}

TEST_F(StatementSheet, TextSearch)
{
    MarkSearchAnswers a;
    // The default search ignores case, so "miete Mai" is found with the other Miete rows.
    a.SearchText = QStringLiteral("*miete*");
    MarkSearchResult result = rows.Search(a);
    EXPECT_EQ(markedIDs(), (QList<std::int32_t> {100, 102, 104, 107}));
    EXPECT_TRUE(result.text.endsWith("4 Buchungen Markierung gesetzt!"));

    // [UND] only clears: "Mai" keeps the one marked row of May.
    a.SearchText = QStringLiteral("*Mai*");
    a.CondAND = true;
    result = rows.Search(a);
    EXPECT_EQ(markedIDs(), (QList<std::int32_t> {104}));
    EXPECT_TRUE(result.text.endsWith("3 Buchungen Markierung gesetzt!"));

    MarkSearchAnswers none;
    none.SearchText = QStringLiteral("*Dividende*");
    // A search without a match says so and leaves the existing marks untouched; screen updating is
    // back on afterwards.
    result = rows.Search(none);
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.text.endsWith("Keine Übereinstimmungen gefunden!"));
    EXPECT_EQ(markedIDs(), (QList<std::int32_t> {104}));
    EXPECT_TRUE(app->ScreenUpdating());
}

TEST_F(StatementSheet, TheScreenComesBackAfterAFailingRow)
{
    // A text in the amount column of row 8 makes the amount sort fail partway, with error code 13.
    sheet->Cells(8, 12).setValue(value::Variant(QStringLiteral("kein Betrag")));
    EXPECT_EQ(value::errorOf([&] { rows.Sort(QStringLiteral("Betrag,1")); }), 13);
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_TRUE(app->Interactive());
}

TEST_F(StatementSheet, SortByDocumentNumberAndAmount)
{
    // Beleg-ID ascending sorts the document numbers numerically within the entry rows only; the
    // sort columns AJ and AP are emptied again afterwards.
    rows.Sort(QStringLiteral("Beleg-ID,1"));
    QList<int> documents;
    for (int row = 5; row <= 14; ++row)
        documents << value::CLng(sheet->Cells(row, 6).Value());
    EXPECT_EQ(documents, (QList<int> {1, 2, 3, 4, 5, 6, 7, 9, 10, 100}));
    for (int row = 5; row <= 14; ++row) {
        EXPECT_EQ(value::CStr(sheet->Cells(row, 36).Value()), "");
        EXPECT_EQ(value::CStr(sheet->Cells(row, 42).Value()), "");
    }
    EXPECT_EQ(value::CStr(sheet->Cells(4, 7).Value()), "Eingangssaldo");
    EXPECT_EQ(value::CStr(sheet->Cells(15, 7).Value()), "Total");

    // Direction 2 sorts descending, so the largest debit, 100, moves to the first entry row.
    rows.Sort(QStringLiteral("Betrag,2"));
    EXPECT_EQ(value::CDbl(sheet->Cells(5, 12).Value()), 100.0);
    EXPECT_EQ(value::CDbl(sheet->Cells(14, 12).Value()), 10.0);
}
