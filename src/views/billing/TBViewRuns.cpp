/*
 * Builds and fills a worksheet listing billing runs or invoices, in one of four layouts chosen by
 * ReportType. Frame gives the columns and caption rows for the layout. GetSQL turns the filters
 * into a WHERE condition and msDescription, then picks one of four queries. PopulateForward calls
 * GetSQL first, so msDescription is ready before Frame builds the titles. It creates the sheet
 * through NewSheet only when none exists, which also sets msTitle from the first record, and then
 * writes the rows and the total row. mlHeaderRow and mlRows are shared with DeleteRows, which
 * clears exactly what was written. The popup and double-click actions hand ids to the billing
 * module's run and invoice editors.
 */
#include "views/billing/TBViewRuns.h"

#include "core/Globals.h"
#include "core/OnAction.h"
#include "core/ReportRows.h"
#include "foundation/DateFunctions.h"
#include "foundation/SqlText.h"
#include "foundation/TextFunctions.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/billing/InvoiceEditor.h"
#include "suite/billing/RunEditor.h"
#include "suite/modules/BillingModule.h"
#include "ui/CountText.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "views/billing/BillingCommands.h"
#include "views/billing/BillingLaunchers.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

namespace {

// The per-invoice amounts, not summed. Lists 1 and 3 use them; lists 0 and 2 write their own Sum()
// columns.
const QString Amounts
    = QStringLiteral("BesrItem.AmountAccount AS AmountAccount, BesrItem.AmountCharges AS AmountCharges, "
                     "BesrItem.AmountExpenses AS AmountExpenses, BesrItem.AmountVat AS AmountVat ");
// The run joins its invoices with an inner join, so a run without invoices drops out of the
// invoice lists. The project is a left join, so an invoice whose client has no Project row still
// appears, with a Null AccountName.
const QString From = QStringLiteral(
    "FROM BesrRun INNER JOIN (BesrItem LEFT JOIN Project ON BesrItem.AccountClient = Project.AccountCode) "
    "ON BesrRun.ID = BesrItem.BesrRunID ");

// The captions of row 4 from column A on: the runs' caption row, above the invoice lists' one.
QStringList rowFourCaptions(bool runs)
{
    // Eleven captions, one per column from A to K, read with the index column - 1. For the invoice
    // lists, C to E read "Datum", "Konto -" and "Geschäft", and Frame puts them in the upper
    // caption row.
    return {QStringLiteral("SheetType"), QStringLiteral("ItemID"),
        runs ? QStringLiteral("Lauf ID") : QStringLiteral("Datum"),
        runs ? QStringLiteral("Datum") : QStringLiteral("Konto -"),
        runs ? QStringLiteral("Lauf-Bezeichnung") : QStringLiteral("Geschäft"), QStringLiteral("Rechnungen"),
        QStringLiteral("Kontostand"), QStringLiteral("Gebühren"), QStringLiteral("Auslagen"), QStringLiteral("MWST"),
        QStringLiteral("Total")};
}

} // namespace

