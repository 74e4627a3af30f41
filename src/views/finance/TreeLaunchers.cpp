/*
 * Builds and fills the account-tree reports: sum views by type (1 for one account, 3 for result, 4
 * for opening and 5 for closing balances), master-detail sheets for collective accounts, the
 * coverage proof and the tax and VAT sheets. Most launchers run inside screenRestoredOnError, so a
 * thrown error turns the screen back on before it reaches the caller. A TreeRequest reaches a view
 * through setPeriod and copyGiven, which leave a view's own default wherever the request gives
 * nothing. The MovementSums returned by WriteZB travel through WriteResultWithDetail into every
 * view it writes, so they all read one set of sums.
 */
#include "views/finance/TreeLaunchers.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "core/HandlerTrace.h"
#include "core/ReportLaunch.h"
#include "core/Reports.h"
#include "foundation/Keyboard.h"
#include "foundation/ScreenState.h"
#include "foundation/Tags.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/VatEngine.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/finance/StatementLaunchers.h"
#include "views/finance/SumView.h"
#include "views/finance/TFViewMasterDetail.h"
#include "views/finance/TFViewTaxes.h"
#include "views/finance/TFViewVat2Config.h"
#include "views/finance/TFViewVat2Report.h"
#include "views/finance/TFViewZB.h"

