/*
 * Runs the multi-selection of bookings and lists the hits on a sheet. Execute shows the criteria
 * dialog against the finance engine's database. When the dialog is confirmed and the query finds
 * records, Execute keeps the SQL, the description and the database name, then calls WriteHitRows.
 * WriteHitRows creates the sheet from Frame on first use and writes one row per record below the
 * caption row. It then adds the bottom border and, when there are rows, a sum row. Refresh
 * rewrites the list through refreshWith, while ItemOfRow and OpenItem map a data row to its
 * booking ID and open it in the booking editor.
 */
#include "selection/MultiSelect.h"

#include "core/EditorWindowForm.h"
#include "core/Globals.h"
#include "core/ReportRows.h"
#include "core/StartUp.h"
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
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace selection {

namespace {

// Sheet columns are numbered from 1: BookingColumn 3 is column C, so the enum runs from C to M,
// with DiffColumn at 13. The "A…:M…" border ranges rely on M being the last column.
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

// Row 3 is the caption row, as the border range A3:M3 shows, and the data rows start below it.
constexpr long FirstDataRow = 4;

// Debit and Credit get the positive format, Amount the format with a dash for zero, and any other
// column (Diff) the signed format.
QString amountFormat(int column)
{
    switch (column) {
    case DebitColumn:
    case CreditColumn: return foundation::CellFormatPositive(std::nullopt, 2);
    case AmountColumn: return foundation::CellFormatAmountZeroDash(std::nullopt, 2);
    default: return foundation::CellFormatSigned(std::nullopt, 2);
    }
}

// A value without content is passed through unchanged rather than negated.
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

// If the dialog is cancelled or its query counts no records, the stored SQL, description and
// database name keep their earlier values and nothing is written. Pending events are processed in
// every case.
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

core::ReportFrame MultiSelect::Frame() const
{
    // Each amount column gets the number format from amountFormat and a right-aligned caption.
    const auto amount = [](int column, const char* name, const char* caption) {
        return core::FrameColumn {.column = column,
            .name = QString::fromLatin1(name),
            .caption = QString::fromUtf8(caption),
            .style = {.numberFormat = amountFormat(column)},
            .captionAlignment = xl::xlRight};
    };
    const core::ColumnStyle left {.horizontalAlignment = xl::xlLeft};
    // Eleven columns of bookings print readably across a landscape page.
    return {.orientation = xl::xlLandscape,
        .firstRow = FirstDataRow,
        .columns = {{.column = BookingColumn, .name = QStringLiteral("BookEntries.ID"), .caption = QStringLiteral("BookEntries.ID")},
            {.column = MovementColumn, .name = QStringLiteral("Movements.ID"), .caption = QStringLiteral("Movements.ID")},
            {.column = DateColumn,
                .name = QStringLiteral("Date"),
                .caption = QStringLiteral("Datum"),
                .style = {.numberFormat = foundation::CellFormatDate(std::nullopt), .horizontalAlignment = xl::xlLeft}},
            {.column = DocumentColumn, .name = QStringLiteral("DocumentID"), .caption = QStringLiteral("Beleg"), .style = left},
            {.column = AccountColumn, .name = QStringLiteral("Code"), .caption = QStringLiteral("Konto"), .style = left},
            {.column = BalancingColumn, .name = QStringLiteral("BalancingCode"), .caption = QStringLiteral("Gegen"), .style = left},
            {.column = TextColumn, .name = QStringLiteral("Text"), .caption = QStringLiteral("Text")},
            amount(DebitColumn, "Debit", "Soll"), amount(CreditColumn, "Credit", "Haben"),
            amount(AmountColumn, "Amount", "Betrag"), amount(DiffColumn, "Diff", "Diff.")},
        .keyColumn = BookingColumn};
}

void MultiSelect::WriteHitRows()
{
    const core::ReportFrame frame = Frame();
    // The sheet is created only once. If creation fails, nothing is written, and ScreenOff has not
    // yet been called at that point.
    if (!Sheet()) {
        const auto sheet = core::FrameSheetNew(QStringLiteral("MultiSelect"), frame);
        if (!sheet)
            return;
        setSheet(sheet);
    }
    const auto sheet = Sheet();
    foundation::ScreenOff();
    // The caption row boxed as a whole, the hidden columns A and B included.
    foundation::BordersSet(sheet->Range(QStringLiteral("A3:M3")), xl::xlContinuous, true);
    {
        const auto rs = value::Required(value::Required(core::goFinanceEngine).Database())
                            .OpenRecordset(msSQL, jet::dbOpenSnapshot, jet::dbForwardOnly);
        core::ReportRows rows(sheet, frame, mlRows);
        jet::Field& amountField = rs->Fields(QStringLiteral("Amount"));
        jet::Field& booking = rs->Fields(QStringLiteral("BookEntries.ID"));
        jet::Field& movement = rs->Fields(QStringLiteral("Movements.ID"));
        jet::Field& date = rs->Fields(QStringLiteral("Date"));
        jet::Field& document = rs->Fields(QStringLiteral("DocumentID"));
        jet::Field& code = rs->Fields(QStringLiteral("Code"));
        jet::Field& balancingCode = rs->Fields(QStringLiteral("BalancingCode"));
        jet::Field& text = rs->Fields(QStringLiteral("Text"));
        // The loop stops at the end of the records or when NextRow refuses another row, whichever
        // comes first.
        for (; !rs->Eof() && rows.NextRow(); rs->MoveNext()) {
            const value::Variant amount = amountField.Value();
            rows.Set(BookingColumn, booking.Value());
            rows.Set(MovementColumn, movement.Value());
            rows.Set(DateColumn, date.Value());
            rows.SetQuoted(DocumentColumn, foundation::FieldText(document.Value()));
            rows.SetQuoted(AccountColumn, code.Value());
            rows.SetQuoted(BalancingColumn, balancingCode.Value());
            rows.Set(TextColumn, text.Value());
            // The same amount goes into Debit, Amount and Diff, and its negation into Credit.
            rows.Set(DebitColumn, amount);
            rows.Set(CreditColumn, negated(amount));
            rows.Set(AmountColumn, amount);
            rows.Set(DiffColumn, amount);
        }
        rows.Flush();
        rs->Close();
    }
    // Example: with mlRows 28, last is 4 + 28 − 1 = 31 and the sum row is 32, whose formulas cover
    // the 28 rows above it (J31:J4 for Debit in column J). With mlRows 0, last is 3, so the border
    // goes under the caption row and no sum row is written.
    const long last = FirstDataRow + mlRows - 1;
    foundation::BorderBottom(sheet->Range(QStringLiteral("A%1:M%1").arg(last)));
    if (mlRows > 0) {
        const long total = last + 1;
        // The sums run upwards from the row above ("=SUM(J31:J4)"), as saved lists of the entry search
        // have always had them; the frame's sum rule would write them downwards.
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
    // The range end, FirstDataRow + mlRows, is the row after the last data row, which is where the
    // sum row sits.
    deleteDataRows(FirstDataRow, FirstDataRow + mlRows, QStringLiteral("E4"));
}

long MultiSelect::ItemOfRow(long row) const
{
    const auto sheet = Sheet();
    // A missing sheet, or a row outside the data rows (the sum row included), gives 0.
    if (!sheet || row < FirstDataRow || row >= FirstDataRow + mlRows)
        return 0;
    const value::Variant id = sheet->Cells(int(row), BookingColumn).Value();
    // A booking ID cell that is empty or not numeric also gives 0.
    return value::IsNumeric(id) && !id.isEmpty() ? value::CLng(id) : 0;
}

void MultiSelect::OpenItem(long item)
{
    // A value::Error thrown while reaching or running the booking editor is reported as a database
    // error for the stored database name and is not passed on.
    try {
        value::Required(value::Required(core::goSuiteInterface).BookingEditor()).Edit(int(item));
    } catch (const value::Error& e) {
        core::BookingDatabaseError(msDatabaseName, e.description());
    }
}

} // namespace selection
