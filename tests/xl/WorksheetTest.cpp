/*
 * Tests a worksheet's behaviour in the xl model. It covers the naming rules; adding, activating
 * and deleting sheets with their Activate and Deactivate events; the cancellable click events;
 * sheets built from templates through the application's loader; addressing ranges and selections;
 * and writing a whole row at once with writeRow. Each test starts from the fixture's single
 * workbook and its active sheet, and refusals are read as error numbers through errorOf.
 */
#include "XlFixture.h"

#include "xl/PageSetup.h"
#include "xl/Sheets.h"

using namespace xl;
using namespace xltest;
using value::Variant;

using Worksheets = XlFixture;

TEST_F(Worksheets, NamesFollowTheSpreadsheetsRules)
{
    // A second sheet for the name cases to collide with.
    const auto other = book->Sheets().Add();
    other->setName(QStringLiteral("Auszug 1000"));
    struct Case {
        QString name;
        bool accepted;
    };
    const Case cases[] = {
        {QString(31, 'x'), true}, {QString(32, 'x'), false}, {QString(), false},
        {QStringLiteral("Kontoplan Aktiven"), true}, {QStringLiteral("Gebühren (1)"), true},
        {QStringLiteral("a\\b"), false}, {QStringLiteral("a/b"), false}, {QStringLiteral("a*b"), false},
        {QStringLiteral("a?b"), false}, {QStringLiteral("a:b"), false}, {QStringLiteral("a[b"), false},
        {QStringLiteral("a]b"), false}, {QStringLiteral("'ab"), false}, {QStringLiteral("ab'"), false},
        {QStringLiteral("AUSZUG 1000"), false}, // taken, whatever the case
        {QStringLiteral("tabelle1"), true}, // its own name in another case
    };
    // The cases run in order on the same sheet, so each accepted name stays until the next
    // accepted one replaces it.
    for (const Case& c : cases) {
        const int error = errorOf([&] { sheet->setName(c.name); });
        EXPECT_EQ(error, c.accepted ? 0 : value::err::ApplicationDefined) << c.name.toStdString();
        if (c.accepted) {
            EXPECT_EQ(sheet->Name(), c.name);
        }
    }
    // After a refusal the caller's next candidates are taken.
    EXPECT_EQ(errorOf([&] { sheet->setName(QStringLiteral("Auszug 1000")); }), value::err::ApplicationDefined);
    sheet->setName(QStringLiteral("Auszug 1000 (1)"));
    // Looking a sheet up by name ignores case, just as the collision check does.
    EXPECT_EQ(book->Sheets().Item(Variant("AUSZUG 1000 (1)")), sheet);
}

TEST_F(Worksheets, SheetsAreAddedBeforeTheActiveOneAndActivatedWithEvents)
{
    std::vector<QString> log;
    // Returns both subscriptions so they stay in effect while the caller keeps the vector. The
    // handlers append to log by reference and copy the label.
    auto subscribe = [&](const std::shared_ptr<Worksheet>& s, const QString& label) {
        std::vector<Subscription> subs;
        subs.push_back(s->events().Activate.subscribe([&log, label] { log.push_back(label + " on"); }));
        subs.push_back(s->events().Deactivate.subscribe([&log, label] { log.push_back(label + " off"); }));
        return subs;
    };
    const auto subs1 = subscribe(sheet, QStringLiteral("1"));
    // Add activates the new sheet, so the first sheet deactivates. The new sheet's Activate is not
    // logged because its handlers are subscribed only afterwards.
    const auto second = book->Sheets().Add();
    const auto subs2 = subscribe(second, QStringLiteral("2"));
    EXPECT_EQ(second->Name(), QStringLiteral("Tabelle2"));
    EXPECT_EQ(second->Index(), 1); // before the sheet that was active
    EXPECT_EQ(app->ActiveSheet(), second);
    EXPECT_EQ(log, (std::vector<QString> {QStringLiteral("1 off")}));

    sheet->Activate();
    sheet->Activate(); // already active: no events
    EXPECT_EQ(log, (std::vector<QString> {QStringLiteral("1 off"), QStringLiteral("2 off"), QStringLiteral("1 on")}));

    // Deleting the active sheet activates the next one; the last sheet cannot go.
    log.clear();
    // Delete reports success with true.
    EXPECT_TRUE(sheet->Delete());
    EXPECT_EQ(log, (std::vector<QString> {QStringLiteral("1 off"), QStringLiteral("2 on")}));
    EXPECT_EQ(app->ActiveSheet(), second);
    // Only one sheet is left, so deleting it is refused and the count stays at 1.
    EXPECT_EQ(errorOf([&] { second->Delete(); }), value::err::ApplicationDefined);
    EXPECT_EQ(book->Sheets().Count(), 1);
    // The deleted sheet still exists as an object, but refuses its members.
    EXPECT_FALSE(sheet->isAlive());
    EXPECT_EQ(errorOf([&] { sheet->Name(); }), value::err::ObjectRequired);
    // cell goes through the deleted sheet's Range, so it is refused the same way.
    EXPECT_EQ(errorOf([&] { cell("A1"); }), value::err::ObjectRequired);
    const auto third = book->Sheets().Add();
    // The default name does not reuse the freed Tabelle1; numbering goes on to 3.
    EXPECT_EQ(third->Name(), QStringLiteral("Tabelle3"));
}

