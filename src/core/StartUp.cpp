/*
 * Brings the suite's outside objects up in two stages and takes them down again through the add-in
 * slots. InitWork makes the interface and the four module objects and hands each module the
 * interface or a module made before it. It then calls StartWork, which starts the interface and
 * sets up the view registry, the Finance engine with its callback and the popup menu. Any raise on
 * that path lands in InitWork's single catch, which runs StopWork over whatever was made. StopWork
 * wraps each release in ErrorsIgnored, so one failing step does not keep the later ones from
 * running.
 */
#include "core/StartUp.h"

#include "core/CallInterface.h"
#include "core/Globals.h"
#include "core/Handler.h"
#include "core/HandlerTrace.h"
#include "core/LauncherWindow.h"
#include "core/PopUp.h"
#include "core/ReportView.h"
#include "core/Reports.h"
#include "core/SuiteFactory.h"
#include "foundation/ScreenState.h"
#include "foundation/SqlText.h"
#include "foundation/Wait.h"
#include "platform/EventPump.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/BillingModule.h"
#include "suite/modules/PropertyModule.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "ui/MessageBox.h"
#include "ui/MousePointer.h"
#include "value/Error.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "xl/Application.h"
#include "xl/Workbooks.h"

namespace core {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString SuiteTitle = QStringLiteral("Tarvel Suite 5");

} // namespace

bool InitWork()
{
    // Grows by one name before each creation, so the failure box shows the step reached. A failing
    // Billing creation shows "New Interface; New Reporting; New Billing" after the first line.
    QString steps = QStringLiteral("InitWork:") + CRLF + QStringLiteral("New Interface");
    try {
        goSuiteInterface = NewSuiteInterface();
        foundation::Wait(5);
        value::Required(goHandler).setInterface(goSuiteInterface);
        value::Required(goSuiteInterface).setExcelApp(goXLApp);

        HandlerTrace(QStringLiteral("InitWork"),
            QStringLiteral("Version=") + foundation::StrQuote(value::Required(goHandler).Version()));
        HandlerTrace(QStringLiteral("InitWork"), QStringLiteral("Excel"),
            QStringLiteral("Version=") + foundation::StrQuote(value::Required(goXLApp).Version()));
        HandlerTrace(QStringLiteral("InitWork"), QStringLiteral("Exce-AddIn"),
            QStringLiteral("Version=") + foundation::StrQuote(value::Required(goHandler).XLAversion()));
        HandlerTrace(QStringLiteral("InitWork"), QStringLiteral("started"));
        // Cleared here so that the StartWork call below gets past its guard on a second InitWork
        // as well.
        gbWorkStarted = false;

        // Each module object: the step noted, the object made into its slot, a wait, the join.
        const auto newModule = [&steps](const char* step, auto& slot, auto make, auto join) {
            steps += QStringLiteral("; New ") + QLatin1String(step);
            slot = make();
            foundation::Wait(5);
            join(value::Required(slot));
        };
        // The order is needed: Billing is joined to goReportingModule and Liegen to
        // goBillingModule, so each of those must be set before the next join.
        newModule("Reporting", goReportingModule, NewReportingModule,
            [](suite::ReportingModule& module) { module.setInterface(goSuiteInterface); });
        newModule("Billing", goBillingModule, NewBillingModule,
            [](suite::BillingModule& module) { module.setReporting(goReportingModule); });
        newModule("Liegen", goPropertyModule, NewPropertyModule,
            [](suite::PropertyModule& module) { module.setBilling(goBillingModule); });
        newModule("Remitex", goRemitexModule, NewRemitexModule,
            [](suite::RemitexModule& module) { module.setInterface(goSuiteInterface); });

        HandlerTrace(QStringLiteral("InitWork"), QStringLiteral("done"));
        StartWork();
        return true;
    } catch (...) {
        ui::MsgBox(value::CaughtErrorDescription(), ui::style::OKOnly, ui::HandlerTitle);
        StopWork();
        ui::MsgBox(QStringLiteral("InitWork: DLLs nicht korrekt installiert!") + CRLF + steps, ui::style::Critical,
            SuiteTitle);
        return false;
    }
}

