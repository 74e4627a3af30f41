/*
 * Lists the ESR settings sets of table BesrSet, one sheet row per set, in ID order. Frame fixes
 * the columns and caption rows. PopulateForward opens every set, frames the sheet on the first
 * fill, and has writeRows write the rows and count them in written. It then adds a total row that
 * serves only as the closing line. When the billing module reports duplicate system IDs, a bold
 * warning goes below it. mlRows is set from written so that DeleteRows later clears exactly the
 * rows written. Popup and double-click actions go to the billing module's ESR settings editor.
 */
#include "views/billing/TBViewSets.h"

#include "core/ReportRows.h"
#include "foundation/TextFunctions.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/billing/EsrSettingsEditor.h"
#include "suite/billing/EsrSettingsRecord.h"
#include "suite/modules/BillingModule.h"
#include "value/Conversions.h"
#include "xl/Font.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

// The first data row, below caption row 4.
constexpr long FirstRow = 5;

// A whole number in StrNumPad to that width behind the apostrophe; "" for a value that is none.
QString padded(const value::Variant& v, int width)
{
    // A value that is not numeric, or that is a string even if it reads as a number, yields "".
    // Otherwise the number goes to StrNumPad with fill "0".
    if (!value::IsNumeric(v) || v.isString())
        return QString();
    return foundation::StrNumPad(value::CLng(v), width, QStringLiteral("0"));
}

} // namespace

core::ReportFrame TBViewSets::Frame() const
{
    // The account columns share width 9 and left alignment.
    const auto account = [](int column, const char* name, const char* caption) {
        return core::FrameColumn {.column = column,
            .name = QString::fromLatin1(name),
            .caption = QString::fromUtf8(caption),
            .width = 9,
            .columnStyle = {.horizontalAlignment = xl::xlLeft}};
    };
    // The description always reads "Alle Einträge": no filter applies to the sets.
    core::ReportFrame frame {.printTitleRows = QStringLiteral("$1:$4"),
        .orientation = xl::xlLandscape,
        .titles = Titles(Topic(), QStringLiteral("Alle Einträge")),
        .firstRow = FirstRow,
        .captionLook = core::CaptionLook::Framed,
        .columns = KeyColumns(QStringLiteral("SheetType"), QStringLiteral("ItemID")),
        .keyColumn = ItemId,
        // No totals: the list closes with the line below its last row.
        .totalRow = {.firstColumn = SheetType, .lastColumn = Archived, .lineAbove = core::RowLine::ThickDoubleBelow},
        .failure = WriterFailure()};
    frame.columns.insert(frame.columns.end(),
        {{.column = SystemId, .name = QStringLiteral("SystemID"), .caption = QStringLiteral("SysID"), .width = 6},
            account(Participant, "BesrTn", "BESRTn"), account(Index, "BesrIndex", "BESRIndex"),
            account(Bank, "AccountBank", "Bank"), account(Charges, "AccountCharges", "Gebühren"),
            account(Expenses, "AccountExpenses", "Auslagen"), account(NoClient, "AccountNoClient", "Ersatz"),
            {.column = Name,
                .name = QStringLiteral("BesrSetName"),
                .caption = QStringLiteral("Bezeichnung"),
                .width = 55,
                .columnStyle = {.horizontalAlignment = xl::xlLeft, .wrapText = true}},
            {.column = Archived,
                .name = QStringLiteral("BesrSetArchive"),
                .caption = QStringLiteral("Archiv"),
                .width = 6,
                .columnStyle = {.horizontalAlignment = xl::xlCenter}}});
    return frame;
}

void TBViewSets::DeleteRows()
{
    // This clears rows FirstRow to FirstRow + mlRows. For example, with 3 sets mlRows is 2 and
    // rows 5 to 7 are cleared. With the warning mlRows is 4 and rows 5 to 9 are cleared, the
    // warning sitting in 5 + 3 + 1 = 9.
    deleteDataRows(FirstRow, mlRows + FirstRow, QStringLiteral("C5"));
}