TEST_F(Worksheets, ClickEventsReachSubscribersWhoMayCancel)
{
    QString clicked;
    // Setting cancel marks the click as handled, and raiseBeforeDoubleClick reports that as true.
    auto doubleClick = sheet->events().BeforeDoubleClick.subscribe([&](const Range& target, bool& cancel) {
        clicked = target.Address();
        cancel = true;
    });
    int rightClicks = 0;
    auto rightClick = sheet->events().BeforeRightClick.subscribe([&](const Range&, bool&) { ++rightClicks; });

    EXPECT_TRUE(sheet->raiseBeforeDoubleClick(cell("C7")));
    EXPECT_EQ(clicked, QStringLiteral("$C$7"));
    EXPECT_FALSE(sheet->raiseBeforeRightClick(cell("C7"))); // nobody cancelled: the host acts
    EXPECT_EQ(rightClicks, 1);

    // A view that ends stops receiving; one that unsubscribes while the event runs is skipped.
    doubleClick.reset();
    clicked.clear();
    // With that subscription reset, nothing cancels and clicked stays empty.
    EXPECT_FALSE(sheet->raiseBeforeDoubleClick(cell("C7")));
    EXPECT_TRUE(clicked.isEmpty());
    Subscription second;
    // first resets second during the same raise; the false result shows that second's cancel was
    // never applied.
    auto first = sheet->events().BeforeRightClick.subscribe([&](const Range&, bool&) { second.reset(); });
    second = sheet->events().BeforeRightClick.subscribe([&](const Range&, bool& cancel) { cancel = true; });
    EXPECT_FALSE(sheet->raiseBeforeRightClick(cell("A1")));

    // A subscription may outlive its workbook.
    Subscription late = sheet->events().Activate.subscribe([] {});
    book->Close();
    book.reset();
    sheet.reset();
    late.reset();
}

TEST_F(Worksheets, TemplatesComeThroughTheLoader)
{
    const QString path = QStringLiteral("/templates/TFJournal.xltx");
    // With no template loader set, adding from a template file is refused.
    EXPECT_EQ(errorOf([&] { book->Sheets().Add(nullptr, nullptr, 1, Variant(path)); }), value::err::ApplicationDefined);

    QString asked;
    // The loader receives the target workbook and the path, and returns the sheets it made: here
    // one sheet with a value and print titles.
    app->setTemplateLoader([&](const std::shared_ptr<Workbook>& into, const QString& file) {
        asked = file;
        auto loaded = Worksheet::create(into, QStringLiteral("TFJournal"));
        loaded->Range(QStringLiteral("E3")).setValue(Variant("Datum"));
        loaded->PageSetup().setPrintTitleRows(QStringLiteral("$1:$3"));
        return std::vector<std::shared_ptr<Worksheet>> {loaded};
    });
    // Both adds load the same template, so the second sheet's name collides with the first and
    // gets the suffix (2).
    const auto first = book->Sheets().Add(nullptr, nullptr, 1, Variant(path));
    const auto second = book->Sheets().Add(nullptr, nullptr, 1, Variant(path));
    EXPECT_EQ(asked, path);
    EXPECT_EQ(first->Name(), QStringLiteral("TFJournal"));
    EXPECT_EQ(second->Name(), QStringLiteral("TFJournal (2)"));
    EXPECT_EQ(second->Range(QStringLiteral("E3")).Value(), Variant("Datum"));
    EXPECT_EQ(app->ActiveSheet(), second);
    EXPECT_EQ(book->Sheets().Count(), 3);

    app->setTemplateLoader(
        [](const std::shared_ptr<Workbook>&, const QString&) -> std::vector<std::shared_ptr<Worksheet>> {
            // A loader that throws is reported as ApplicationDefined, and no sheet is added.
            throw value::Error(value::err::FileNotFound);
        });
    EXPECT_EQ(errorOf([&] { book->Sheets().Add(nullptr, nullptr, 1, Variant(path)); }), value::err::ApplicationDefined);
    EXPECT_EQ(book->Sheets().Count(), 3);
}

