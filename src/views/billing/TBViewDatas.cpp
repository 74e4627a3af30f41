/*
 * Builds and fills the imported ESR payments sheet. Frame gives one caption row, the columns and a
 * total row. PopulateForward opens the fixed join Query, creates the sheet on first use, writes
 * the rows, then the count and totals. writeRows pads invoice numbers, adds a days formula, and
 * resolves each client account to a Finance account through MatchAccount, which may widen an
 * eight-digit code to a full one. The popup edits, books or deletes the active record, or edits
 * them all, through the billing module's ESR import.
 */
#include "views/billing/TBViewDatas.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/SqlText.h"
#include "foundation/TextFunctions.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/billing/EsrImport.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/BillingModule.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

// Titles sit in rows 1 to 3 and the single caption row in row 4, matching "$1:$4" and "C5".
constexpr long FirstRow = 5;

} // namespace

core::ReportFrame TBViewDatas::Frame() const
{
    // The total row spans A to K with its label in the Days column. writeTotals adds its own
    // "Anzahl" and count beside it.
    core::ReportFrame frame {.printTitleRows = QStringLiteral("$1:$4"),
        .orientation = xl::xlLandscape,
        .titles = Titles(Topic(), QStringLiteral("Alle Einträge")),
        .firstRow = FirstRow,
        .captionLine = {Number, Client, core::RowLine::Framed},
        .columns = KeyColumns(QStringLiteral("SheetType"), QStringLiteral("ItemID")),
        .keyColumn = ItemId,
        .totalRow = {.labelColumn = Days,
            .firstColumn = SheetType,
            .lastColumn = Client,
            .lineAbove = core::RowLine::Below,
            .line = core::RowLine::DoubleBelow},
        .failure = WriterFailure()};
    frame.columns.insert(frame.columns.end(),
        {{.column = Number, .name = QStringLiteral("BillingNr"), .caption = QStringLiteral("Nummer"), .width = 8.4},
            {.column = Received,
                .name = QStringLiteral("PaymentDate"),
                .caption = QStringLiteral("Eingang"),
                .width = 8.4},
            {.column = Booked, .name = QStringLiteral("BookDate"), .caption = QStringLiteral("Gestellt"), .width = 8.4},
            {.column = Days, .name = QStringLiteral("Days"), .caption = QStringLiteral("Tage"), .width = 8.4},
            {.column = Amount,
                .name = QStringLiteral("Amount"),
                .caption = QStringLiteral("Betrag"),
                .total = core::TotalRule::Sum,
                .width = 13.5,
                .columnStyle = {.numberFormat = QStringLiteral("#,##0.00")}},
            {.column = State,
                .name = QStringLiteral("BookingState"),
                .caption = QStringLiteral("Status"),
                .width = 8.4},
            {.column = Bank, .name = QStringLiteral("AccountBank"), .caption = QStringLiteral("Bank"), .width = 8.4},
            {.column = Account,
                .name = QStringLiteral("AccountClient"),
                .caption = QStringLiteral("Konto"),
                .width = 8.4},
            {.column = Client,
                .name = QStringLiteral("Account.Name"),
                .caption = QStringLiteral("Klient"),
                .width = 50.2}});
    return frame;
}

// The LEFT JOIN keeps import records that have no matching settings set, with the set's fields
// null. Both SystemID and BesrIndex must match.
const QString TBViewDatas::Query = QStringLiteral(
    "SELECT BesrData.*, BesrSet.ID, BesrSet.AccountBank, BesrSet.AccountNoClient FROM BesrData LEFT JOIN BesrSet ON "
    "(BesrData.SystemID = BesrSet.SystemID) AND (BesrData.BesrIndex = BesrSet.BesrIndex);");

void TBViewDatas::DeleteRows()
{
    // Clears from row 5 through the total row: with 12 data rows, rows 5 to 17.
    deleteDataRows(FirstRow, mlRows + FirstRow, QStringLiteral("C5"));
}

// A known code, or one that is not exactly eight characters all of them digits, returns straight
// after the direct lookup. That result may be null.
std::shared_ptr<suite::EngineAccount> TBViewDatas::MatchAccount(const QString& code, QString& matchedCode) const
{
    auto& engine = value::Required(core::goFinanceEngine);
    matchedCode = code;
    // An empty code gives null, and matchedCode stays empty.
    if (code.isEmpty())
        return nullptr;
    auto account = engine.Accounts()->Item(code);
    if (account || code.size() != 8 || foundation::StrFindNotAny(code, QStringLiteral("0123456789")) != 0)
        return account;
    // Jet's * wildcard in front of the code matches any account code that ends with these eight
    // digits. Only the first row found is taken.
    const auto found = value::Required(engine.Database())
                           .OpenRecordset(QStringLiteral("SELECT Code FROM Accounts WHERE (Code LIKE ")
                                   + foundation::StrQuote(QStringLiteral("*") + code) + QStringLiteral(");"),
                               jet::dbOpenSnapshot);
    // With no match, matchedCode keeps the code as given and the account stays null.
    if (!found->Eof()) {
        matchedCode = value::CStr(found->Fields(0).Value());
        account = engine.Accounts()->Item(matchedCode);
    }
    found->Close();
    return account;
}