void TBViewSets::PopulateForward()
{
    // Every column is read, so writeRows can look fields up by name.
    const auto rows = OpenRows(QStringLiteral("SELECT * FROM ") + TableName() + QStringLiteral(" ORDER BY ID;"));
    if (!rows)
        return;
    // A refresh reuses the sheet; only a first fill frames a new one. If framing fails, the
    // recordset is closed and nothing is written.
    if (!Sheet()) {
        setSheet(core::FrameSheetNew(Topic(), Frame()));
        if (!Sheet()) {
            rows->Close();
            return;
        }
    }
    const auto sheet = Sheet();
    long written = 0;
    // The row count leaves out the last set's row (and takes in the empty and the warning row).
    const auto countRows = [&](long rows) {
        // When no set was written, mlRows keeps its earlier value.
        if (rows > 0)
            mlRows = rows - 1;
    };
    try {
        writeRows(*rows, written);
        countRows(written);
        const long n = written;
        // With no totals defined, this row only draws the closing line under the last set, in row
        // FirstRow + n.
        core::WriteFrameTotalRow(*sheet, Frame(), FirstRow + n, n);
        // The warning goes in column C, one row below the closing line.
        if (!Billing().DuplicateSystemIdText().isEmpty()) {
            const auto warning = sheet->Cells(int(FirstRow + n + 1), SystemId);
            warning.setValue(QStringLiteral("ACHTUNG: Es hat Einstellungen mit derselben SystemID!"));
            warning.Font().setBold(true);
            // mlRows grows to n + 1 so that DeleteRows reaches the warning row.
            mlRows = n + 1;
        }
        sheet->Range(QStringLiteral("C5")).Activate();
    } catch (...) {
        countRows(written);
        core::TellWriterFailed(Frame().failure);
    }
    rows->Close();
    platform::eventPump().processEvents();
    // C1 is selected after the recordset is closed; this also runs after a failure.
    sheet->Range(QStringLiteral("C1")).Select();
}

void TBViewSets::writeRows(jet::Recordset& rows, long& written)
{
    // written is handed to ReportRows as the running row count.
    core::ReportRows out(Sheet(), Frame(), written, frameWrite());
    platform::eventPump().processEvents();
    auto& fields = rows.Fields();
    const auto field = [&fields](const QString& name) { return fields.Item(QStringView(name)).Value(); };
    for (; !rows.Eof() && out.NextRow(); rows.MoveNext()) {
        out.Set(SheetType, ReportType);
        Put(out, ItemId, field(QStringLiteral("ID")));
        // The system ID, participant number and index are padded to widths 2, 6 and 7 and stored
        // quoted as text. A field with no number leaves its cell empty.
        out.SetQuoted(SystemId, padded(field(QStringLiteral("SystemID")), 2));
        out.SetQuoted(Participant, padded(field(QStringLiteral("BesrTn")), 6));
        out.SetQuoted(Index, padded(field(QStringLiteral("BesrIndex")), 7));
        Put(out, Bank, field(QStringLiteral("AccountBank")));
        Put(out, Charges, field(QStringLiteral("AccountCharges")));
        Put(out, Expenses, field(QStringLiteral("AccountExpenses")));
        Put(out, NoClient, field(QStringLiteral("AccountNoClient")));
        // The name and archive fields are looked up as the table name plus a suffix, which gives
        // BesrSetName and BesrSetArchive.
        Put(out, Name, field(TableName() + QStringLiteral("Name")));
        Put(out, Archived, field(TableName() + QStringLiteral("Archive")));
    }
    out.Flush();
}

void TBViewSets::OpenEmptyRow()
{
    long out = 0;
    // The id returned in out is not used.
    Billing().EsrSettings()->New(out);
}

void TBViewSets::OpenItem(long id)
{
    // Empty or total rows carry no positive id and open nothing.
    if (id <= 0)
        return;
    long out = 0;
    Billing().EsrSettings()->Edit(id, out);
}

QList<core::PopupRow> TBViewSets::PopupRows(long row)
{
    const bool item = ItemOfRow(row) > 0;
    // The actions capture this module reference and use it when they are chosen.
    suite::BillingModule& billing = Billing();
    return {
        {QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, item, [this] { OpenItem(activeItem()); }},
        {QStringLiteral("Neu..."), QStringLiteral("New"), 6206, true, [this] { OpenEmptyRow(); }},
        {QStringLiteral("Löschen..."), QStringLiteral("Del"), 6607, item,
            [this, &billing] {
                const long id = activeItem();
                // A set is deleted only after the user confirms; the dialog's title is "Alle "
                // plus the topic.
                if (id > 0
                    && ConfirmDelete(QStringLiteral("Wollen Sie den Eintrag %1 wirklich löschen?").arg(id),
                        QStringLiteral("Alle ") + Topic()))
                    billing.EsrSettings()->Delete(id);
            }},
        {QStringLiteral("Archivieren..."), QStringLiteral("Archive"), 6102, item,
            [this, &billing] {
                // Archiving switches the flag back and forth and saves at once, without asking.
                if (const long id = activeItem(); id > 0) {
                    const auto record = billing.EsrSettings()->Item(id);
                    record->setArchive(!record->Archive());
                    record->Save();
                }
            }},
    };
}

} // namespace views