TEST_F(Worksheets, RangesByAddressRowsAndColumns)
{
    EXPECT_EQ(sheet->Rows(QStringLiteral("$1:$4")).Address(), QStringLiteral("$1:$4"));
    EXPECT_EQ(sheet->Columns(QStringLiteral("D:K")).Address(), QStringLiteral("$D:$K"));
    EXPECT_EQ(sheet->Cells(5, 3).EntireRow().Address(true, true, xlR1C1), QStringLiteral("R5"));
    // Corners given in either order yield the normalized rectangle.
    EXPECT_EQ(sheet->Range(cell("C3"), cell("A7")).Address(), QStringLiteral("$A$3:$C$7"));
    // Cells counts from B4: row 4 + 2 - 1 = 5 and column 2 + 3 - 1 = 4 give D5.
    EXPECT_EQ(cell("B4").Cells(2, 3).Address(false, false), QStringLiteral("D5"));
    const Range block = cell("B2:D9");
    EXPECT_EQ(block.Count(), 24);
    EXPECT_EQ(block.Rows().Count(), 8);
    EXPECT_EQ(block.Columns().Count(), 3);
    // Row 2 of the block is sheet row 3, limited to the block's columns.
    EXPECT_EQ(block.Rows(2).Address(), QStringLiteral("$B$3:$D$3"));
    for (const char* bad : {"A0", "Nirgends", "1:2:3"})
        EXPECT_EQ(errorOf([&] { sheet->Range(QString::fromLatin1(bad)); }), value::err::ApplicationDefined) << bad;
    // Rows and columns count from 1, so row 0 is refused.
    EXPECT_EQ(errorOf([&] { sheet->Cells(0, 1); }), value::err::ApplicationDefined);
    EXPECT_EQ(errorOf([&] { sheet->Rows(QStringLiteral("A")); }), value::err::ApplicationDefined);

    EXPECT_EQ(sheet->UsedRange().Address(), QStringLiteral("$A$1"));
    cell("C3").setValue(Variant(1));
    cell("E9").Font().setBold(true);
    // A format alone counts as use, so the range runs from C3 to E9.
    EXPECT_EQ(sheet->UsedRange().Address(), QStringLiteral("$C$3:$E$9"));

    // The selection's address in R1C1, areas joined by commas.
    sheet->Range(QStringLiteral("A5:R9,C12")).Select();
    EXPECT_EQ(app->Selection().Address(true, true, xlR1C1), QStringLiteral("R5C1:R9C18,R12C3"));
    // The active cell starts at the first cell of the selection.
    EXPECT_EQ(app->ActiveCell().Address(), QStringLiteral("$A$5"));
    cell("C12").Activate();
    EXPECT_EQ(app->ActiveCell().Row(), 12);
    // The count is still 5 rows by 18 columns plus C12, so activating a cell inside the selection
    // left the selection unchanged.
    EXPECT_EQ(app->Selection().Count(), 91);
    // Only the active sheet's cells can be selected.
    const auto other = book->Sheets().Add();
    // The new sheet became active, so the fixture sheet's cells cannot be selected, and the
    // application's Range resolves on the new sheet.
    EXPECT_EQ(errorOf([&] { cell("A1").Select(); }), value::err::ApplicationDefined);
    EXPECT_EQ(app->Range(QStringLiteral("B2")).sheet(), other);
}