core::ReportFrame TBViewRuns::Frame() const
{
    // Only type 0 is the runs list; every other ReportType, unknown ones included, gets the
    // two-row invoice layout.
    const bool runs = ReportType == 0;
    const QStringList captions = rowFourCaptions(runs);
    // The runs' captions are row 4's; the invoice lists' take two rows, the lower one holding only D's.
    const auto caption = [&](int column) { return runs ? captions.at(column - 1) : QString(); };
    // Each amount column is summed in the total row, shown with two decimals and aligned right.
    const auto amount = [&](int column, const char* name) {
        return core::FrameColumn {.column = column,
            .name = QString::fromLatin1(name),
            .caption = caption(column),
            .total = core::TotalRule::Sum,
            .width = 10,
            .columnStyle = {.numberFormat = QStringLiteral("#,##0.00"), .horizontalAlignment = xl::xlRight}};
    };
    // The data starts in row 5 under the runs' single caption row 4. The invoice lists use caption
    // rows 4 and 5, so their data starts in row 6. The total row's label sits in the Name column.
    core::ReportFrame frame {.printTitleRows = QStringLiteral("$1:$4"),
        .orientation = xl::xlLandscape,
        .titles = Titles(msTitle, msDescription),
        .firstRow = runs ? 5 : 6,
        .captionRows = runs ? 1 : 2,
        .columns = KeyColumns(caption(SheetType), caption(ItemId)),
        .keyColumn = ItemId,
        .totalRow = {.labelColumn = Name,
            .firstColumn = SheetType,
            .lastColumn = Total,
            .lineAbove = core::RowLine::Below,
            .line = core::RowLine::ThickDoubleBelow},
        .failure = WriterFailure()};
    // C to K are appended after the two key columns. Only D's lower caption is set for the invoice
    // lists (" Einst-Nr.Rech-Nr."); all their other lower captions stay empty, because caption()
    // returns "" there.
    frame.columns.insert(frame.columns.end(),
        {{.column = RunOrDate,
             .name = runs ? QStringLiteral("ID") : QStringLiteral("BesrRunDate"),
             .caption = caption(RunOrDate),
             .width = 9,
             .columnStyle = {.horizontalAlignment = xl::xlLeft}},
            {.column = DateOrInvoice,
                .name = runs ? QStringLiteral("BesrRunDate") : QStringLiteral("Invoice"),
                .caption = runs ? caption(DateOrInvoice) : QStringLiteral(" Einst-Nr.Rech-Nr."),
                .width = 17},
            {.column = Name,
                .name = runs ? QStringLiteral("BesrRunName") : QStringLiteral("AccountName"),
                .caption = caption(Name),
                .style = {.wrapText = true},
                .width = 35},
            {.column = Invoices,
                .name = QStringLiteral("Count"),
                .caption = caption(Invoices),
                .total = core::TotalRule::Sum,
                .width = 10,
                .columnStyle = {.horizontalAlignment = xl::xlRight}},
            amount(Account, "AmountAccount"), amount(Charges, "AmountCharges"), amount(Expenses, "AmountExpenses"),
            amount(Vat, "AmountVat"), amount(Total, "Total")});
    // The caption rows framed column by column from C on.
    for (core::FrameColumn& c : frame.columns) {
        // For the invoice lists every column, the key columns A and B included, takes its caption
        // from rowFourCaptions as the upper caption. This relies on every column number lying
        // between 1 and 11.
        if (!runs)
            c.captionAbove = captions.at(c.column - 1);
        // Only C to K get a framed caption block each; A and B get none.
        if (c.column >= RunOrDate)
            frame.captionBlocks.push_back({c.column, c.column, core::RowLine::Framed});
    }
    return frame;
}

// Lists 1 and 3 share the topic "Rechnungen". An unknown type yields an empty topic, which
// NewSheet then uses in the sheet name.
QString TBViewRuns::Topic() const
{
    switch (ReportType) {
    case 0: return QStringLiteral("Rechnungsläufe");
    case 1:
    case 3: return QStringLiteral("Rechnungen");
    case 2: return QStringLiteral("Rechnungen nach Geschäft");
    default: return QString();
    }
}

