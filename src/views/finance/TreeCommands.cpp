// The Finance commands of the account-tree reports (see OnAction.h): sums, result, opening and
// closing balances, the notarial balance with the coverage proof.

#include "views/finance/TreeCommands.h"

#include "core/OnAction.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "core/HandlerTrace.h"
#include "core/ReportLaunch.h"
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
#include "value/Required.h"
#include "views/finance/TreeLaunchers.h"
#include "views/finance/modZB.h"

namespace views {

using namespace core;

namespace {

// The last confirmed answers of the result dialog, shown again by the next F_ViewResult.
struct ResultAnswers {
    value::Variant JournalsToExclude = QString();
    value::Variant DateFrom;
    value::Variant DateTo;
    qint16 Opening = 0;
    qint16 WithPrevious = 0;
    qint16 WithPercent = 0;
    qint16 SumBalanced = 0;
    qint16 TrafficOnly = 0;
};

void F_ViewSum()
{
    auto& dialog = value::Required(value::Required(goSuiteInterface).SumDialog());
    dialog.Show();
    WriteResult(dialog.AccountIDs(),
        {.JournalsToExclude = dialog.JournalsToExclude(), .DateBeg = dialog.DateFrom(), .DateEnd = dialog.DateTo(),
            .SumBalanced = dialog.SumBalanced() != 0, .TrafficOnly = dialog.TrafficOnly() != 0});
}

void F_ViewResult(ResultAnswers& a)
{
    auto& dialog = value::Required(value::Required(goSuiteInterface).ResultDialog());
    dialog.JournalsToExclude = a.JournalsToExclude;
    dialog.DateFrom = a.DateFrom;
    dialog.DateTo = a.DateTo;
    dialog.Opening = a.Opening;
    dialog.WithPrevious = a.WithPrevious;
    dialog.WithPercent = a.WithPercent;
    dialog.SumBalanced = a.SumBalanced;
    dialog.TrafficOnly = a.TrafficOnly;
    dialog.Show();
    if (dialog.Canceled())
        return;
    a = {dialog.JournalsToExclude, dialog.DateFrom, dialog.DateTo, dialog.Opening, dialog.WithPrevious,
        dialog.WithPercent, dialog.SumBalanced, dialog.TrafficOnly};
    WriteResult(dialog.AccountIDs(),
        {.JournalsToExclude = a.JournalsToExclude, .DateBeg = a.DateFrom, .DateEnd = a.DateTo,
            .Opening = a.Opening != 0, .WithPrevious = a.WithPrevious != 0, .WithPercent = a.WithPercent != 0,
            .SumBalanced = a.SumBalanced != 0, .TrafficOnly = a.TrafficOnly != 0});
}

void F_ViewBalanceAndIncomeEx()
{
    auto& dialog = value::Required(value::Required(goSuiteInterface).CoverageDialog());
    dialog.Show();
    if (dialog.Canceled())
        return;
    if (dialog.WithCoverage() || dialog.WithBalance())
        ui::MsgBox(QStringLiteral("Bitte um etwas Geduld!\r\nDiese Auswertung kann einige Zeit in Anspruch nehmen."),
            ui::style::Information, QStringLiteral("Tarvel Suite 5"));
    const ReportLaunch clock(QString {});
    views::CreatedTimeSet();
    bool coverage = false;
    std::shared_ptr<const views::MovementSums> sums;
    if (dialog.WithCoverage()) {
        sums = WriteZB(dialog.DateEnd(), dialog.DetailAccounts(), dialog.Opening());
        coverage = true;
    }
    if (foundation::EscapePressed())
        return;
    if (dialog.WithBalance())
        WriteResultWithDetail({.JournalsToExclude = QString(), .DateBeg = QString(), .DateEnd = dialog.DateEnd(),
                                  .Opening = dialog.Opening()},
            !coverage, value::CStr(dialog.DetailAccounts()), sums);
    HandlerTrace(QStringLiteral("modMain"), QStringLiteral("ViewResultWithDetail"), clock.ElapsedText(),
        QStringLiteral("(Notariatsbilanz und Deckungsnachweis)"));
}

void F_ViewVat()
{
    auto& dialog = value::Required(value::Required(goSuiteInterface).VatDialog());
    dialog.Show();
    if (dialog.Canceled())
        return;
    auto& vat = value::Required(value::Required(goFinanceEngine).Vat());
    vat.Compute(dialog.DateFrom(), dialog.DateTo(), value::Variant());
    if (dialog.WithReset())
        vat.Reset();
    if (dialog.WithNewWorkbook())
        value::Required(goHandler).WorkBooksAdd(false);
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

} // namespace

void BindTreeCommands(OnAction& commands)
{
    commands.bind(QStringLiteral("F_ViewSum"), F_ViewSum);
    // The answers live as long as the command object.
    commands.bind(QStringLiteral("F_ViewResult"), [answers = std::make_shared<ResultAnswers>()] { F_ViewResult(*answers); });
    commands.bind(QStringLiteral("F_ViewOpenBalances"), [] { WriteOpeningBalances(); });
    commands.bind(QStringLiteral("F_ViewClotureBalance"), [] { WriteClosingBalances(); });
    commands.bind(QStringLiteral("F_ViewBalanceAndIncomeEx"), F_ViewBalanceAndIncomeEx);
    commands.bind(QStringLiteral("F_ViewVat"), F_ViewVat);
    commands.bind(QStringLiteral("F_ViewTaxes"), [] { WriteTaxes(); });
}

} // namespace views
