/*
 * Maps report types to their tables and query, and ties sheet rows back to records. The hidden ID
 * in column A gives each row's record, the first row carrying that ID locates the record's cells,
 * and the double-click and popup handlers turn the active record into an editor call, rewriting
 * the rows when the editor reports a stored change. Populate and Refresh both go through
 * PopulateForward, wrapped by the base class's populateWith and refreshWith.
 */
#include "views/payments/TOViewer.h"

#include "core/Globals.h"
#include "suite/modules/RemitexModule.h"
#include "suite/remitex/ImportJournal.h"
#include "suite/remitex/PayData.h"
#include "suite/remitex/ReceiverList.h"
#include "suite/remitex/SenderList.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "views/payments/modRemitex.h"
#include "xl/CellAddress.h"
#include "xl/Worksheet.h"

#include <algorithm>

namespace views {

namespace {

// The same first data row as the writer's; ItemOfRow and DeleteRows count from here.
constexpr long FirstRow = 6;

const QString Edit = QStringLiteral("Edit");
const QString EditSender = QStringLiteral("EditSender");
const QString EditReceiver = QStringLiteral("EditReceiver");
const QString EditPayData = QStringLiteral("EditPayData");
const QString BookShow = QStringLiteral("BookShow");
constexpr int ItemIcon = 6608;

suite::RemitexModule& module()
{
    return value::Required(core::goRemitexModule);
}

} // namespace

QString TOViewer::TableOf(long reportType)
{
    switch (reportType) {
    case 1: return QStringLiteral("Sender");
    case 2: return QStringLiteral("Receiver");
    case 3: return QStringLiteral("ImportData");
    case 4:
    case 5: return QStringLiteral("PayData");
    case 6: return QStringLiteral("BookedData");
    default: return QString();
    }
}

QString TOViewer::Query() const
{
    // Filter is wrapped in parentheses so an OR inside it stays one condition: type 1, Filter
    // "a=1" and no Order give "SELECT * From Sender WHERE(a=1);".
    QString sql = QStringLiteral("SELECT * From ") + TableOf(ReportType);
    if (!Filter.isEmpty())
        sql += QStringLiteral(" WHERE(") + Filter + QLatin1Char(')');
    if (!Order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + Order;
    return sql + QLatin1Char(';');
}

void TOViewer::Populate()
{
    populateWith([this] {
        PopulateForward();
        Sheet_Activate();
    });
}

void TOViewer::Refresh()
{
    refreshWith([this] { PopulateForward(); });
}

void TOViewer::DeleteRows()
{
    deleteDataRows(FirstRow, FirstRow + mlRows, QStringLiteral("B6"));
}

long TOViewer::ItemOfRow(long row) const
{
    // The upper bound drops the end-of-list row when it was counted, so its column A never reads
    // as a record: with 4 counted rows including that row, rows 6 to 8 are data. max turns a
    // negative key into 0.
    return std::max(keyOfRow(row, FirstRow, FirstRow + mlRows - 1 - (mbEndWritten ? 1 : 0)), 0L);
}

long TOViewer::RecordFirstRow(long row) const
{
    const long id = ItemOfRow(row);
    // Walks up while the row above carries the same ID, e.g. from an import-journal record's
    // second row back to its first; a row without a record comes back unchanged.
    while (id > 0 && ItemOfRow(row - 1) == id)
        --row;
    return row;
}

QString TOViewer::RecordCellText(int column, int rowInRecord) const
{
    const auto sheet = Sheet();
    // Without a sheet the row is 0, above the data rows.
    const long row = sheet ? sheet->activeRow() : 0;
    if (ItemOfRow(row) <= 0)
        return QString();
    // rowInRecord counts from 1: 2 reads the row below the record's first, as the receiver key in
    // column 3 of an import-journal record.
    const value::Variant v = sheet->Cells(int(RecordFirstRow(row) + rowInRecord - 1), column).Value();
    return value::TextOf(v);
}

bool TOViewer::RunEditor(const QString& key)
{
    long id = activeItem();
    if (id <= 0)
        return false;
    // Edit and the PayData editor look the record up by ID; the sender and receiver editors take
    // the key text from the sheet: column 2 on their own lists, column 3 of the import journal,
    // where the receiver's key sits on the record's second row.
    if (key == Edit)
        return module().ImportJournal()->EditRecord(id);
    if (key == EditSender)
        return module().Senders()->Edit(RecordCellText(ReportType == 1 ? 2 : 3, 1));
    if (key == EditReceiver)
        return module().Receivers()->Edit(
            ReportType == 2 ? RecordCellText(2, 1) : RecordCellText(3, 2), QString(), QString());
    return module().PayData()->Edit(id);
}

void TOViewer::Sheet_BeforeDoubleClick(const xl::Range&, bool& Cancel)
{
    Cancel = true;
    switch (ReportType) {
    case 1:
    case 2:
    case 3:
    case 4: {
        // Indexed by ReportType - 1, so types 1 to 4 map to EditSender, EditReceiver, Edit and
        // EditPayData in that order.
        static const QString Editors[] = {EditSender, EditReceiver, Edit, EditPayData};
        if (RunEditor(Editors[ReportType - 1]))
            Refresh();
        return;
    }
    case 6:
        // Column 4 of the run's first row holds its Tag.
        if (activeItem() > 0)
            ShowBookedJournal(RecordCellText(4, 1));
        return;
    // Report type 5 and unknown types leave the double-click to the sheet.
    default: Cancel = false; return;
    }
}

QList<core::PopupRow> TOViewer::PopupRows(long row)
{
    // item disables every editor row on a row without a record; RunEditor checks the active item
    // again when run.
    const bool item = ItemOfRow(row) > 0;
    const auto editor = [this, item](const QString& caption, const QString& key) {
        return core::PopupRow {caption, key, ItemIcon, item, [this, key] {
                                   if (RunEditor(key))
                                       Refresh();
                               }};
    };
    switch (ReportType) {
    case 1: return {editor(QStringLiteral("Bearbeiten"), EditSender)};
    case 2: return {editor(QStringLiteral("Bearbeiten"), EditReceiver)};
    case 3:
        // The row with caption "-" and no key separates the record's editor from its account
        // editors.
        return {editor(QStringLiteral("Bearbeiten"), Edit), {QStringLiteral("-"), QString()},
            editor(QStringLiteral("Zahlkonto"), EditSender), editor(QStringLiteral("Empfängerkonto"), EditReceiver)};
    case 4: return {editor(QStringLiteral("Bearbeiten"), EditPayData)};
    case 6:
        return {{QStringLiteral("Buchungsjournal"), BookShow, ItemIcon, item, [this] {
                     if (activeItem() > 0)
                         ShowBookedJournal(RecordCellText(4, 1));
                 }}};
    default: return {};
    }
}

} // namespace views
