// The property sheets around their rows, which the dumps do not show: the caption row framed, the
// amounts' captions right-aligned over cells that keep their own alignment, the key columns'
// captions unframed; the column widths of these sheets without a template; the data sheet's titles.

#include "core/Globals.h"
#include "suite/modules/ReportingModule.h"
#include "support/AddinFixture.h"
#include "value/Conversions.h"
#include "xl/Application.h"
#include "xl/Border.h"
#include "xl/Borders.h"
#include "xl/Font.h"
#include "xl/Range.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <map>

using namespace addintest;

namespace {

// Checks the borders, alignment, captions and column widths that the property commands give their
// sheets. Each test queues answers for the selection and settings prompts through suiteUi, runs a
// command, then finds the new worksheet by name in the active workbook and reads single cells and
// columns from it. Every test runs against the same database, which SetUp opens once the base
// fixture is ready.
class TLFramesTest : public AddinFixture {
protected:
    void SetUp() override
    {
        AddinFixture::SetUp();
        // Opens the first of the demo modules copied into the fixture's folder; the tenants,
        // accounts and dates in the cases depend on its data.
        core::goReportingModule->DatabaseOpen(testsupport::copyDemoModules(demoFiles(), folder.path())[0]);
    }
    std::shared_ptr<xl::Worksheet> sheetNamed(const QString& name) const
    {
        return app->ActiveWorkbook()->Worksheets().Item(name);
    }
};

// A cell counts as framed only when both its top and bottom edges are continuous lines; the left
// and right edges are not checked.
bool framed(const xl::Range& cell)
{
    return cell.Borders().Item(xl::xlEdgeTop).LineStyle() == value::Variant(xl::xlContinuous)
        && cell.Borders().Item(xl::xlEdgeBottom).LineStyle() == value::Variant(xl::xlContinuous);
}

// Converts the width to a double so it can be compared directly with the whole-number widths given
// in the cases.
double width(const std::shared_ptr<xl::Worksheet>& sheet, int column)
{
    return value::CDbl(sheet->Columns(column).ColumnWidth());
}

} // namespace