namespace views {

using namespace core;

using views::SumView;
using views::TFViewMasterDetail;

namespace {

// Runs a launcher; an error restores the screen before it goes on to the caller.
template <typename Body> void screenRestoredOnError(Body&& body)
{
    // The error is caught only to restore the screen; the rethrow keeps the caller's error
    // handling unchanged.
    try {
        body();
    } catch (...) {
        // An error from ScreenOn itself is swallowed, so the error the caller gets is always the
        // launcher's own.
        value::ErrorsIgnored([] { foundation::ScreenOn(); });
        throw;
    }
}

// Item may give an empty pointer for an unknown key; ShowAccountOrCollective and WriteVat2Details
// test for that, the other callers pass it on as it is.
std::shared_ptr<suite::EngineAccount> accountOf(const value::Variant& key)
{
    return value::Required(value::Required(goFinanceEngine).Accounts()).Item(key);
}

void copyGiven(value::Variant& member, const value::Variant& argument)
{
    // A missing argument keeps the member as the view set it, so a request that leaves DateBeg out
    // does not clear the view's start date.
    if (!argument.isMissing())
        member = argument;
}

// The members every sum report takes from a request.
void setPeriod(SumView& view, const TreeRequest& request)
{
    copyGiven(view.JournalsToExclude, request.JournalsToExclude);
    copyGiven(view.DateBeg, request.DateBeg);
    copyGiven(view.DateEnd, request.DateEnd);
}

// Same copying as the SumView overload; the two view types share no base that holds these members.
void setPeriod(TFViewMasterDetail& view, const TreeRequest& request)
{
    copyGiven(view.JournalsToExclude, request.JournalsToExclude);
    copyGiven(view.DateBeg, request.DateBeg);
    copyGiven(view.DateEnd, request.DateEnd);
}

// An account ID of a list as a checked number; Error 13 for a word that is no number.
long accountId(const QString& word)
{
    bool ok = false;
    // Trimming lets " 12" read as 12; "12a" or an empty word fails the conversion and throws
    // below.
    const long id = word.trimmed().toLong(&ok);
    if (!ok)
        throw value::Error(value::err::TypeMismatch, QStringLiteral("Ungültige Kontonummer: ") + word);
    return id;
}

} // namespace

core::DoubleClickPolicy AccountRowDoubleClick()
{
    // A double-click on a row without an account shows this prompt, and errors from the handler
    // are ignored.
    return core::DoubleClickPolicy {
        .noItem = {QStringLiteral("Doppelklicken Sie eine Zeile mit einem Konto!"), QStringLiteral("Auszug wählen")},
        .errorsIgnored = true};
}

void ShowAccountOrCollective(const std::shared_ptr<suite::EngineAccount>& account, const TreeRequest& request)
{
    // A collective account gets its master-detail sheet, any other account a single statement.
    if (value::Required(account).IsCollective())
        WriteMasterDetail(account, request);
    else
        WriteTreeStatement(account, request);
}

void ShowAccountOrCollective(const value::Variant& key, const TreeRequest& request)
{
    const auto account = value::Required(value::Required(goFinanceEngine).Accounts()).Item(key);
    // An unknown key only beeps and writes nothing.
    if (!account) {
        ui::Beep();
        return;
    }
    ShowAccountOrCollective(account, request);
}

long WriteTreeStatement(
    const std::shared_ptr<suite::EngineAccount>& account, const TreeRequest& request, const value::Variant& ShowMode)
{
    // Always statement type 1 and never reversed; ShowMode passes through, and WriteVat2Details
    // gives 2 here.
    return WriteAccountStatement({.StatementType = 1,
        .Account = account,
        .DateBeg = request.DateBeg,
        .DateEnd = request.DateEnd,
        .JournalsToExclude = request.JournalsToExclude,
        .ShowMode = ShowMode,
        .TrafficOnly = request.TrafficOnly,
        .Reverse = false});
}

void WriteSumView(const std::shared_ptr<suite::EngineAccount>& account, const TreeRequest& request)
{
    screenRestoredOnError([&] {
        LaunchReport<SumView>(QStringLiteral("WriteSumView"), [&](SumView& view) {
            view.Account = account;
            setPeriod(view, request);
            // Typ 1 sums the one account over the request's period.
            view.Typ = 1;
            view.TrafficOnly = request.TrafficOnly;
        });
    });
}

void WriteResultAccount(long AccountID, const TreeRequest& request, const std::shared_ptr<const MovementSums>& sums)
{
    screenRestoredOnError([&] {
        LaunchReport<SumView>(QStringLiteral("WriteResult"), [&](SumView& view) {
            // The account is looked up again by its ID, narrowed to 32 bits.
            view.Account = accountOf(qint32(AccountID));
            setPeriod(view, request);
            // Typ 3 is the result layout, the same one WriteResultWithDetail uses for roots 2 and
            // 1.
            view.Typ = 3;
            view.TrafficOnly = request.TrafficOnly;
            view.WithPrevious = request.WithPrevious;
            view.WithPercent = request.WithPercent;
            view.WithBudget = request.WithBudget;
            view.SumBalanced = request.SumBalanced;
            view.Sums = sums;
        });
    });
}

void WriteResult(const QString& AccountIDs, const TreeRequest& request)
{
    ReportLaunch launch(QStringLiteral("WriteResult"));
    // Every report of the command compares with the same previous year: what keeps it from that is told once.
    const SumView::PreviousYearNotices notices;
    foundation::Tags ids;
    ids.setFull(AccountIDs);
    // Positions run from Count down to 1, so a list of three IDs is written as position 3, then 2,
    // then 1.
    for (long position = ids.Count(); position >= 1; --position) {
        const auto account = accountOf(qint32(accountId(ids.Item(value::Variant(qint32(position))))));
        if (value::Required(account).IsCollective())
            WriteMasterDetail(account, request);
        else
            WriteResultAccount(account->ID(), request);
        // Escape is checked after each report; the rest of the list is skipped, but the trace
        // below is still written.
        if (foundation::EscapePressed())
            break;
    }
    HandlerTrace(QStringLiteral("Reports"), QStringLiteral("WriteResult"), launch.ElapsedText());
}

void WriteOpeningBalances()
{
    screenRestoredOnError([] {
        LaunchReport<SumView>(QStringLiteral("WriteOpeningBalances"), [](SumView& view) {
            // The opening balance always starts at account 1 and sets no period.
            view.Account = accountOf(qint16(1));
            view.Typ = 4;
            view.Opening = true;
        });
    });
}

void WriteClosingBalances()
{
    // A YearState of 1 refuses the closing balance with a message and writes nothing.
    if (value::Required(goFinanceEngine).YearState() == 1) {
        ui::MsgBox(QStringLiteral("Eine Schlussbilanz kann nicht erstellt werden, da das \r\n"
                                  "Geschäftsjahr ist noch nicht abgeschlossen worden ist!"),
            ui::style::Exclamation, QStringLiteral("Schlussbilanz"));
        return;
    }
    screenRestoredOnError([] {
        LaunchReport<SumView>(QStringLiteral("WriteClosingBalances"), [](SumView& view) {
            view.Account = accountOf(qint16(1));
            view.Typ = 5;
        });
    });
}

void WriteMasterDetail(const std::shared_ptr<suite::EngineAccount>& account, const TreeRequest& request)
{
    screenRestoredOnError([&] {
        ReportLaunch launch(QStringLiteral("TBViewProjects"));
        auto view = std::make_shared<TFViewMasterDetail>();
        view->Account = account;
        setPeriod(*view, request);
        view->HideDeleted = true;
        view->Opening = request.Opening;
        view->TrafficOnly = request.TrafficOnly;
        // Populate runs before Finish, so the sheet is filled before Finish gets the view with its
        // account caption.
        view->Populate();
        launch.Finish(view, {QStringLiteral("Account = ") + value::Required(account).DisplayName()});
    });
}

void WriteResultWithDetail(const TreeRequest& request, bool NewWorkbook, const QString& AccountList,
    const std::shared_ptr<const MovementSums>& sums)
{
    screenRestoredOnError([&] {
        ReportLaunch launch(QStringLiteral("WriteResultWithDetail"));
        // Only the balance run without a coverage proof opens its own workbook; after WriteZB the
        // sheets go into the workbook it added.
        if (NewWorkbook)
            value::Required(goHandler).WorkBooksAdd(false);
        // Empty parts are dropped and the rest walked from the last, so "3,,7" writes account 7,
        // then 3.
        const QStringList words = AccountList.split(QLatin1Char(','), Qt::SkipEmptyParts);
        bool stopped = false;
        for (qsizetype i = words.size() - 1; i >= 0 && !stopped; --i) {
            auto view = std::make_shared<TFViewMasterDetail>();
            // Each view is registered with goReports before it populates.
            value::Required(goReports).Add(view);
            view->Account = accountOf(qint32(accountId(words[i])));
            setPeriod(*view, request);
            view->HideDeleted = true;
            view->Opening = request.Opening;
            // TrafficOnly is forced off here whatever the request says.
            view->TrafficOnly = false;
            // The sums come from WriteZB and are empty when no coverage proof ran first.
            view->Sums = sums;
            view->Populate();
            stopped = foundation::EscapePressed();
        }
        // Type 4 takes no period and keeps its refresh; any other type takes the request's period
        // and has refresh disabled.
        const auto sumView = [&](int root, int typ) {
            auto view = std::make_shared<SumView>();
            value::Required(goReports).Add(view);
            view->Account = accountOf(qint16(root));
            view->Typ = typ;
            view->Sums = sums;
            if (typ == 4) {
                view->Opening = true;
            } else {
                setPeriod(*view, request);
                view->DisableRefresh();
            }
            view->Populate();
        };
        // For a report date with movements this writes root 2 then root 1, both as type 3; at the
        // opening balance only root 1 as type 4. Escape between the two skips the second.
        if (!stopped && !request.Opening) {
            sumView(2, 3);
            stopped = foundation::EscapePressed();
        }
        if (!stopped)
            sumView(1, request.Opening ? 4 : 3);
        // Only the normal path turns the screen on here; on an error the wrapper does it.
        foundation::ScreenOn();
        HandlerTrace(QStringLiteral("Reports"), QStringLiteral("WriteResultWithDetail"), launch.ElapsedText());
    });
}

std::shared_ptr<const MovementSums> WriteZB(
    const value::Variant& DateEnd, const value::Variant& ChosenDetailAccounts, bool Opening)
{
    std::shared_ptr<const MovementSums> sums;
    screenRestoredOnError([&] {
        ReportLaunch launch(QStringLiteral("WriteZB"));
        // The coverage proof always goes into a new workbook.
        value::Required(goHandler).WorkBooksAdd(false);
        auto view = std::make_shared<views::TFViewZB>();
        view->ChosenDetailAccounts = ChosenDetailAccounts;
        view->DateEnd = DateEnd;
        view->Opening = Opening;
        view->Populate();
        // The sums are taken from the view before Finish hands it over.
        sums = view->Sums();
        launch.Finish(view);
    });
    return sums;
}

void WriteTaxes()
{
    // The taxes view needs no settings, so the configurer is empty.
    screenRestoredOnError([] { LaunchReport<views::TFViewTaxes>(QStringLiteral("WriteTaxes"), {}); });
}

void WriteVat2Config()
{
    screenRestoredOnError([] {
        ReportLaunch launch(QStringLiteral("WriteVat2Config"));
        auto view = std::make_shared<views::TFViewVat2Config>();
        value::Required(goReports).Add(view);
        view->Populate();
        foundation::ScreenOn();
        HandlerTrace(QStringLiteral("Reports"), QStringLiteral("WriteVat2Config"), launch.ElapsedText());
    });
}

void WriteVat2Report(const value::Variant& DateFrom, const value::Variant& DateTo)
{
    screenRestoredOnError([&] {
        ReportLaunch launch(QStringLiteral("WriteVat2Report"));
        auto view = std::make_shared<views::TFViewVat2Report>();
        value::Required(goReports).Add(view);
        view->DateFrom = DateFrom;
        view->DateTo = DateTo;
        view->Populate();
        foundation::ScreenOn();
        HandlerTrace(QStringLiteral("Reports"), QStringLiteral("WriteVat2Report"), launch.ElapsedText());
    });
}

void WriteVat2Details(const value::Variant& DateBeg, const value::Variant& DateEnd)
{
    // This launcher has no screen wrapper; each step catches its own errors instead.
    ReportLaunch launch(QStringLiteral("WriteVat2Details"));
    QList<value::Variant> codes;
    // If the codes cannot be read, the list stays empty and no statement is written.
    value::ErrorsIgnored([&] { codes = value::Required(value::Required(goFinanceEngine).Vat()).Codes(); });
    for (const value::Variant& entry : codes)
        value::ErrorsIgnored([&] {
            // A code without an account is skipped, and a failing statement does not stop the
            // codes after it.
            if (const auto account = accountOf(entry))
                WriteTreeStatement(
                    account, {.JournalsToExclude = QString(), .DateBeg = DateBeg, .DateEnd = DateEnd}, qint16(2));
        });
    foundation::ScreenOn();
    HandlerTrace(QStringLiteral("Reports"), QStringLiteral("WriteVat2Details"), launch.ElapsedText());
}

} // namespace views
