/*
 * Writes a numbered list of Finance accounts, one row per key of a ";"-joined list, onto a newly
 * made portrait sheet that is never refreshed. Populate wraps PopulateForward with the screen
 * switched off. PopulateForward makes the sheet and writes each layout step from Frame separately,
 * so that one failing step leaves the others, then calls WriteAccountRows. A key that cannot be
 * resolved gets its error text in place of a name. A failure of the rows as a whole is reported
 * through the frame's failure settings, and the sheet stays.
 */
#include "views/finance/TFViewAccountAnalyze.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/TextFunctions.h"
#include "platform/EventPump.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Error.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "xl/Font.h"
#include "xl/PageSetup.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

// Number is column A and Label is column B.
enum Column { Number = 1, Label };

} // namespace

core::ReportFrame TFViewAccountAnalyze::Frame() const
{
    // Rows 1 to 6 repeat on every printed page. The failure settings are what PopulateForward
    // passes on when writing the rows fails.
    return {.printTitleRows = QStringLiteral("$1:$6"),
        .orientation = xl::xlPortrait,
        .titles = {core::FrameTitle::client(QStringLiteral("A1")),
            core::FrameTitle::line(QStringLiteral("A2"), QStringLiteral("Klientenkonten: ") + sheetName())},
        // The list from row 7; the captions framed in row 5, row 6 empty between.
        .firstRow = 7,
        .captionRow = 5,
        .captionLine = {.firstColumn = Number, .lastColumn = Label, .line = core::RowLine::Framed},
        .columns = {{.column = Number,
                        .name = QStringLiteral("position in the list"),
                        .caption = QStringLiteral("Nr"),
                        .width = 10,
                        .columnStyle = {.horizontalAlignment = xl::xlCenter, .verticalAlignment = xl::xlCenter}},
            {.column = Label,
                .name = QStringLiteral("DisplayName"),
                .caption = QStringLiteral("Konto"),
                .width = 70,
                .columnStyle = {.wrapText = true}}},
        .failure = {.restoreScreen = false}};
}

QString TFViewAccountAnalyze::sheetName() const
{
    return SheetName.isEmpty() ? QStringLiteral("Inaktive Klienten") : SheetName;
}

void TFViewAccountAnalyze::Populate()
{
    foundation::ScreenOff();
    PopulateForward();
    Sheet_Activate();
    foundation::ScreenOn();
}

void TFViewAccountAnalyze::PopulateForward()
{
    const core::ReportFrame frame = Frame();
    std::shared_ptr<xl::Worksheet> sheet;
    // A sheet that could not be made leaves nothing to write, but the event pump still runs before
    // returning.
    value::ErrorsIgnored([&] { sheet = foundation::ReportSheetNew(sheetName(), QString(), frame.printTitleRows); });
    if (!sheet) {
        platform::eventPump().processEvents();
        return;
    }
    setSheet(sheet);
    // Each step of the layout on its own: one that fails leaves the others. The columns' widths and
    // formats follow the texts above the list, so that column A's alignment reaches its cells there;
    // A1:A3 then take the general horizontal alignment again.
    for (const core::FrameTitle& title : frame.titles)
        value::ErrorsIgnored([&] { core::WriteFrameTitles(*sheet, {.titles = {title}}); });
    value::ErrorsIgnored([&] {
        sheet->Range(QStringLiteral("A3")).setValue(Text);
        sheet->Range(QStringLiteral("A3")).Font().setItalic(true);
    });
    value::ErrorsIgnored([&] { core::WriteFrameCaptions(*sheet, frame); });
    value::ErrorsIgnored([&] { core::WriteFrameLayout(*sheet, frame); });
    value::ErrorsIgnored([&] { sheet->Range(QStringLiteral("A1:A3")).setHorizontalAlignment(xl::xlGeneral); });

    // Both paths end with A1 selected. An error stops the rows where it arose and is reported with
    // its description.
    try {
        WriteAccountRows(sheet);
        platform::eventPump().processEvents();
        sheet->Range(QStringLiteral("A1")).Select();
    } catch (const value::Error& e) {
        core::TellWriterFailed(frame.failure, e.description());
        platform::eventPump().processEvents();
        sheet->Range(QStringLiteral("A1")).Select();
    }
}

void TFViewAccountAnalyze::WriteAccountRows(const std::shared_ptr<xl::Worksheet>& sheet)
{
    const auto accounts = value::Required(core::goFinanceEngine).Accounts();
    // The frame's captions were written with the layout, each step on its own.
    core::ReportRows rows(sheet, Frame().firstRow, mlRows);
    // An empty key keeps its number but gets no row.
    const QStringList entries = AccountsList.isEmpty() ? QStringList() : AccountsList.split(QLatin1Char(';'));
    for (int i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        if (entry.isEmpty())
            continue;
        // When the rows stop, the ESC row is written instead of the end line.
        if (!rows.NextRow()) {
            rows.WriteEscRow(Label);
            return;
        }
        rows.Set(Number, i + 1);
        QString label;
        try {
            const auto account = accounts->Item(foundation::StrUnquote(entry.trimmed()));
            // An account that is not found is treated as an error, so its row shows the key
            // followed by " Err: " and the description.
            if (!account)
                throw value::Error(value::err::ObjectVariableNotSet);
            label = account->DisplayName();
        } catch (const value::Error& e) {
            label = entry + QStringLiteral(" Err: ") + e.description();
        }
        rows.SetQuoted(Label, label);
    }
    // One empty row is left, then the end line follows.
    rows.SkipRows(1);
    rows.NextRow();
    rows.Set(Label, QStringLiteral("*** Ende der Liste ***"));
    rows.Flush();
}

} // namespace views