TEST_F(TLFramesTest, CaptionRowsAndWidthsOfTheRosterAndTheArrearsList)
{
    // Per sheet: its caption row from column A on ("" none, "=" a caption written unframed, a leading
    // ">" right-aligned), the widths from column C on.
    struct Case {
        const char* command;
        const char* accounts; // the tenants chosen, none for "Alle"
        QVariantMap settings;
        const char* sheet;
        QStringList captions;
        // A width of 0 skips that column, so a case checks only the columns it gives a positive
        // width for.
        QList<double> widths;
    };
    const QList<Case> cases {
        {"L_AllViewTenant", nullptr, {{"DueDate", "31.05.2026"}, {"Mode", 0}}, "Spiegel (A)",
            {"=ItemID", "=LiegenCode", "Objekt", "Konto", ">Bruttozins", ">Nettozins", ">Nebenkosten", ">Eintritt",
                ">Austritt"},
            {14, 40, 14, 14, 14, 10, 10}},
        {"L_AllViewTenant", nullptr, {{"DueDate", "31.05.2026"}, {"Mode", 1}}, "Objekte (A)",
            {"=ItemID", "=LiegenCode", "Objekt", "Konto", "", "", "", ">Eintritt", ">Austritt"},
            {14, 40, 0, 0, 0, 10, 10}},
        {"L_AllViewBalance", "19110101,19110201,19210101",
            {{"DueDate", "30.09.2026"}, {"CashDate", "30.09.2026"}, {"Mode", 0}, {"Tolerance", 0}}, "Ausstand (M)",
            {"=ItemID", "=LiegenCode", "Objekt", "Konto", ">Bruttozins", ">Geschuldet", ">Guthaben", ">Differenz",
                ">Diff. Bruttozins"},
            {14, 40, 14, 14, 14, 14, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        if (c.accounts)
            suiteUi.answer(QStringLiteral("PropertySelection"), {{"Accounts", QString::fromLatin1(c.accounts)}});
        suiteUi.answer(QStringLiteral("PropertySettings"), c.settings);
        command(QString::fromLatin1(c.command));
        // If the command shows any message box, this case stops here and prints the texts of the
        // boxes.
        ASSERT_TRUE(shownBoxes().isEmpty()) << shownBoxes().join('\n').toStdString();
        const auto sheet = sheetNamed(QString::fromLatin1(c.sheet));
        for (int column = 1; column <= c.captions.size(); ++column) {
            SCOPED_TRACE(column);
            QString caption = c.captions[column - 1];
            // The caption row is row 4, and columns are 1-based, so column A takes the caption at
            // index 0.
            const xl::Range cell = sheet->Cells(4, column);
            const bool plain = caption.startsWith('=');
            const bool right = caption.startsWith('>');
            // After the marker is stripped, "=ItemID" expects "ItemID" unframed with general
            // alignment, while ">Bruttozins" expects a framed, right-aligned cell.
            if (plain || right)
                caption.remove(0, 1);
            EXPECT_EQ(cell.Value(), caption.isEmpty() ? value::Variant() : value::Variant(caption));
            // Only non-empty captions without '=' are framed, so the empty captions in columns E
            // to G of "Objekte (A)" expect empty, unframed cells.
            EXPECT_EQ(framed(cell), !caption.isEmpty() && !plain);
            EXPECT_EQ(cell.HorizontalAlignment(), value::Variant(right ? xl::xlRight : xl::xlGeneral));
        }
        // widths[0] belongs to column C, so {14, 40, 0, 0, 0, 10, 10} checks C=14, D=40, H=10 and
        // I=10, and skips E to G.
        for (int column = 3; column < 3 + c.widths.size(); ++column) {
            if (c.widths[column - 3] > 0) {
                EXPECT_EQ(width(sheet, column), c.widths[column - 3]) << column;
            }
        }
        // The amounts keep their own alignment under their right-aligned captions.
        for (int row = 5; row < 40; ++row) {
            // Only numeric cells in column E, rows 5 to 39, are checked; text or empty cells there
            // are ignored.
            if (value::IsNumeric(sheet->Cells(row, 5).Value())) {
                EXPECT_EQ(sheet->Cells(row, 5).HorizontalAlignment(), value::Variant(xl::xlGeneral)) << row;
            }
        }
    }
}

TEST_F(TLFramesTest, TheTenantDataSheetAboveItsSections)
{
    suiteUi.answer(QStringLiteral("PropertySelection"), {{"Accounts", "19110201"}});
    suiteUi.answer(QStringLiteral("PropertySettings"), {{"DueDate", "30.09.2026"}, {"Description", "Stand"}});
    command(QStringLiteral("L_TenantViewDetails"));
    const auto sheet = sheetNamed(QStringLiteral("Daten (M) 19110201"));
    EXPECT_EQ(sheet->Cells(1, 1).Value(), value::Variant(QStringLiteral("ItemID")));
    EXPECT_EQ(sheet->Cells(1, 2).Value(), value::Variant(QStringLiteral("LiegenCode")));
    EXPECT_TRUE(value::CBool(sheet->Cells(2, 3).Font().Bold()));
    EXPECT_FALSE(value::CBool(sheet->Cells(3, 3).Font().Bold()));
    // Checks the nine columns C to K: each must be 13 wide, and its row-3 cell must have a
    // continuous bottom edge.
    for (int column = 3; column <= 11; ++column) {
        EXPECT_EQ(width(sheet, column), 13) << column;
        EXPECT_EQ(
            sheet->Cells(3, column).Borders().Item(xl::xlEdgeBottom).LineStyle(), value::Variant(xl::xlContinuous))
            << column;
    }
}
