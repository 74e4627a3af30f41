/*
 * Lists either the billing module's merge fields or the time-and-fee export fields, chosen by
 * ExportFields. Frame picks the title and the captions to match. PopulateForward always creates a
 * new sheet, writes the rows after one blank row, and marks the end of the list. Populate replaces
 * the base's: it brackets the work with the screen switched off and on rather than going through
 * populateWith.
 */
#include "views/billing/TBViewFields.h"

#include "core/ReportRows.h"
#include "foundation/ScreenState.h"
#include "platform/EventPump.h"
#include "suite/billing/MergeFieldList.h"
#include "suite/modules/BillingModule.h"
#include "suite/modules/ExportFieldList.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

// The captions in row 4; a blank row follows them.
constexpr long FirstRow = 5;

} // namespace

core::ReportFrame TBViewFields::Frame() const
{
    return {.printTitleRows = QStringLiteral("$1:$5"),
        .orientation = xl::xlLandscape,
        .titles = {core::FrameTitle::client(QStringLiteral("A1")),
            core::FrameTitle::line(QStringLiteral("A2"),
                ExportFields ? QStringLiteral("Exportierte Felder")
                             : QStringLiteral("Rechnungsläufe: Exportierte Felder für Serienbriefe"))},
        .firstRow = FirstRow,
        .captionLine = {Number, Description, core::RowLine::Framed},
        .columns = {{.column = Number,
                        .name = QStringLiteral("Number"),
                        .caption = QStringLiteral("Nr"),
                        .style = {.horizontalAlignment = xl::xlCenter},
                        .width = 6,
                        .captionAlignment = xl::xlCenter},
            {.column = Field,
                .name = QStringLiteral("FieldName"),
                .caption = ExportFields ? QStringLiteral("feldname") : QStringLiteral("Seriendruckfeld"),
                .width = 16},
            {.column = DBaseName,
                .name = QStringLiteral("DBaseName"),
                .caption = ExportFields ? QString() : QStringLiteral("(dBase3)"),
                .width = 16},
            {.column = Origin,
                .name = QStringLiteral("FieldOrigin"),
                .caption = QStringLiteral("Herkunft"),
                .width = 24},
            {.column = Description,
                .name = QStringLiteral("FieldDescription"),
                .caption = QStringLiteral("Beschreibung"),
                .width = 56}},
        .failure = WriterFailure()};
}

void TBViewFields::Populate()
{
    foundation::ScreenOff();
    PopulateForward();
    Sheet_Activate();
    foundation::ScreenOn();
}

void TBViewFields::PopulateForward()
{
    const core::ReportFrame frame = Frame();
    // A new sheet is created on every populate, even when the view already has one.
    setSheet(core::FrameSheetNew(Topic(), frame));
    const auto sheet = Sheet();
    if (!sheet)
        return;
    try {
        const long written = writeRows();
        // The end marker goes in the Field column at firstRow + written + 1. For example, 10
        // fields put it in row 16.
        sheet->Cells(int(frame.firstRow + written + 1), Field).setValue(QStringLiteral("*** Ende der Liste ***"));
    } catch (...) {
        core::TellWriterFailed(frame.failure);
    }
    platform::eventPump().processEvents();
    sheet->Range(QStringLiteral("A1")).Select();
}

long TBViewFields::writeRows()
{
    long written = 0;
    // The counter passed here is the one returned as the number of rows written.
    core::ReportRows out(Sheet(), Frame(), written);
    out.SkipRows(1);
    // The merge list is fetched only for merge fields. It is null otherwise and is not used on
    // that path.
    const auto merge = ExportFields ? nullptr : Billing().MergeFields();
    const int m = ExportFields ? suite::ExportFieldList::Count() : merge->Count();
    for (int i = 1; i <= m && out.NextRow(); ++i) {
        out.Set(Number, i);
        if (ExportFields) {
            // Origin and description around the first ": "; a text without one is all origin.
            const QStringList parts = suite::ExportFieldList::Info(i).split(QStringLiteral(": "));
            out.SetEntry(Field, suite::ExportFieldList::Name(i));
            out.SetEntry(Origin, parts.value(0));
            if (parts.size() > 1)
                out.SetEntry(Description, parts.value(1));
        } else {
            // The merge list is indexed from 1 through a Variant, matching the loop's range 1 to
            // m.
            const value::Variant index(i);
            out.SetEntry(Field, merge->FieldName(index));
            // Shows the text of the cell one column to the left in upper case.
            out.SetFormulaR1C1(DBaseName, QStringLiteral("=Upper(RC[-1])"));
            out.SetEntry(Origin, merge->FieldOrigin(index));
            out.SetEntry(Description, merge->FieldDescription(index));
        }
    }
    // Flushing sends the last rows to the sheet before the caller places the end marker below
    // them.
    out.Flush();
    return written;
}

} // namespace views
