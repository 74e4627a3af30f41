// The sheet writer of TOViewer: the title block, the header and the rows of each report type (see
// TOViewer.h).

#include "views/payments/TOViewer.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ReportSheet.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/modules/RemitexModule.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/payments/modRemitex.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

// The same first data row as in TOViewer.cpp.
constexpr long FirstRow = 6;
constexpr int ShadeColor = 204 + 255 * 256 + 204 * 65536; // RGB(204, 255, 204)
const QString EndOfList = QStringLiteral("*** Ende der Liste ***");
const QString DateFormat = QStringLiteral("DD.MM.YY");
const QString AmountFormat = QStringLiteral("#,##0.00");

// Text fields: Null gives an empty cell.
value::Variant textOf(const value::Variant& v)
{
    // An empty string also leaves the cell empty, not holding an empty text.
    if (!v.hasValue())
        return value::Variant();
    const QString text = value::CStr(v);
    return text.isEmpty() ? value::Variant() : value::Variant(text);
}

// Dates and amounts: a Null one leaves its cell empty (the rest of the record is listed).
value::Variant dateOf(const value::Variant& v)
{
    return v.hasValue() ? value::Variant(value::CDate(v)) : value::Variant();
}

value::Variant amountOf(const value::Variant& v)
{
    return v.hasValue() ? value::Variant(value::CCur(v)) : value::Variant();
}

} // namespace

core::ReportFrame TOViewer::Frame() const
{
    // The fifth argument becomes columnStyle and the sixth style, the reverse of their order among
    // FrameColumn's fields.
    const auto column = [](int number, const char* name, const char* caption, double width, core::ColumnStyle look = {},
                            core::ColumnStyle style = {}) {
        return core::FrameColumn {.column = number,
            .name = QString::fromLatin1(name),
            .caption = QString::fromUtf8(caption),
            .style = style,
            .width = width,
            .columnStyle = look};
    };
    const core::ColumnStyle left {.horizontalAlignment = xl::xlLeft};
    const core::ColumnStyle right {.horizontalAlignment = xl::xlRight};
    const core::ColumnStyle wrap {.wrapText = true};
    const core::ColumnStyle leftWrap {.horizontalAlignment = xl::xlLeft, .wrapText = true};
    const core::ColumnStyle amount {.numberFormat = AmountFormat};
    const core::ColumnStyle date {.numberFormat = DateFormat};
    // Only the booking runs print portrait; every other type, unknown ones included, prints
    // landscape. Column A is the hidden key column that ItemOfRow reads.
    core::ReportFrame frame {.printTitleRows = QStringLiteral("$1:$5"),
        .orientation = ReportType == 6 ? xl::xlPortrait : xl::xlLandscape,
        .titles = {core::FrameTitle::client(QStringLiteral("B1")),
            core::FrameTitle::line(QStringLiteral("B2"), ViewerTitle(ReportType))},
        .firstRow = FirstRow,
        .columns = {{.column = 1, .name = QStringLiteral("ID"), .caption = QStringLiteral("ID"), .hidden = true}},
        .keyColumn = 1,
        .failure = {.restoreScreen = false}};
    switch (ReportType) {
    case 1:
    case 2:
        // Senders and receivers share columns 2 to 4; receivers add their default booking text in
        // column 5.
        frame.columns.insert(frame.columns.end(),
            {column(2, "Key", "Schlüssel", 40), column(3, "AccountCode", "Konto", 10, left),
                column(4, "AccountName", "Name", 35, wrap)});
        if (ReportType == 2)
            frame.columns.push_back(column(5, "BookingText", "Standard-Buchungstext", 35, wrap));
        break;
    case 3:
        // Names with a slash hold two values of a record: the sender's on its first row, the
        // receiver's on its second.
        frame.columns.insert(frame.columns.end(),
            {column(2, "Status", "Status", 10), column(3, "SenderKey/ReceiverKey", "Sender / Empfänger", 37, wrap),
                column(4, "BookDate", "Datum", 8, leftWrap, date), column(5, "Amount", "Betrag", 10, right, amount),
                column(6, "SenderAccount/ReceiverAccount", "Konto", 10, left),
                column(7, "BookingText/ReceiverAccName", "Buchungstext / Konto-Name", 50, wrap),
                column(8, "ReceiverName", "Name laut Datei", 30, wrap)});
        break;
    case 4:
    case 5:
        frame.columns.insert(frame.columns.end(),
            {column(2, "Booked", "Gebucht", 8), column(3, "BookDate", "Datum", 8, left),
                column(4, "SenderAccount", "Sender", 8, leftWrap), column(5, "ReceiverAccount", "Empfänger", 8, left),
                column(6, "Amount", "Betrag", 10, right, amount), column(7, "BookingText", "Buchungstext", 70, wrap)});
        break;
    case 6:
        // Columns 2 and 3 get the same BookedDate value, once with the date format and once with
        // hh:mm:ss for its time.
        frame.columns.insert(frame.columns.end(),
            {column(2, "BookedDate", "Datum", 12, left, date),
                column(3, "BookedDate", "Zeit", 12, left, {.numberFormat = QStringLiteral("hh:mm:ss")}),
                column(4, "Tag", "Bezeichnung", 50, wrap)});
        break;
    default: break;
    }
    // The caption row framed from A to the last column; report types 2 and 3 (texts of several lines)
    // align their columns at the top.
    frame.captionLine = {.firstColumn = 1, .lastColumn = frame.columns.back().column, .line = core::RowLine::Framed};
    if (ReportType == 2 || ReportType == 3)
        for (core::FrameColumn& c : frame.columns)
            if (c.column >= 2)
                c.columnStyle.verticalAlignment = xl::xlTop;
    return frame;
}