QString TBViewRuns::GetSQL()
{
    // Starting from TRUE lets every filter be appended as " AND (...)" whether or not an earlier
    // one was added. For example, a DateFrom with Archive False gives "TRUE AND (BesrRunDate >=
    // ...) AND (BesrRun.Archive=0)" and the description "ab <date> (nur aktive)".
    QString condition = QStringLiteral("TRUE");
    QStringList description;
    // A bound that is empty or whitespace-only as text is treated as no bound.
    if (!value::TextOf(DateFrom).trimmed().isEmpty()) {
        condition
            += QStringLiteral(" AND (BesrRunDate >= ") + foundation::SqlDate(value::CDate(DateFrom)) + QLatin1Char(')');
        description << QStringLiteral("ab ") + value::CStr(value::Variant(value::CDate(DateFrom)));
    }
    if (!value::TextOf(DateTo).trimmed().isEmpty()) {
        condition
            += QStringLiteral(" AND (BesrRunDate <= ") + foundation::SqlDate(value::CDate(DateTo)) + QLatin1Char(')');
        description << QStringLiteral("bis ") + value::CStr(value::Variant(value::CDate(DateTo)));
    }
    // Null means no archive condition at all; any non-Null value is read as a boolean.
    if (Archive.isNull()) {
        description << QStringLiteral("(aktive und archivierte)");
    } else if (!value::CBool(Archive)) {
        condition += QStringLiteral(" AND (BesrRun.Archive=0)");
        description << QStringLiteral("(nur aktive)");
    } else {
        condition += QStringLiteral(" AND (BesrRun.Archive<>0)");
        description << QStringLiteral("(nur archivierte)");
    }
    // The description is stored as a side effect. Frame's titles read it, so GetSQL must run
    // before a sheet is framed.
    msDescription = description.join(QLatin1Char(' '));
    switch (ReportType) {
    // One row per run. The left join keeps runs without invoices, with Count 0 and Null sums.
    // First() supplies the run's own columns under GROUP BY ID, and the newest run ID comes first.
    case 0:
        return QStringLiteral(
                   "SELECT BesrRun.ID as ID, First(BesrRun.Archive) AS Archive, First(BesrRun.BesrRunDate) AS "
                   "BesrRunDate, "
                   "First(BesrRun.BesrRunName) AS BesrRunName, Count(BesrItem.ID) AS Count, "
                   "Sum(BesrItem.AmountAccount) AS AmountAccount, Sum(BesrItem.AmountCharges) AS AmountCharges, "
                   "Sum(BesrItem.AmountExpenses) AS AmountExpenses, Sum(BesrItem.AmountVat) AS AmountVat "
                   "FROM BesrRun LEFT JOIN BesrItem ON BesrRun.ID = BesrItem.BesrRunID WHERE (")
            + condition + QStringLiteral(") GROUP BY BesrRun.ID ORDER BY First(BesrRun.ID) DESC;");
    // One row per invoice of run RunID. Count is fixed at 1, so summing column F in the total row
    // counts the invoices. Rows are ordered by client code, then by invoice ID.
    case 1:
        return QStringLiteral("SELECT BesrRun.ID as ID, BesrItem.AccountClient AS AccountCode, Project.AccountName AS "
                              "AccountName, "
                              "BesrRun.Archive AS Archive, BesrRun.BesrRunDate AS BesrRunDate, BesrRun.BesrRunName AS "
                              "BesrRunName, "
                              "1 AS Count, BesrItem.BesrSetID AS BesrSetID, BesrItem.ID AS BesrItemID, "
                              "BesrItem.BillingNr AS BillingNr, ")
            + Amounts + From + QStringLiteral("WHERE (") + condition + QStringLiteral(" AND BesrRun.ID=")
            + QString::number(RunID) + QStringLiteral(") ORDER BY BesrItem.AccountClient, BesrItem.ID;");
    // One row per client code, counting and summing that client's invoices. Last() supplies the
    // run and invoice columns from one invoice of the group.
    case 2:
        return QStringLiteral(
                   "SELECT BesrItem.AccountClient AS AccountCode, Last(Project.AccountName) AS AccountName, "
                   "Last(BesrRun.ID)AS ID, Last(BesrRun.Archive) AS Archive, Last(BesrRun.BesrRunDate) AS BesrRunDate, "
                   "Count(BesrItem.ID) AS Count, Last(BesrItem.BesrSetID) AS BesrSetID, Last(BesrItem.ID) AS "
                   "BesrItemID, "
                   "Last(BesrItem.BillingNr) AS BillingNr, Sum(BesrItem.AmountAccount) AS AmountAccount, "
                   "Sum(BesrItem.AmountCharges) AS AmountCharges, Sum(BesrItem.AmountExpenses) AS AmountExpenses, "
                   "Sum(BesrItem.AmountVat) AS AmountVat ")
            + From + QStringLiteral("WHERE (") + condition
            + QStringLiteral(") GROUP BY BesrItem.AccountClient ORDER BY BesrItem.AccountClient;");
    // Type 3, and any unknown type, lists the invoices of AccountCode ordered by run date. An
    // empty AccountCode selects the invoices whose AccountCode is Null.
    default:
        return QStringLiteral(
                   "SELECT BesrItem.AccountClient AS AccountCode, Project.AccountName AS AccountName, "
                   "BesrRun.Archive AS Archive, BesrRun.ID AS ID, BesrRun.BesrRunDate AS BesrRunDate, 1 AS Count, "
                   "BesrItem.BesrSetID AS BesrSetID, BesrItem.ID AS BesrItemID, BesrItem.BillingNr AS BillingNr, ")
            + Amounts + From + QStringLiteral("WHERE (") + condition
            + (AccountCode.isEmpty() ? QStringLiteral(" AND (AccountCode is Null)")
                                     : QStringLiteral(" AND AccountCode=") + foundation::StrQuote(AccountCode))
            + QStringLiteral(") ORDER BY BesrRun.BesrRunDate;");
    }
}