void StartWork()
{
    // A second call before the next InitWork does nothing.
    if (gbWorkStarted)
        return;
    gbWorkStarted = true;
    platform::eventPump().processEvents();
    HandlerTrace(QStringLiteral("StartWork"), QStringLiteral("started"));

    try {
        value::Required(goSuiteInterface).Start();
    } catch (...) {
        ErrorShow(value::CaughtErrorDescription());
        value::ErrorsIgnored([] { value::Required(goSuiteInterface).Terminate(); });
        goSuiteInterface.reset();
        value::ErrorsIgnored([] { value::Required(goHandler).setInterface(nullptr); });
    }

    goReports = std::make_shared<Reports>();
    goFinanceEngine = value::Required(goSuiteInterface).FinanceEngine();
    goCallInterface = std::make_shared<CallInterface>();
    // The engine calls back through goCallInterface; StopWork drops this slot early in shut-down.
    value::Required(goFinanceEngine).setCallback(goCallInterface);
    PopUpCreate();
    HandlerTrace(QStringLiteral("StartWork"), QStringLiteral("done"));
}

void StopWork()
{
    HandlerTrace(QStringLiteral("StopWork"), QStringLiteral("started"));
    // The popup goes first. The Finance database is closed next, while the engine still exists for
    // the opening-balance check that closing runs.
    value::ErrorsIgnored([] { PopUpRelease(); });
    value::ErrorsIgnored([] { FinanceDatabaseClose(); });
    // The engine keeps its own reference to the callback.
    goCallInterface.reset();

    value::ErrorsIgnored([] { value::Required(goRemitexModule).setInterface(nullptr); });
    value::ErrorsIgnored([] { value::Required(goRemitexModule).Terminate(); });
    goRemitexModule.reset();

    value::ErrorsIgnored([] { value::Required(goPropertyModule).Terminate(); });
    goPropertyModule.reset();

    // The views go; their sheets stay in the workbooks without a view behind them.
    goActiveView.reset();
    // The registry's destructor releases each view; a raise from that is ignored, so shut-down
    // goes on.
    value::ErrorsIgnored([] { goReports.reset(); });

    value::ErrorsIgnored([] { value::Required(goBillingModule).Terminate(); });
    goBillingModule.reset();

    value::ErrorsIgnored([] { value::Required(goReportingModule).setInterface(nullptr); });
    value::ErrorsIgnored([] { value::Required(goReportingModule).Terminate(); });
    goReportingModule.reset();

    value::ErrorsIgnored([] { value::Required(goHandler).WorkBooksClose(); });
    HandlerTrace(QStringLiteral("StopWork"), QStringLiteral("done"));

    // The interface goes only after every module and the Handler's workbooks. The engine, taken
    // from it in StartWork, is terminated last.
    value::ErrorsIgnored([] { value::Required(goSuiteInterface).Terminate(); });
    goSuiteInterface.reset();
    value::ErrorsIgnored([] { value::Required(goHandler).setInterface(nullptr); });

    value::ErrorsIgnored([] { value::Required(goFinanceEngine).Terminate(); });
    goFinanceEngine.reset();
}

void ErrorShow(const QString& description)
{
    ui::MsgBox(description, ui::style::Critical, SuiteTitle);
}

void MainFormShow(bool ExcelGo)
{
    // The spreadsheet is hidden before the launcher window shows.
    value::Required(goXLApp).setVisible(false);
    ui::MousePointerDefault();
    LauncherRequired()->ShowIt(ExcelGo);
}

void MainFormHide()
{
    // A tagged workbook is added only when the application has none open.
    if (value::Required(goXLApp).Workbooks().Count() == 0)
        value::Required(goHandler).WorkBooksAdd(true);
    LauncherRequired()->Hide();
    value::Required(goHandler).MenuAllUpdate();
    foundation::ScreenOn();
}

} // namespace core
