#include "selection/MultiSelect.h"

#include "core/EditorWindowForm.h"
#include "core/Globals.h"
#include "core/ReportRows.h"
#include "core/StartUp.h"
#include "foundation/ReportSheet.h"
#include "foundation/Screen.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "selection/MultiSelectForm.h"
#include "suite/editors/BookingEditor.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "xl/PageSetup.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace selection {

namespace {

enum Column {
    BookingColumn = 3,
    MovementColumn,
    DateColumn,
    DocumentColumn,
    AccountColumn,
    BalancingColumn,
    TextColumn,
    DebitColumn,
    CreditColumn,
    AmountColumn,
    DiffColumn
};

constexpr long FirstDataRow = 4;

QString amountFormat(int column)
{
    switch (column) {
    case DebitColumn:
    case CreditColumn: return foundation::CellFormatPositive(std::nullopt, 2);
    case AmountColumn: return foundation::CellFormatAmountZeroDash(std::nullopt, 2);
    default: return foundation::CellFormatSigned(std::nullopt, 2);
    }
}

value::Variant negated(const value::Variant& amount)
{
    return amount.hasValue() ? value::Variant(-value::CCur(amount)) : amount;
}

} // namespace

MultiSelect::MultiSelect() = default;
MultiSelect::~MultiSelect() = default;

bool MultiSelect::Execute()
{
    MultiSelectForm dialog;
    dialog.criteria().setDatabaseFin(value::Required(core::goFinanceEngine).Database());
    dialog.criteria().Show_Fin();
    dialog.show();
    return Execute(dialog);
}

bool MultiSelect::Execute(MultiSelectForm& dialog)
{
    dialog.Choose();
    bool found = false;
    if (!dialog.DialogCanceled()) {
        if (dialog.criteria().SQLFinRecordCount() == 0) {
            ui::MsgBox(QStringLiteral("Keine solche Einträge gefunden!"), ui::style::Exclamation);
        } else {
            msSQL = dialog.criteria().SQLFin();
            msDescription = dialog.criteria().Description();
            msDatabaseName = value::Required(dialog.criteria().DatabaseFin()).Name();
            found = true;
        }
    }
    if (found)
        WriteHitRows();
    platform::eventPump().processEvents();
    return found;
}

void MultiSelect::WriteHitRows()
{
    if (!Sheet()) {
        const auto sheet = foundation::ReportSheetNew(QStringLiteral("MultiSelect"), QString(), QString());
        if (!sheet)
            return;
        // Eleven columns of bookings print readably across a landscape page.
        sheet->PageSetup().setOrientation(xl::xlLandscape);
        setSheet(sheet);
    }
    const auto sheet = Sheet();
    foundation::ScreenOff();
    const QStringList captions {QStringLiteral("BookEntries.ID"), QStringLiteral("Movements.ID"),
        QStringLiteral("Datum"), QStringLiteral("Beleg"), QStringLiteral("Konto"), QStringLiteral("Gegen"),
        QStringLiteral("Text"), QStringLiteral("Soll"), QStringLiteral("Haben"), QStringLiteral("Betrag"),
        QStringLiteral("Diff.")};
    foundation::BordersSet(sheet->Range(QStringLiteral("A3:M3")), xl::xlContinuous, true);
    for (int i = 0; i < captions.size(); ++i) {
        xl::Range cell = sheet->Cells(3, BookingColumn + i);
        cell.setValue(value::Variant(captions[i]));
        if (BookingColumn + i >= DebitColumn)
            cell.setHorizontalAlignment(xl::xlRight);
    }
    {
        const auto rs = value::Required(value::Required(core::goFinanceEngine).Database())
                            .OpenRecordset(msSQL, jet::dbOpenSnapshot, jet::dbForwardOnly);
        core::ReportRows rows(sheet, FirstDataRow, mlRows);
        rows.SetColumnStyle(DateColumn, DateColumn,
            {.numberFormat = foundation::CellFormatDate(std::nullopt), .horizontalAlignment = xl::xlLeft});
        rows.SetColumnStyle(DocumentColumn, BalancingColumn, {.horizontalAlignment = xl::xlLeft});
        for (int column = DebitColumn; column <= DiffColumn; ++column)
            rows.SetColumnStyle(column, column, {.numberFormat = amountFormat(column)});
        jet::Field& amountField = rs->Fields(QStringLiteral("Amount"));
        jet::Field& booking = rs->Fields(QStringLiteral("BookEntries.ID"));
        jet::Field& movement = rs->Fields(QStringLiteral("Movements.ID"));
        jet::Field& date = rs->Fields(QStringLiteral("Date"));
        jet::Field& document = rs->Fields(QStringLiteral("DocumentID"));
        jet::Field& code = rs->Fields(QStringLiteral("Code"));
        jet::Field& balancingCode = rs->Fields(QStringLiteral("BalancingCode"));
        jet::Field& text = rs->Fields(QStringLiteral("Text"));
        for (; !rs->Eof() && rows.NextRow(); rs->MoveNext()) {
            const value::Variant amount = amountField.Value();
            rows.Set(BookingColumn, booking.Value());
            rows.Set(MovementColumn, movement.Value());
            rows.Set(DateColumn, date.Value());
            rows.SetQuoted(DocumentColumn, foundation::FieldText(document.Value()));
            rows.SetQuoted(AccountColumn, code.Value());
            rows.SetQuoted(BalancingColumn, balancingCode.Value());
            rows.Set(TextColumn, text.Value());
            rows.Set(DebitColumn, amount);
            rows.Set(CreditColumn, negated(amount));
            rows.Set(AmountColumn, amount);
            rows.Set(DiffColumn, amount);
        }
        rows.Flush();
        rs->Close();
    }
    const long last = FirstDataRow + mlRows - 1;
    foundation::BorderBottom(sheet->Range(QStringLiteral("A%1:M%1").arg(last)));
    if (mlRows > 0) {
        const long total = last + 1;
        for (int column = DebitColumn; column <= DiffColumn; ++column) {
            xl::Range cell = sheet->Cells(int(total), column);
            cell.setNumberFormat(amountFormat(column));
            cell.setFormulaR1C1(QStringLiteral("=SUM(") + foundation::R1C1RangeSized(-1, 0, -mlRows, 1) + u')');
        }
        foundation::BorderBottomDouble(sheet->Range(QStringLiteral("A%1:M%1").arg(total)));
    }
    sheet->Range(QStringLiteral("E1")).Select();
    Sheet_Activate();
    foundation::ScreenOn();
}

void MultiSelect::Refresh()
{
    refreshWith([this] { WriteHitRows(); });
}

void MultiSelect::DeleteRows()
{
    deleteDataRows(FirstDataRow, FirstDataRow + mlRows, QStringLiteral("E4"));
}

long MultiSelect::ItemOfRow(long row) const
{
    const auto sheet = Sheet();
    if (!sheet || row < FirstDataRow || row >= FirstDataRow + mlRows)
        return 0;
    const value::Variant id = sheet->Cells(int(row), BookingColumn).Value();
    return value::IsNumeric(id) && !id.isEmpty() ? value::CLng(id) : 0;
}

void MultiSelect::OpenItem(long item)
{
    try {
        value::Required(value::Required(core::goSuiteInterface).BookingEditor()).Edit(int(item));
    } catch (const value::Error& e) {
        core::BookingDatabaseError(msDatabaseName, e.description());
    }
}

} // namespace selection