// writeRow stores a row of constants (made by constantOf) and parsed formulas as setCellConstant,
// setCellFormula and the formats would, whether the row is new (one step) or already holds cells.
TEST_F(Worksheets, WriteRowStoresConstantsWithTheirFormats)
{
    using value::Variant;
    // Derives a bold format index from format 0. Cells written with -1 have no format of their
    // own, so column 4's cell takes column D's number format.
    const int bold = book->formats().apply(0, {xl::FormatProperty::FontBold, 1});
    sheet->Columns(QStringLiteral("D")).setNumberFormat(QStringLiteral("0.00"));
    // Constants are always made for row 2, yet they are written to rows 2 and 3 alike.
    const auto constant = [&](int column, const Variant& v, bool prefix = false) {
        return sheet->constantOf(2, column, v, prefix);
    };
    xl::Cell formula; // the first of the formulas
    formula.kind = xl::CellKind::Formula;
    // Each RowCell gives a column, a format index and a cell. Column 3 carries only the bold
    // format, and columns 6 and 7 carry an empty and a null value.
    const std::vector<xl::RowCell> cells = {
        {1, -1, constant(1, Variant(QStringLiteral("=1+1")))},
        {2, bold, constant(2, Variant(QStringLiteral("0010")), true)},
        {3, bold},
        {4, -1, constant(4, Variant(value::Currency::fromUnits(12345)))},
        {5, -1, constant(5, Variant(value::Date::fromYmd(2026, 1, 2)))},
        {6, -1, constant(6, Variant())},
        {7, -1, constant(7, Variant::null())},
        {8, bold, formula},
    };
    // Parsed for row 2, column 8, where RC[-4] is column D; written into row 3 it reads D3, as the
    // loop checks.
    const std::vector formulas {sheet->parseFormula(2, 8, QStringLiteral("=RC[-4]*2"), xl::Notation::R1C1)};
    // Gives row 3 an existing cell in column 9, outside the written columns, which writeRow must
    // keep.
    sheet->Cells(3, 9).setValue(1);
    sheet->writeRow(2, cells, formulas); // a new row
    sheet->writeRow(3, cells, formulas); // a row with a cell
    for (const int row : {2, 3}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(sheet->Cells(row, 1).Value(), Variant(QStringLiteral("=1+1")));
        // A text starting with = passed as a constant stays text, not a formula.
        EXPECT_FALSE(sheet->Cells(row, 1).HasFormula().boolValue());
        EXPECT_EQ(sheet->Cells(row, 2).Value(), Variant(QStringLiteral("0010")));
        // The prefix flag keeps the leading zeros as text and sets the apostrophe prefix.
        EXPECT_EQ(sheet->Cells(row, 2).PrefixCharacter(), "'");
        EXPECT_EQ(sheet->cellFormatIndex(row, 2), bold);
        EXPECT_EQ(sheet->cellFormatIndex(row, 3), bold);
        EXPECT_TRUE(sheet->Cells(row, 3).Value().isEmpty());
        EXPECT_EQ(sheet->Cells(row, 4).Value(), Variant(value::Currency::fromUnits(12345)));
        EXPECT_EQ(sheet->Cells(row, 4).NumberFormat(), Variant(QStringLiteral("0.00")));
        EXPECT_EQ(sheet->Cells(row, 5).Value(), Variant(value::Date::fromYmd(2026, 1, 2)));
        // Empty and null values store no cell at all.
        EXPECT_EQ(sheet->store().find(row, 6), nullptr);
        EXPECT_EQ(sheet->store().find(row, 7), nullptr);
        EXPECT_EQ(sheet->cellFormula(row, 8), QStringLiteral("=D%1*2").arg(row));
        // 2.469 is twice the 1.2345 that 12345 currency units make in column D.
        EXPECT_EQ(sheet->Cells(row, 8).Value(), Variant(2.469));
        EXPECT_EQ(sheet->cellFormatIndex(row, 8), bold);
    }
    EXPECT_EQ(sheet->Cells(3, 9).Value(), Variant(1.0));
    EXPECT_EQ(errorOf([&] { sheet->writeRow(xl::MaxRows + 1, cells, formulas); }), 1004);
    // A column past the last one fails the whole call, so even column 1 of row 4 stays empty.
    EXPECT_EQ(errorOf([&] { sheet->writeRow(4, {{1, -1, constant(1, Variant(1))}, {xl::MaxColumns + 1, -1, constant(1, Variant(1))}}); }), 1004);
    EXPECT_TRUE(sheet->Cells(4, 1).Value().isEmpty());
    // What no cell holds is refused when its constant is made.
    EXPECT_EQ(errorOf([&] { constant(1, Variant::missing()); }), value::err::TypeMismatch);
    // A text one character longer than the cell limit is refused with 1004.
    EXPECT_EQ(errorOf([&] { constant(1, Variant(QString(xl::MaxCellTextLength + 1, u'x'))); }), 1004);
}