void TOViewer::PopulateForward()
{
    // A refresh writes the records only: rows 1 to 5 stay as they stand.
    const core::FrameWrite write = frameWriteFor(core::FrameWrite::RowsOnly);
    if (!Sheet()) {
        std::shared_ptr<xl::Worksheet> sheet;
        // Errors while creating the sheet are swallowed; without a sheet, events are processed and
        // nothing is written, leaving Sheet() empty for the launcher's check.
        value::ErrorsIgnored(
            [&] { sheet = foundation::ReportSheetNew(ViewerTitle(ReportType), QString(), Frame().printTitleRows); });
        if (!sheet) {
            platform::eventPump().processEvents();
            return;
        }
        setSheet(sheet);
        // Only a newly created sheet gets the header; later calls go straight to the records.
        WriteHeader();
    }
    WriteRecords(write);
}

void TOViewer::WriteHeader()
{
    // The frame's titles, the import journal's blocks, then the frame's layout (its column formats
    // reach the blocks' cells); the captions and their frame follow with the rows.
    const auto sheet = Sheet();
    const auto range = [&sheet](const QString& address) { return sheet->Range(address); };
    const core::ReportFrame frame = Frame();

    // Each header step is trapped on its own, so one failing cell or format does not stop the rest
    // of the title block.
    value::ErrorsIgnored([&] { core::WriteFrameTitles(*sheet, frame); });
    // Written for every type; the import journal writes B3 again after merging B3:G3.
    value::ErrorsIgnored([&] { range(QStringLiteral("B3")).setValue(Description); });
    if (ReportType == 3) {
        // Row 3 repeats Description, row 4 carries the status legend.
        const QStringList blockTexts {Description, QStringLiteral("Legende Status: ") + Glossary};
        for (int i = 0; i < 2; ++i) {
            const int row = 3 + i;
            const xl::Range block = range(QStringLiteral("B%1:G%1").arg(row));
            value::ErrorsIgnored([&] { block.Merge(); });
            value::ErrorsIgnored([&] { block.setHorizontalAlignment(xl::xlLeft); });
            value::ErrorsIgnored([&] { block.setVerticalAlignment(xl::xlTop); });
            value::ErrorsIgnored([&] { block.setShrinkToFit(true); });
            value::ErrorsIgnored([&] { block.setWrapText(true); });
            value::ErrorsIgnored([&] {
                const xl::Range whole = sheet->Rows(row);
                // Doubling the row's current height gives the merged block room for a second
                // wrapped line.
                whole.setRowHeight(value::CDbl(whole.RowHeight()) * 2);
            });
            value::ErrorsIgnored([&] { range(QStringLiteral("B%1").arg(row)).setValue(blockTexts[i]); });
        }
    }
    value::ErrorsIgnored([&] { core::WriteFrameLayout(*sheet, frame); });
}