void TBViewDatas::PopulateForward()
{
    // A null result has already been reported, and no sheet is created for it.
    const auto rows = OpenRows(Query);
    if (!rows)
        return;
    if (!Sheet()) {
        setSheet(core::FrameSheetNew(Topic(), Frame()));
        if (!Sheet()) {
            rows->Close();
            return;
        }
    }
    const auto sheet = Sheet();
    try {
        writeRows(*rows);
        writeTotals();
        sheet->Range(QStringLiteral("C5")).Activate();
    } catch (...) {
        core::TellWriterFailed(Frame().failure);
    }
    rows->Close();
    // Pending events are processed before the selection moves back to C1.
    platform::eventPump().processEvents();
    sheet->Range(QStringLiteral("C1")).Select();
}

void TBViewDatas::writeRows(jet::Recordset& rows)
{
    core::ReportRows out(Sheet(), Frame(), mlRows, frameWrite());
    platform::eventPump().processEvents();
    auto& fields = rows.Fields();
    const auto field = [&fields](const char* name) { return fields.Item(name).Value(); };
    for (; !rows.Eof() && out.NextRow(); rows.MoveNext()) {
        out.Set(SheetType, 1);
        // The qualified name is needed because the join also yields BesrSet.ID.
        Put(out, ItemId, field("BesrData.ID"));
        const value::Variant number = field("BillingNr");
        // A record without an invoice number keeps its row.
        if (value::IsNumeric(number) && !number.isString())
            out.SetQuoted(Number, foundation::StrNumPad(value::CLng(number), 5, QStringLiteral("0")));
        Put(out, Received, field("PaymentDate"));
        Put(out, Booked, field("BookDate"));
        // From F, RC[-2] is D (payment received) and RC[-1] is E (booked). For example, received
        // on day 40 and booked on day 35 gives 5.
        out.SetFormulaR1C1(Days, QStringLiteral("=RC[-2]-RC[-1]"));
        Put(out, Amount, field("Amount"));
        Put(out, State, field("BookingState"));
        out.SetQuoted(Bank, value::TextOf(field("AccountBank")));
        QString code;
        const auto account = MatchAccount(value::TextOf(field("AccountClient")), code);
        // The code written is matchedCode, so an eight-digit input that was widened shows the full
        // code found.
        out.SetQuoted(Account, code);
        if (account)
            out.SetQuoted(Client, account->Name());
    }
    // The last rows must reach the sheet before writeTotals writes below them.
    out.Flush();
}

void TBViewDatas::writeTotals()
{
    const auto sheet = Sheet();
    const long n = mlRows;
    // The total row is just below the data. With 12 rows it is row 17, holding "Anzahl" in C and
    // 12 in D.
    const long t = FirstRow + n;
    sheet->Cells(int(t), Number).setValue(QStringLiteral("Anzahl"));
    sheet->Cells(int(t), Received).setValue(int(n));
    core::WriteFrameTotalRow(*sheet, Frame(), t, n);
}

void TBViewDatas::OpenItem(long id)
{
    if (id <= 0)
        return;
    long out = 0;
    Billing().EsrImport()->Edit(id, out);
}

QList<core::PopupRow> TBViewDatas::PopupRows(long row)
{
    // Whether a row has an ID is decided once, when the popup is built. Each action reads
    // activeItem again when chosen.
    const bool item = ItemOfRow(row) > 0;
    suite::BillingModule& billing = Billing();
    return {
        {QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, item, [this] { OpenItem(activeItem()); }},
        {QStringLiteral("Buchen..."), QStringLiteral("Book"), 0, item,
            [this, &billing] {
                if (const long id = activeItem(); id > 0)
                    billing.EsrImport()->Book(id);
            }},
        {QStringLiteral("Löschen..."), QStringLiteral("Del"), 6607, item,
            [this, &billing] {
                const long id = activeItem();
                // The question is asked only for a row with a positive ID, and only Yes deletes.
                if (id > 0 && ConfirmDelete(QStringLiteral("Diesen Eintrag löschen?"), QStringLiteral("BesrData")))
                    billing.EsrImport()->Delete(id);
            }},
        {QStringLiteral("Alle bearbeiten..."), QStringLiteral("EditAll"), 0, true,
            [&billing] { billing.EsrImport()->EditAll(); }},
    };
}

} // namespace views