void TBViewRuns::Populate()
{
    // A refresh keeps the sheet's header row: one that finds nothing must not leave the next one
    // deleting an invoice list's second caption row.
    if (!Sheet())
        mlHeaderRow = 4;
    TBView::Populate();
}

void TBViewRuns::DeleteRows()
{
    // Rows mlHeaderRow + 1 to mlHeaderRow + mlRows + 1 hold the data rows and the total row after
    // them. For example, a runs list with header row 4 and 3 rows clears rows 5 to 8, and its
    // total row was written at 5 + 3 = 8.
    deleteDataRows(mlHeaderRow + 1, mlHeaderRow + mlRows + 1, QStringLiteral("C%1").arg(mlHeaderRow + 1));
    // The count is reset so that a second call deletes nothing more than the header's next row.
    mlRows = 0;
}

void TBViewRuns::NewSheet(const std::shared_ptr<jet::Recordset>& rows)
{
    // The title and sheet name are read from the current record, so this must run before writeRows
    // moves the recordset on.
    auto& fields = rows->Fields();
    const QString topic = Topic();
    QString name;
    // The run ID goes through StrNumPad to width 6.
    const auto runNumber = [&] { return foundation::StrNumPad(value::CLng(fields.Item("ID").Value()), 6, QString()); };
    switch (ReportType) {
    case 1: {
        const value::Variant date = fields.Item("BesrRunDate").Value();
        msTitle = topic + QLatin1Char(' ') + runNumber() + QStringLiteral(" vom ") + value::TextOf(date);
        // A run without a date still gets a sheet name, "RL-<run>-" with nothing after the dash.
        name = QStringLiteral("RL-") + runNumber() + QLatin1Char('-')
            + (date.hasValue() ? foundation::DateStampDay(value::CDate(date)) : QString());
        break;
    }
    case 2:
        msTitle = topic;
        name = QStringLiteral("RG-") + topic;
        break;
    case 3:
        // The title names the project's code and name, taken from the first invoice row.
        msTitle = topic + QStringLiteral(" für Geschäft  ") + value::TextOf(fields.Item("AccountCode").Value())
            + QStringLiteral("  ") + value::TextOf(fields.Item("AccountName").Value());
        name = QStringLiteral("RG-Geschäft-") + value::TextOf(fields.Item("AccountCode").Value());
        break;
    // Type 0 and any unknown type use the topic for both the title and the name, for example
    // "RL-Rechnungsläufe".
    default: msTitle = topic; name = QStringLiteral("RL-") + topic;
    }
    setSheet(core::FrameSheetNew(name, Frame()));
}

