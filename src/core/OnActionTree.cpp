// The Finance commands of the account-tree reports (see OnAction.h): sums, result, opening and
// closing balances, the notarial balance with the coverage proof.

#include "core/OnAction.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "core/HandlerTrace.h"
#include "core/ReportLaunch.h"
#include "core/Required.h"
#include "core/TreeLaunchers.h"
#include "foundation/Keyboard.h"
#include "suite/dialogs/CoverageDialog.h"
#include "suite/dialogs/ResultDialog.h"
#include "suite/dialogs/SumDialog.h"
#include "suite/dialogs/VatDialog.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/VatEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "views/finance/modZB.h"

namespace core {

void OnAction::bindTreeCommands()
{
    // F_ViewSum and F_ViewResult are bound as members; F_ViewResult keeps its answers in
    // m_resultAnswers between calls.
    bind(QStringLiteral("F_ViewSum"), [this] { F_ViewSum(); });
    bind(QStringLiteral("F_ViewResult"), [this] { F_ViewResult(); });
    bind(QStringLiteral("F_ViewOpenBalances"), [] { WriteOpeningBalances(); });
    bind(QStringLiteral("F_ViewClotureBalance"), [] { WriteClosingBalances(); });
    bind(QStringLiteral("F_ViewBalanceAndIncomeEx"), [] { F_ViewBalanceAndIncomeEx(); });
    bind(QStringLiteral("F_ViewVat"), [] { F_ViewVat(); });
    bind(QStringLiteral("F_ViewTaxes"), [] { WriteTaxes(); });
}

void OnAction::F_ViewSum()
{
    // The nested Required raises when either the suite interface or its sum dialog is missing,
    // before anything is shown.
    auto& dialog = Required(Required(goSuiteInterface).SumDialog());
    dialog.Show();
    // There is no cancel check here, so the result is written with whatever the dialog holds after
    // Show. Its numeric flags become bool through != 0.
    WriteResult(dialog.AccountIDs(),
        {.JournalsToExclude = dialog.JournalsToExclude(), .DateBeg = dialog.DateFrom(), .DateEnd = dialog.DateTo(),
            .SumBalanced = dialog.SumBalanced() != 0, .TrafficOnly = dialog.TrafficOnly() != 0});
}

void OnAction::F_ViewResult()
{
    auto& dialog = Required(Required(goSuiteInterface).ResultDialog());
    // The previous answers fill the dialog before Show, so it reopens with the last confirmed
    // choices.
    ResultAnswers& a = m_resultAnswers;
    dialog.JournalsToExclude = a.JournalsToExclude;
    dialog.DateFrom = a.DateFrom;
    dialog.DateTo = a.DateTo;
    dialog.Opening = a.Opening;
    dialog.WithPrevious = a.WithPrevious;
    dialog.WithPercent = a.WithPercent;
    dialog.SumBalanced = a.SumBalanced;
    dialog.TrafficOnly = a.TrafficOnly;
    dialog.Show();
    // A canceled dialog leaves m_resultAnswers unchanged, so the next call shows the answers from
    // before.
    if (dialog.Canceled())
        return;
    // This is a positional initialisation, so its order must match ResultAnswers' field order.
    a = {dialog.JournalsToExclude, dialog.DateFrom, dialog.DateTo, dialog.Opening, dialog.WithPrevious,
        dialog.WithPercent, dialog.SumBalanced, dialog.TrafficOnly};
    WriteResult(dialog.AccountIDs(),
        {.JournalsToExclude = a.JournalsToExclude, .DateBeg = a.DateFrom, .DateEnd = a.DateTo,
            .Opening = a.Opening != 0, .WithPrevious = a.WithPrevious != 0, .WithPercent = a.WithPercent != 0,
            .SumBalanced = a.SumBalanced != 0, .TrafficOnly = a.TrafficOnly != 0});
}

void OnAction::F_ViewBalanceAndIncomeEx()
{
    auto& dialog = Required(Required(goSuiteInterface).CoverageDialog());
    dialog.Show();
    if (dialog.Canceled())
        return;
    // The patience message appears only when one of the two slow parts is chosen.
    if (dialog.WithCoverage() || dialog.WithBalance())
        ui::MsgBox(QStringLiteral("Bitte um etwas Geduld!\r\nDiese Auswertung kann einige Zeit in Anspruch nehmen."),
            ui::style::Information, QStringLiteral("Tarvel Suite 5"));
    // The clock starts before any writing, so the traced time covers coverage and balance
    // together.
    const ReportLaunch clock(QString {});
    views::CreatedTimeSet();
    bool coverage = false;
    if (dialog.WithCoverage()) {
        WriteZB(dialog.DateEnd(), dialog.DetailAccounts(), dialog.Opening());
        coverage = true;
    }
    // Escape pressed after the coverage part ends the command before the balance part and before
    // the trace.
    if (foundation::EscapePressed())
        return;
    if (dialog.WithBalance())
        WriteResultWithDetail({.JournalsToExclude = QString(), .DateBeg = QString(), .DateEnd = dialog.DateEnd(),
                                  .Opening = dialog.Opening()},
            !coverage, value::CStr(dialog.DetailAccounts()));
    HandlerTrace(QStringLiteral("modMain"), QStringLiteral("ViewResultWithDetail"), clock.ElapsedText(),
        QStringLiteral("(Notariatsbilanz und Deckungsnachweis)"));
}

void OnAction::F_ViewVat()
{
    auto& dialog = Required(Required(goSuiteInterface).VatDialog());
    dialog.Show();
    if (dialog.Canceled())
        return;
    // The VAT figures are computed once for the dialog's dates before any optional output. Reset,
    // when chosen, follows the computation.
    auto& vat = Required(Required(goFinanceEngine).Vat());
    vat.Compute(dialog.DateFrom(), dialog.DateTo(), value::Variant());
    if (dialog.WithReset())
        vat.Reset();
    // A new workbook, when chosen, is added before the configuration, result, details and report
    // outputs.
    if (dialog.WithNewWorkbook())
        Required(goHandler).WorkBooksAdd(false);
    if (dialog.WithConfig())
        WriteVat2Config();
    if (dialog.WithResult())
        WriteResult(QStringLiteral("1;2"), {.JournalsToExclude = value::Variant::null(), .DateBeg = dialog.DateFrom(),
                                               .DateEnd = dialog.DateTo(), .TrafficOnly = true});
    if (dialog.WithDetails())
        WriteVat2Details(dialog.DateFrom(), dialog.DateTo());
    if (dialog.WithReport())
        WriteVat2Report(dialog.DateFrom(), dialog.DateTo());
}

} // namespace core
