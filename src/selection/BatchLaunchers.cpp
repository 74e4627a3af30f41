/*
 * Writes one account statement per matching account, either as a sheet or as a print.
 * WriteAccountsRange and WriteAccountsToDelete build the account condition and call WriteAccounts.
 * WriteAccounts runs RunBatch and restores the mouse pointer and the screen after success, a
 * cancelled print or a value::Error. RunBatch counts accounts and movements into file-level
 * counters that the options dialog displays, asks for the options, checks that the chosen period
 * has a movement, then walks the ordered account list and hands each chosen account to WriteOne.
 * The same counts feed the final summary box.
 */
#include "selection/BatchLaunchers.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "core/HandlerTrace.h"
#include "core/ReportLaunch.h"
#include "core/Reports.h"
#include "foundation/Keyboard.h"
#include "foundation/ScreenState.h"
#include "foundation/SqlText.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "selection/WriteAccountsForm.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "ui/MessageBox.h"
#include "ui/MousePointer.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/finance/TFViewAccountStatement.h"
#include "views/finance/TFViewDetailAccountStatement.h"
#include "xl/Application.h"
#include "xl/PrintCanceled.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

namespace selection {

using namespace core;

namespace {

const QString Title = QStringLiteral("Kontoauszüge");
const QString CRLF = QStringLiteral("\r\n");

// The counts of the last batch.
long mlAccountCount = 0;
long mlMovementCount = 0;

jet::Database& database()
{
    return value::Required(value::Required(goFinanceEngine).Database());
}

long countOf(const QString& sql)
{
    const auto rs = database().OpenRecordset(sql, jet::dbOpenForwardOnly);
    // Reads the column aliased Total; when no row comes back, the count is 0.
    const long count = rs->Eof() ? 0 : value::CLng(rs->Fields(QStringLiteral("Total")).Value());
    rs->Close();
    return count;
}

bool CheckContent(const QString& Description, const QString& Condition)
{
    // Kept in the file-level counter so that AskOptions and the summary can show it and RunBatch
    // can map list positions against it.
    mlAccountCount
        = countOf(QStringLiteral("SELECT Count(ID) as Total FROM Accounts WHERE (") + Condition + QStringLiteral(");"));
    if (mlAccountCount == 0) {
        ui::MsgBox(Description + CRLF + QStringLiteral("Keine Konten gefunden!"), ui::style::Exclamation, Title);
        return false;
    }
    // Counts the movements of the same accounts over all dates, because the period is not known
    // until the dialog has been answered.
    mlMovementCount = countOf(
        QStringLiteral("SELECT Count(ID) as Total FROM Movements WHERE AccountID IN (SELECT ID FROM Accounts WHERE (")
        + Condition + QStringLiteral("));"));
    if (mlMovementCount != 0) {
        HandlerTrace(QStringLiteral("Reports"), QStringLiteral("CheckContent"),
            QStringLiteral("Movements=") + QString::number(mlMovementCount));
        return true;
    }
    ui::MsgBox(Description + CRLF + QStringLiteral("Keine Buchungen gefunden!"), ui::style::Exclamation, Title);
    return false;
}

// Whether the accounts and period (the FROM and WHERE of the batch's movements) have a movement: the
// first one found answers (a count would read them all).
bool CheckMovements(const QString& Description, const QString& FromWhere)
{
    const auto rs = database().OpenRecordset(
        QStringLiteral("SELECT TOP 1 Movements.ID ") + FromWhere + u';', jet::dbOpenForwardOnly);
    const bool found = !rs->Eof();
    rs->Close();
    if (found)
        return true;
    ui::MsgBox(Description + CRLF + QStringLiteral("Keine Buchungen gefunden!"), ui::style::Exclamation, Title);
    return false;
}

// The options chosen in the dialog.
struct BatchOptions {
    // Positions in the account list, counting from 1, as typed into txtStart and txtEnd.
    long Start = 0;
    long End = 0;
    // The typed texts, kept for the summary box.
    QString StartText;
    QString EndText;
    bool Direct = false;
    // 2 when empty statements are wanted too (chkPrintEmpty), otherwise 1. The value is passed to
    // Populate and also lets a statement count even without movements.
    int ShowMode = 1;
    bool NewWorkbook = false;
    bool ClientsFull = false;
    value::Variant DateFrom;
    value::Variant DateTo;
    // The dialog's date range as a condition on the Date column; empty when no period restricts.
    QString PeriodCondition;
};

// The dialog, filled and asked; nothing when it was cancelled.
std::optional<BatchOptions> AskOptions(const QString& Description, bool GeneralLedger)
{
    selection::WriteAccountsForm dialog;
    ui::DialogForm& form = dialog.form();
    form.setValue(QStringLiteral("lblText"), Description);
    dialog.AccountTotal = std::int32_t(mlAccountCount);
    // The defaults cover every counted account, from position 1 to the last.
    form.setValue(QStringLiteral("txtStart"), QStringLiteral("1"));
    form.setValue(QStringLiteral("txtEnd"), QString::number(mlAccountCount));
    form.setValue(QStringLiteral("optPrint"), 0);
    form.setValue(QStringLiteral("chkPrintEmpty"), false);
    form.setValue(QStringLiteral("chkNewWorkBook"), true);
    form.setValue(QStringLiteral("lblTotal"),
        QString::number(mlAccountCount) + QStringLiteral(" Konten, ") + QString::number(mlMovementCount)
            + QStringLiteral(" Buchungen"));
    form.setVisible(QStringLiteral("chkContinuous"), false);
    // The multi-year option is offered, and preset on, only for client-account batches.
    form.setValue(QStringLiteral("chkClientsFull"), !GeneralLedger);
    form.setVisible(QStringLiteral("chkClientsFull"), !GeneralLedger);
    dialog.Choose();
    if (dialog.DialogCanceled)
        return std::nullopt;
    BatchOptions options;
    options.StartText = dialog.text(QStringLiteral("txtStart"));
    options.EndText = dialog.text(QStringLiteral("txtEnd"));
    options.Start = value::CLng(value::Variant(options.StartText));
    options.End = value::CLng(value::Variant(options.EndText));
    options.Direct = dialog.Direct();
    options.ShowMode = dialog.checked(QStringLiteral("chkPrintEmpty")) ? 2 : 1;
    options.NewWorkbook = dialog.checked(QStringLiteral("chkNewWorkBook"));
    options.DateFrom = dialog.DateRange.DateFrom();
    options.DateTo = dialog.DateRange.DateTo();
    options.PeriodCondition = dialog.DateRange.SQL(QStringLiteral("Date"));
    options.ClientsFull = dialog.checked(QStringLiteral("chkClientsFull"));
    return options;
}

// One account's statement; the movements written and whether Esc stopped it. A printed statement
// leaves no sheet behind and is not registered: the workbook it was printed from is as saved as it
// was before (a new workbook made for the print is not asked to be saved).
struct StatementMade {
    long count = 0;
    bool canceled = false;
};

template <typename View>
StatementMade WriteOne(View& view, int ShowMode, bool Direct, const std::shared_ptr<View>& held)
{
    // Processes pending events first so the interface stays responsive between statements.
    platform::eventPump().processEvents();
    const std::shared_ptr<xl::Workbook> book = value::Required(goXLApp).ActiveWorkbook();
    // Taken before Populate so that the workbook's saved state can be put back after a printed
    // sheet is deleted.
    const bool bookSaved = book && book->Saved();
    view.Populate(ShowMode);
    StatementMade made {view.Count, view.Canceled};
    // Prints only when there is something to show: at least one movement, or ShowMode 2, which
    // keeps empty statements.
    if ((ShowMode == 2 || view.Count > 0) && Direct) {
        if (const auto sheet = view.Sheet()) {
            sheet->PrintOut();
            const bool alerts = value::Required(goXLApp).DisplayAlerts();
            const bool inBook = sheet->Parent() == book;
            // Alerts are switched off so that deleting the sheet asks nothing, then restored to
            // their earlier state.
            goXLApp->setDisplayAlerts(false);
            sheet->Delete();
            goXLApp->setDisplayAlerts(alerts);
            // Only when the sheet was in that workbook and the workbook was saved before;
            // otherwise deleting the sheet would leave it marked unsaved.
            if (inBook && bookSaved)
                book->setSaved(true);
        }
        return made;
    }
    // A sheet that stays is registered with goReports through the shared pointer, which keeps the
    // view alive after this call. A cancelled view is not registered.
    if (!made.canceled && view.Sheet()) {
        value::Required(goReports).Add(held);
        HandlerTrace(QStringLiteral("Reports"), QStringLiteral("WriteAccounts"),
            QStringLiteral("Sheet=") + view.Sheet()->Name());
    }
    return made;
}

void RunBatch(const QString& Condition, const QString& Description, bool GeneralLedger, const ReportLaunch& clock)
{
    // Sum and master accounts never get a statement.
    QString AccountCondition = QStringLiteral("(IsSum = False) AND (IsMaster = False)");
    if (!Condition.isEmpty())
        AccountCondition += QStringLiteral(" AND (") + Condition + u')';
    if (!CheckContent(Description, AccountCondition))
        return;
    const std::optional<BatchOptions> options = AskOptions(Description, GeneralLedger);
    // An out-of-range choice ends the batch without a message. A Start of 0 or less behaves like
    // 1, and an End beyond the count stops at the end of the list.
    if (!options || options->Start > mlAccountCount || options->End < options->Start)
        return;
    // The period restricts only the movement check; the account list and its positions stay those
    // counted before the dialog.
    const QString condition = options->PeriodCondition.isEmpty()
        ? AccountCondition
        : u'(' + AccountCondition + QStringLiteral(") AND (") + options->PeriodCondition + u')';
    const QString movements
        = QStringLiteral("FROM BookEntries INNER JOIN (Accounts INNER JOIN Movements ON Accounts.ID = "
                         "Movements.AccountID) ON BookEntries.ID = Movements.EntryID WHERE (")
        + condition + u')';
    if (!CheckMovements(Description, movements))
        return;
    const bool direct = options->Direct;
    // For printing, general-ledger accounts come first and codes run ascending; otherwise both
    // sort keys are reversed, giving the opposite order.
    const QString ListSQL = QStringLiteral("SELECT ID, IsGeneralLedger, Code FROM Accounts WHERE (") + AccountCondition
        + QStringLiteral(") ORDER BY IsGeneralLedger ") + (direct ? QStringLiteral("DESC") : QStringLiteral("ASC"))
        + QStringLiteral(", Code ") + (direct ? QStringLiteral("ASC") : QStringLiteral("DESC")) + u';';
    if (options->NewWorkbook)
        value::Required(goHandler).WorkBooksAdd(false);
    // Positions are mirrored for the reversed list so the same accounts are chosen: with 10
    // accounts, Start 2 and End 4 give rows 7 to 9, which hold positions 4, 3 and 2.
    const long First = direct ? options->Start : mlAccountCount + 1 - options->End;
    const long Last = direct ? options->End : mlAccountCount + 1 - options->Start;
    long Counter = 0;
    long Statements = 0;
    long Bookings = 0;
    const auto list = database().OpenRecordset(ListSQL, jet::dbOpenForwardOnly);
    for (; !list->Eof(); list->MoveNext()) {
        ++Counter;
        // Rows past Last are never needed, so the loop stops instead of reading to the end.
        if (Counter > Last)
            break;
        if (Counter >= First) {
            // Only client accounts with the option set get the detail statement over all years;
            // every other account gets the year's statement.
            const bool yearStatement
                = !options->ClientsFull || value::CBool(list->Fields(QStringLiteral("IsGeneralLedger")).Value());
            const auto account = value::Required(value::Required(goFinanceEngine).Accounts())
                                     .Item(value::CLng(list->Fields(QStringLiteral("ID")).Value()));
            StatementMade made;
            if (yearStatement) {
                auto view = std::make_shared<views::TFViewAccountStatement>();
                // The year statement gets the period from the dialog; the detail view gets no
                // dates.
                view->StatementType = 1;
                view->Account = account;
                view->DateBeg = options->DateFrom;
                view->DateEnd = options->DateTo;
                made = WriteOne(*view, options->ShowMode, direct, view);
            } else {
                auto view = std::make_shared<views::TFViewDetailAccountStatement>();
                view->Account = account;
                made = WriteOne(*view, options->ShowMode, direct, view);
            }
            // Counted on the same terms as WriteOne's print: only statements that have movements,
            // or that are kept although empty.
            if (options->ShowMode == 2 || made.count > 0) {
                ++Statements;
                // A negative count adds nothing to the bookings total.
                Bookings += std::max(0L, made.count);
            }
            if (made.canceled)
                break;
        }
        // Esc is checked after every row, whether or not the row is inside the chosen range.
        if (foundation::EscapePressed())
            break;
    }
    list->Close();
    HandlerTrace(QStringLiteral("Reports"), QStringLiteral("WriteAccounts"), clock.ElapsedText(),
        QStringLiteral("SQL=") + ListSQL);
    ui::MsgBox(Description + CRLF + QStringLiteral("Anzahl Konten ") + QString::number(mlAccountCount) + CRLF + CRLF
            + QStringLiteral("Reihenfolge von ") + options->StartText + QStringLiteral(" bis ") + options->EndText
            + CRLF + CRLF + QStringLiteral("Es wurden generiert:") + CRLF + QString::number(Statements)
            + QStringLiteral("  Kontoauszüge mit") + CRLF + QString::number(Bookings) + QStringLiteral("  Buchungen"),
        ui::style::Information, Title);
}

} // namespace

void WriteAccounts(const QString& Condition, const QString& Description, bool GeneralLedger)
{
    const ReportLaunch clock(QStringLiteral("WriteAccounts"));
    // Every path ends with the default pointer and the screen turned on, so an error in the middle
    // of a batch does not leave the screen off.
    try {
        RunBatch(Condition, Description, GeneralLedger, clock);
        ui::MousePointerDefault();
        foundation::ScreenOn();
    } catch (const xl::PrintCanceled&) {
        // The user stopped a print: the batch ends there, the statement stays; the printer said so.
        ui::MousePointerDefault();
        foundation::ScreenOn();
    } catch (const value::Error& e) {
        ui::MousePointerDefault();
        ui::MsgBox(e.description(), ui::style::Critical, ui::HandlerTitle);
        foundation::ScreenOn();
    }
}

void WriteAccountsRange(const QString& CodeFrom, const QString& CodeTo, bool GeneralLedger)
{
    // Starts with True so that each optional part can be appended with AND.
    QString Condition = QStringLiteral("True");
    if (!CodeFrom.isEmpty())
        Condition += QStringLiteral(" AND (Code >= ") + foundation::StrQuote(CodeFrom) + u')';
    if (!CodeTo.isEmpty())
        Condition += QStringLiteral(" AND (Code <= ") + foundation::StrQuote(CodeTo) + u')';
    // A MasterID of 0 marks general-ledger accounts; any other value marks client accounts.
    Condition += GeneralLedger ? QStringLiteral(" AND (Accounts.MasterID = 0)")
                               : QStringLiteral(" AND (Accounts.MasterID <> 0)");
    QString Description = QStringLiteral("Bereich ")
        + (GeneralLedger ? QStringLiteral("Fibukonten") : QStringLiteral("Klientenkonten"));
    if (!CodeFrom.isEmpty())
        Description += QStringLiteral(" von ") + foundation::StrQuote(CodeFrom);
    if (!CodeTo.isEmpty())
        Description += QStringLiteral(" bis ") + foundation::StrQuote(CodeTo);
    WriteAccounts(Condition, Description, GeneralLedger);
    foundation::ScreenOn();
}

void WriteAccountsToDelete()
{
    // Sum accounts are excluded here as well, and RunBatch adds IsSum = False again.
    WriteAccounts(QStringLiteral("(DeleteOnCloture = True) AND (IsSum = False)"),
        QStringLiteral("Zum Löschen markierte Konten"), false);
}

} // namespace selection