void TBViewRuns::PopulateForward()
{
    // When OpenRows yields no recordset nothing is written and the sheet stays as it was.
    const auto rows = OpenRows(GetSQL());
    if (!rows)
        return;
    // A refresh keeps the existing sheet; only the first fill frames a new one.
    if (!Sheet())
        NewSheet(rows);
    // NewSheet can fail to produce a sheet, and the recordset is still closed in that case.
    if (!Sheet()) {
        rows->Close();
        return;
    }
    const auto sheet = Sheet();
    const core::ReportFrame frame = Frame();
    try {
        // The header row comes from the layout: 4 for runs and 5 for invoice lists. DeleteRows
        // later counts from it.
        mlHeaderRow = frame.firstRow - 1;
        writeRows(*rows);
        // writeRows leaves the count of written rows in mlRows, so the total row lands directly
        // below the last data row.
        core::WriteFrameTotalRow(*sheet, frame, frame.firstRow + mlRows, mlRows);
        // The first data cell in column C is made active, and then C1 is selected.
        sheet->Cells(int(mlHeaderRow + 1), 3).Activate();
        sheet->Range(QStringLiteral("C1")).Select();
    } catch (...) {
        core::TellWriterFailed(frame.failure);
    }
    rows->Close();
    platform::eventPump().processEvents();
}

void TBViewRuns::writeRows(jet::Recordset& rows)
{
    core::ReportRows out(Sheet(), Frame(), mlRows, frameWrite());
    platform::eventPump().processEvents();
    auto& fields = rows.Fields();
    const auto field = [&fields](const char* name) { return fields.Item(name).Value(); };
    // Writing stops at the end of the records or as soon as NextRow refuses another row.
    for (; !rows.Eof() && out.NextRow(); rows.MoveNext()) {
        // Column A records which list the row belongs to.
        out.Set(SheetType, ReportType);
        out.SetStyled(Name, value::Variant());
        if (ReportType == 0) {
            Put(out, ItemId, field("ID"));
            // An archived run's ID behind "*" is a text, an active one's a number.
            if (value::CBool(field("Archive")))
                out.SetEntry(RunOrDate, QStringLiteral("*") + value::TextOf(field("ID")));
            else
                Put(out, RunOrDate, field("ID"));
            Put(out, DateOrInvoice, field("BesrRunDate"));
            Put(out, Name, field("BesrRunName"));
        } else {
            // A row of list 2 sums several invoices, so its key is the client code, stored as
            // quoted text. The other lists key the row by the invoice ID.
            if (ReportType == 2)
                out.SetQuoted(ItemId, value::TextOf(field("AccountCode")));
            else
                Put(out, ItemId, field("BesrItemID"));
            Put(out, RunOrDate, field("BesrRunDate"));
            // D holds the invoice text built from the client code, the set and the billing number.
            // It is stored quoted so it stays text.
            out.SetQuoted(DateOrInvoice, InvoiceText(field("AccountCode"), field("BesrSetID"), field("BillingNr")));
            Put(out, Name, field("AccountName"));
        }
        Put(out, Invoices, field("Count"));
        Put(out, Account, field("AmountAccount"));
        Put(out, Charges, field("AmountCharges"));
        Put(out, Expenses, field("AmountExpenses"));
        Put(out, Vat, field("AmountVat"));
        // K sums the four cells to its left, G to J, through a relative R1C1 formula, so every row
        // totals its own amounts.
        out.SetFormulaR1C1(Total, QStringLiteral("=SUM(RC[-4]:RC[-1])"));
    }
    out.Flush();
}

