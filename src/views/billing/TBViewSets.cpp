#include "views/billing/TBViewSets.h"

#include "core/ReportRows.h"
#include "foundation/TextFunctions.h"
#include "foundation/XLUtils.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/billing/EsrSettingsEditor.h"
#include "suite/billing/EsrSettingsRecord.h"
#include "suite/modules/BillingModule.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "xl/Borders.h"
#include "xl/Font.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

constexpr long FirstRow = 5;

// A whole number in StrNumPad to that width behind the apostrophe; "" for a value that is none.
QString padded(const value::Variant& v, int width)
{
    if (!value::IsNumeric(v) || v.isString())
        return QString();
    return foundation::StrNumPad(value::CLng(v), width, QStringLiteral("0"));
}

} // namespace

long TBViewSets::ItemOfRow(long row) const
{
    return ItemIdOf(row, FirstRow, FirstRow + mlRows);
}

void TBViewSets::DeleteRows()
{
    deleteDataRows(FirstRow, mlRows + FirstRow, QStringLiteral("C5"));
}

void TBViewSets::PopulateForward()
{
    const auto rows = OpenRows(QStringLiteral("SELECT * FROM ") + TableName() + QStringLiteral(" ORDER BY ID;"));
    if (!rows)
        return;
    if (!Sheet()) {
        if (!MakeSheet(Topic(), QStringLiteral("$1:$4"))) {
            rows->Close();
            return;
        }
        const auto sheet = Sheet();
        foundation::ClientTitleWrite(sheet->Range(QStringLiteral("C1")));
        foundation::TitleRowWrite(sheet->Range(QStringLiteral("C2")), Topic());
        foundation::TitleRowWrite(sheet->Range(QStringLiteral("C3")), QStringLiteral("Alle Einträge"));
        sheet->Columns(QStringLiteral("C")).setColumnWidth(6);
        sheet->Columns(QStringLiteral("D:K")).setColumnWidth(9);
        sheet->Columns(QStringLiteral("D:K")).setHorizontalAlignment(xl::xlLeft);
        sheet->Columns(QStringLiteral("J")).setColumnWidth(55);
        sheet->Columns(QStringLiteral("J")).setWrapText(true);
        sheet->Columns(QStringLiteral("K")).setColumnWidth(6);
        sheet->Columns(QStringLiteral("K")).setHorizontalAlignment(xl::xlCenter);
    }
    const auto sheet = Sheet();
    long written = 0;
    // The row count leaves out the last set's row (and takes in the empty and the warning row).
    const auto countRows = [&](long rows) {
        if (rows > 0)
            mlRows = rows - 1;
    };
    try {
        const QStringList captions {QStringLiteral("SheetType"), QStringLiteral("ItemID"), QStringLiteral("SysID"),
            QStringLiteral("BESRTn"), QStringLiteral("BESRIndex"), QStringLiteral("Bank"), QStringLiteral("Gebühren"),
            QStringLiteral("Auslagen"), QStringLiteral("Ersatz"), QStringLiteral("Bezeichnung"),
            QStringLiteral("Archiv")};
        for (int c = 0; c < captions.size(); ++c)
            sheet->Cells(4, c + 1).setValue(captions[c]);
        foundation::BordersSet(sheet->Range(QStringLiteral("A4:K4")), xl::xlContinuous, true);
        platform::eventPump().processEvents();
        writeRows(*rows, written);
        countRows(written);
        const long n = written;
        auto border = sheet->Range(QStringLiteral("A%1:K%1").arg(FirstRow - 1 + n)).Borders(xl::xlEdgeBottom);
        border.setLineStyle(xl::xlDouble);
        border.setWeight(xl::xlThick);
        if (!Billing().DuplicateSystemIdText().isEmpty()) {
            const auto warning = sheet->Cells(int(FirstRow + n + 1), SystemId);
            warning.setValue(QStringLiteral("ACHTUNG: Es hat Einstellungen mit derselben SystemID!"));
            warning.Font().setBold(true);
            mlRows = n + 1;
        }
        sheet->Range(QStringLiteral("C5")).Activate();
    } catch (...) {
        countRows(written);
        TellWriterError();
    }
    rows->Close();
    platform::eventPump().processEvents();
    sheet->Range(QStringLiteral("C1")).Select();
}

void TBViewSets::writeRows(jet::Recordset& rows, long& written)
{
    core::ReportRows out(Sheet(), FirstRow, written);
    auto& fields = rows.Fields();
    const auto field = [&fields](const QString& name) { return fields.Item(QStringView(name)).Value(); };
    for (; !rows.Eof() && out.NextRow(); rows.MoveNext()) {
        out.Set(SheetType, ReportType);
        Put(out, ItemId, field(QStringLiteral("ID")));
        out.SetQuoted(SystemId, padded(field(QStringLiteral("SystemID")), 2));
        out.SetQuoted(Participant, padded(field(QStringLiteral("BesrTn")), 6));
        out.SetQuoted(Index, padded(field(QStringLiteral("BesrIndex")), 7));
        Put(out, Bank, field(QStringLiteral("AccountBank")));
        Put(out, Charges, field(QStringLiteral("AccountCharges")));
        Put(out, Expenses, field(QStringLiteral("AccountExpenses")));
        Put(out, NoClient, field(QStringLiteral("AccountNoClient")));
        Put(out, Name, field(TableName() + QStringLiteral("Name")));
        Put(out, Archived, field(TableName() + QStringLiteral("Archive")));
    }
    out.Flush();
}

void TBViewSets::OpenEmptyRow()
{
    long out = 0;
    Billing().EsrSettings()->New(out);
}

void TBViewSets::OpenItem(long id)
{
    if (id <= 0)
        return;
    long out = 0;
    Billing().EsrSettings()->Edit(id, out);
}

QList<core::PopupRow> TBViewSets::PopupRows(long row)
{
    const bool item = ItemOfRow(row) > 0;
    suite::BillingModule& billing = Billing();
    return {
        {QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, item, [this] { OpenItem(activeItem()); }},
        {QStringLiteral("Neu..."), QStringLiteral("New"), 6206, true, [this] { OpenEmptyRow(); }},
        {QStringLiteral("Löschen..."), QStringLiteral("Del"), 6607, item,
            [this, &billing] {
                const long id = activeItem();
                if (id > 0
                    && ConfirmDelete(QStringLiteral("Wollen Sie den Eintrag %1 wirklich löschen?").arg(id),
                        QStringLiteral("Alle ") + Topic()))
                    billing.EsrSettings()->Delete(id);
            }},
        {QStringLiteral("Archivieren..."), QStringLiteral("Archive"), 6102, item,
            [this, &billing] {
                if (const long id = activeItem(); id > 0) {
                    const auto record = billing.EsrSettings()->Item(id);
                    record->setArchive(!record->Archive());
                    record->Save();
                }
            }},
    };
}

} // namespace views