void TOViewer::WriteRecords(core::FrameWrite write)
{
    const auto sheet = Sheet();
    QString failure;
    bool failed = false;
    {
        // Reset before writing, so a failure or an early stop leaves it false unless the end row
        // was written; ItemOfRow relies on it.
        mbEndWritten = false;
        // The inner block ends the lifetime of rows before the failure message and the final event
        // pass.
        core::ReportRows rows(sheet, Frame(), mlRows, write);
        try {
            if (ReportType == 3)
                rows.ShadeAlternateGroups(1, 8, ShadeColor);
            auto& database = value::Required(value::Required(core::goRemitexModule).Database());
            const auto result = database.OpenRecordset(Query());
            const auto field
                = [&result](const char* name) { return result->Fields(QString::fromLatin1(name)).Value(); };
            for (; !result->Eof(); result->MoveNext()) {
                // A false NextRow ends the listing early; the remaining records are not read.
                if (!rows.NextRow())
                    break;
                const value::Variant id = field("ID");
                // Every row of a record gets the ID in column A, which ItemOfRow and
                // RecordFirstRow read back.
                rows.Set(1, id);
                switch (ReportType) {
                case 1:
                case 2:
                    rows.Set(2, textOf(field("Key")));
                    rows.Set(3, textOf(field("AccountCode")));
                    rows.Set(4, textOf(field("AccountName")));
                    if (ReportType == 2)
                        rows.Set(5, textOf(field("BookingText")));
                    break;
                case 3:
                    rows.StartGroup();
                    rows.Set(2, textOf(field("Status")));
                    rows.Set(3, textOf(field("SenderKey")));
                    rows.Set(4, dateOf(field("BookDate")));
                    rows.Set(5, amountOf(field("Amount")));
                    rows.Set(6, textOf(field("SenderAccount")));
                    rows.Set(7, textOf(field("BookingText")));
                    // Without a second row the record keeps only its sender half.
                    if (!rows.NextRow())
                        break;
                    rows.Set(1, id);
                    rows.Set(3, textOf(field("ReceiverKey")));
                    rows.Set(6, textOf(field("ReceiverAccount")));
                    rows.Set(7, textOf(field("ReceiverAccName")));
                    rows.Set(8, textOf(field("ReceiverName")));
                    break;
                case 4:
                case 5: {
                    const value::Variant booked = field("Booked");
                    // A Null Booked counts as not booked, so it shows "Nein".
                    rows.Set(
                        2, booked.hasValue() && value::CBool(booked) ? QStringLiteral("Ja") : QStringLiteral("Nein"));
                    const value::Variant date = dateOf(field("BookDate"));
                    // These types write the date as text from CStr; their column 3 carries no
                    // number format.
                    rows.Set(3, date.hasValue() ? value::Variant(value::CStr(date)) : value::Variant());
                    rows.Set(4, textOf(field("SenderAccount")));
                    rows.Set(5, textOf(field("ReceiverAccount")));
                    rows.Set(6, amountOf(field("Amount")));
                    rows.Set(7, textOf(field("BookingText")));
                    break;
                }
                case 6: {
                    const value::Variant booked = dateOf(field("BookedDate"));
                    rows.Set(2, booked);
                    rows.Set(3, booked);
                    rows.Set(4, textOf(field("Tag")));
                    break;
                }
                default: break;
                }
            }
            result->Close();
            // The end row is added only when the listing was not stopped and one more row is free;
            // mbEndWritten then makes ItemOfRow leave it out.
            if (!rows.Stopped() && rows.NextRow()) {
                rows.Set(2, EndOfList);
                mbEndWritten = true;
            }
            rows.Flush();
        } catch (...) {
            // The description is read first in the handler, before the trapped Flush runs.
            failure = value::CaughtErrorDescription();
            failed = true;
            // Flushing here keeps the rows written before the error on the sheet and counted; the
            // flush's own errors are ignored.
            value::ErrorsIgnored([&rows] { rows.Flush(); });
        }
    }
    if (failed)
        core::TellWriterFailed(Frame().failure, failure);
    // Events are processed and B6 selected after success and failure alike, so the sheet ends at
    // its first data row.
    platform::eventPump().processEvents();
    value::ErrorsIgnored([&sheet] { sheet->Range(QStringLiteral("B6")).Select(); });
}

} // namespace views