void TBViewRuns::OpenItem(long id)
{
    // Rows without a positive id, such as the total row or an empty row, do nothing.
    if (id <= 0)
        return;
    switch (ReportType) {
    // A run opens the list of its invoices under the same date and archive filters.
    case 0: views::TBWriteRun(id, DateFrom, DateTo, Archive); break;
    case 2:
        // A client row opens that client's invoices. The code is read from column B of the active
        // row; id is used only for the check above.
        views::TBWriteProjects(DateFrom, DateTo, Archive, value::TextOf(Sheet()->Cells(Sheet()->activeRow(), 2).Value()));
        break;
    // Lists 1 and 3, and any other type, open the invoice in the editor.
    default: EditItem(id);
    }
}

void TBViewRuns::NewItem()
{
    long out = 0;
    // New runs come from list 0 and new invoices from list 1, inside run RunID. Lists 2 and 3
    // create nothing. The id returned in out is not used.
    if (ReportType == 0)
        Billing().Runs()->New(out);
    else if (ReportType == 1)
        Billing().Invoices()->New(RunID, out);
}

void TBViewRuns::EditItem(long id)
{
    if (id <= 0)
        return;
    long out = 0;
    // List 2 rows are client sums, so they open no editor here.
    if (ReportType == 0)
        Billing().Runs()->Edit(id, out);
    else if (ReportType == 1 || ReportType == 3)
        Billing().Invoices()->Edit(id, false, out);
}

void TBViewRuns::DeleteItem(long id)
{
    // Deletion is offered only for runs and for the invoices of a run.
    if (id <= 0 || ReportType > 1)
        return;
    QString question = QStringLiteral("Wollen Sie den Eintrag %1 wirklich löschen?").arg(id);
    if (ReportType == 0) {
        // A run goes with its invoices: one the editor refuses is refused before the question.
        const auto runs = Billing().Runs();
        if (!runs->CanDelete(id))
            return;
        const qint64 invoices = runs->InvoiceCount(id);
        // With no invoices the question says so; otherwise "wird" is chosen for exactly one
        // invoice and "werden" for more, followed by the CountText count.
        question += invoices == 0
            ? QStringLiteral("\nDer Lauf hat keine Rechnungen.")
            : QStringLiteral("\nMit dem Lauf %1 %2 gelöscht.")
                  .arg(invoices == 1 ? QStringLiteral("wird") : QStringLiteral("werden"),
                      ui::CountText(invoices, QStringLiteral("Rechnung"), QStringLiteral("Rechnungen")));
    }
    // Nothing is deleted unless the user confirms.
    if (!ConfirmDelete(question, msTitle))
        return;
    if (ReportType == 0)
        Billing().Runs()->Delete(id);
    else
        Billing().Invoices()->Delete(id);
}

void TBViewRuns::ExecuteRun(long id)
{
    // A run's invoices execute the view's run, whichever row is active.
    if (id > 0)
        B_RunsExecute(ReportType == 0 ? id : RunID);
}

QList<core::PopupRow> TBViewRuns::PopupRows(long row)
{
    // Entries that act on a row are enabled only when the row holds an item; "Neu..." is always
    // enabled.
    const bool item = ItemOfRow(row) > 0;
    // List 2 offers only "Details...", which opens the client's invoices.
    if (ReportType == 2)
        return {{QStringLiteral("Details..."), QStringLiteral("Exec"), 6901, item, [this] { OpenItem(activeItem()); }}};
    // List 3 and any unknown type get no popup entries.
    if (ReportType != 0 && ReportType != 1)
        return {};
    return {
        {QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, item, [this] { EditItem(activeItem()); }},
        {QStringLiteral("Neu..."), QStringLiteral("New"), 6206, true, [this] { NewItem(); }},
        {QStringLiteral("Löschen..."), QStringLiteral("Del"), 6607, item, [this] { DeleteItem(activeItem()); }},
        {QStringLiteral("Ausführen..."), QStringLiteral("Exec"), 6901, item, [this] { ExecuteRun(activeItem()); }},
    };
}

} // namespace views
