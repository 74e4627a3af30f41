// The journal sheet writer of TFViewJournal: rows, booking groups and their shading (see
// TFViewJournal.h).

#include "views/finance/TFViewJournal.h"

#include "core/Globals.h"
#include "core/Required.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ReportSheet.h"
#include "foundation/TextFunctions.h"
#include "foundation/Wait.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Font.h"
#include "xl/Interior.h"
#include "xl/Worksheet.h"

namespace views {

namespace {

constexpr int ShadeColor = 204 + 255 * 256 + 204 * 65536; // RGB(204, 255, 204)

enum Column { BookingId = 3, MovementId, Date, Document, Account, CounterAccount, Text, Debit, Credit, Label, File };

// The state of the booking groups while rows are written.
struct Groups {
    bool shade = true; // shade the previous booking when the next one starts
    long firstRow = 0; // first row of the current booking
    qint64 previousId = 0;
};

// An account code as text the spreadsheet keeps as it is ("0010" stays "0010"); Null stays empty.
value::Variant accountCodeText(const value::Variant& code)
{
    return code.hasValue() ? value::Variant(QLatin1Char('\'') + value::CStr(code)) : value::Variant();
}

} // namespace

void TFViewJournal::WriteJournalRows()
{
    const bool several = severalDatabases();
    const QStringList entries = several ? value::CStr(Databases).split(QLatin1Char(';')) : QStringList();
    captureDatabaseName();
    if (!Sheet()) {
        setSheet(foundation::ReportSheetNew(msSheetName, QStringLiteral("TFJournal"), QStringLiteral("$1:$3")));
        if (!Sheet())
            return;
    }
    const auto sheet = Sheet();
    foundation::ClientTitleWrite(sheet->Range(QStringLiteral("E1")));
    foundation::TitleRowWrite(sheet->Range(QStringLiteral("E2")), msTitle);
    mlRows = 0;
    if (several)
        sheet->Columns(QStringLiteral("L:M")).setHidden(true);

    Groups groups;
    const auto writeRows = [&](jet::Database& database, const QString& label) {
        const auto result = database.OpenRecordset(msSQL, jet::dbOpenSnapshot, jet::dbForwardOnly);
        auto& fields = result->Fields();
        auto& bookingId = fields.Item("BookEntries.ID");
        auto& movementId = fields.Item("Movements.ID");
        auto& date = fields.Item("Date");
        auto& document = fields.Item("DocumentID");
        auto& code = fields.Item("Code");
        auto& counterCode = fields.Item("BalancingCode");
        auto& text = fields.Item("Text");
        auto& counterAccount = fields.Item("BalancingAccountID");
        auto& amount = fields.Item("Amount");
        while (!result->Eof()) {
            ++mlRows;
            const long row = mlRows + 3;
            const auto cell = [&](int column) { return sheet->Cells(int(row), column); };
            const value::Variant id = bookingId.Value();
            cell(BookingId).setValue(id);
            cell(MovementId).setValue(movementId.Value());
            const qint64 booking = value::CLng(id);
            if (booking != groups.previousId) {
                if (groups.shade)
                    ShadeEntryRows(groups.firstRow, row - 1);
                groups.firstRow = row;
                foundation::CellWrite(cell(Date), date.Value(), foundation::CellFormatDate(std::nullopt), xl::xlLeft);
                cell(Document).setValue(foundation::FieldText(document.Value()));
                groups.previousId = booking;
                groups.shade = !groups.shade;
            }
            cell(Account).setValue(accountCodeText(code.Value()));
            cell(CounterAccount).setValue(accountCodeText(counterCode.Value()));
            cell(Text).setValue(foundation::NameOrDiverse(text.Value(), counterAccount.Value()));
            const value::Currency movement = value::CCur(amount.Value());
            if (movement >= value::Currency())
                cell(Debit).setValue(movement);
            else
                cell(Credit).setValue(-movement);
            if (several) {
                cell(Label).setValue(label);
                cell(File).setValue(database.Name());
            }
            result->MoveNext();
        }
        if (groups.shade)
            ShadeEntryRows(groups.firstRow, mlRows + 3);
        result->Close();
    };

    if (!several) {
        writeRows(core::Required(core::Required(core::goFinanceEngine).Database()), QString());
    }
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(','));
        if (parts.size() < 2)
            throw value::Error(
                value::err::SubscriptOutOfRange, QStringLiteral("Datenbankliste ohne Bezeichnung: ") + entry);
        const QString file = parts[0].trimmed();
        const QString label = parts[1].trimmed();
        const auto database = foundation::DatabaseOpenBeside(file);
        if (!database)
            throw value::Error(
                value::err::ObjectVariableNotSet, QStringLiteral("Die Datenbank kann nicht geöffnet werden: ") + file);
        mlRows += 2;
        const auto header = sheet->Cells(int(mlRows + 3), Date);
        header.setValue(foundation::PathBaseName(file) + QStringLiteral(" (") + label + QLatin1Char(')'));
        header.Font().setBold(true);
        ++mlRows;
        groups.shade = false;
        groups.previousId = 0;
        writeRows(*database, label);
        database->Close();
    }

    sheet->Range(QStringLiteral("E1")).Select();
    Sheet_Activate();
}

void TFViewJournal::ShadeEntryRows(long firstRow, long lastRow)
{
    if (firstRow == 0)
        return;
    const auto range = Sheet()->Range(QStringLiteral("A%1:K%2").arg(firstRow).arg(lastRow));
    range.Interior().setColor(ShadeColor);
    range.Interior().setPattern(xl::xlSolid);
}

void TFViewJournal::DeleteRows()
{
    const auto sheet = Sheet();
    sheet->Rows(QStringLiteral("4:%1").arg(mlRows + 4)).Delete(xl::xlShiftUp);
    foundation::Wait();
    sheet->Range(QStringLiteral("E1")).Select();
}

} // namespace views
