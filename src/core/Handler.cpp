/*
 * Runs the add-in's life cycle for the host: the constructor installs the command dispatcher,
 * setXLApp joins a spreadsheet application and its workbook events, Start calls Init
 * (configuration, launcher window, version text, InitWork) and then opens a database, and Kill
 * tears everything down once per application. Tini stops the suite work through StopWork while
 * m_stopping tells EndIfAddInWorkbook to stay out, so workbooks closed during shut-down start no
 * second shut-down. OnAction lets one command run at a time through mbBusy and forwards it to the
 * dispatcher in goOnAction. The handler writes goHandler, goConfig, goXLApp, gbUseNew,
 * gbExcelManual, gsVersions and the launcher slots, which the rest of the add-in reads.
 */
#include "core/Handler.h"

#include "core/AddInWiring.h"
#include "core/BuildVersion.h"
#include "core/Globals.h"
#include "core/HandlerTrace.h"
#include "core/LauncherWindow.h"
#include "core/OnAction.h"
#include "core/ReportView.h"
#include "core/StartUp.h"
#include "foundation/Config.h"
#include "foundation/DepPolicy.h"
#include "foundation/Keyboard.h"
#include "foundation/LocalFolder.h"
#include "foundation/ScreenState.h"
#include "foundation/Wait.h"
#include "foundation/WorkbookTags.h"
#include "jet/Database.h"
#include "platform/EventPump.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/PropertyModule.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"

namespace core {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A flag as text through value::CStr, used only in the trace lines.
QString boolText(bool flag)
{
    return value::CStr(value::Variant(flag));
}

} // namespace

Handler::Handler()
{
    // The command dispatcher replaces any earlier one in goOnAction, and the local folder is
    // emptied.
    foundation::DisableDepPolicy();
    goOnAction = std::make_shared<core::OnAction>();
    foundation::LocalDirClear();
}

Handler::~Handler()
{
    // goHandler is cleared only if it still points to this handler, so destroying a second handler
    // leaves the first one registered.
    goOnAction.reset();
    if (goHandler == this)
        goHandler = nullptr;
}

void Handler::setXLApp(std::shared_ptr<xl::Application> application)
{
    // The old application's subscriptions are dropped before the slot is replaced, so its events
    // no longer reach this handler; mbKilled is cleared so Kill can run once for the new
    // application.
    m_newWorkbook.reset();
    m_workbookBeforeClose.reset();
    moXLapp = std::move(application);
    goXLApp = moXLapp;
    mbKilled = false;
    if (!moXLapp)
        return;
    m_newWorkbook = moXLapp->events().NewWorkbook.subscribe([](const std::shared_ptr<xl::Workbook>& workbook) {
        HandlerTrace(QStringLiteral("NewWorkbook"), workbook->Name());
    });
    m_workbookBeforeClose
        = moXLapp->events().WorkbookBeforeClose.subscribe([this](const std::shared_ptr<xl::Workbook>& workbook, bool&) {
              HandlerTrace(QStringLiteral("WorkbookBeforeClose"), workbook->Name(),
                  QStringLiteral("TLX5_TAG=") + boolText(foundation::IsMarkedWorkbook(workbook)));
              EndIfAddInWorkbook(workbook, true);
          });
}

QString Handler::Version() const
{
    return BuildVersion();
}

// --- Life cycle ---

void Handler::Start(const QString& DatabaseName)
{
    Init();
    if (!m_initiated)
        return;
    // An empty name starts without a database; otherwise the open is followed by
    // foundation::Wait(5) before the launcher lists are rebuilt.
    if (!DatabaseName.isEmpty()) {
        FinanceDatabaseOpen(DatabaseName, false);
        foundation::Wait(5);
        LauncherRequired()->FilesRefresh();
        TraceStatus();
    }
    MainFormShow(false);
}

void Handler::Init()
{
    // A started handler is not initialised again; the first handler to initialise claims
    // goHandler.
    if (m_initiated)
        return;
    if (!goHandler)
        goHandler = this;
    goConfig = std::make_shared<foundation::Config>();
    // The configuration stores UseOld and its inverse is written back as UseNew; example: UseOld
    // absent reads as false, so gbUseNew is true and the newer launcher is made.
    gbUseNew = !value::CBool(goConfig->Item(QStringLiteral("UseOld"), false));
    goConfig->setItem(QStringLiteral("UseNew"), gbUseNew);
    gbExcelManual = value::CBool(goConfig->Item(QStringLiteral("ExcelManual"), false));
    auto& window = gbUseNew ? gfrmMain : gfrmMainOld;
    // An existing window is kept; without an installed factory the slot stays null.
    if (!window)
        window = createLauncherWindow(gbUseNew);

    try {
        const QString excelVersion = value::Required(moXLapp).Version();
        // gsVersions gets two or three lines joined by CRLF: the handler, the host add-in only
        // when XLAversion was set, and the host application's version.
        gsVersions = QStringLiteral("Handler (") + Version() + QLatin1Char(')');
        if (!m_xlaVersion.isEmpty())
            gsVersions += CRLF + QStringLiteral("Excel-AddIn (") + m_xlaVersion + QLatin1Char(')');
        gsVersions += CRLF + QStringLiteral("Excel (") + excelVersion + QLatin1Char(')');

        // A false InitWork and any exception both end in Kill; m_initiated stays false, so Start
        // returns without opening anything.
        if (InitWork()) {
            m_initiated = true;
            if (!gbUseNew && gfrmMainOld)
                gfrmMainOld->Init();
        } else {
            Kill();
        }
    } catch (...) {
        ui::MsgBox(
            QStringLiteral("Handler.Init: ") + value::CaughtErrorDescription(), ui::style::Critical, ui::HandlerTitle);
        Kill();
    }
}

void Handler::Kill()
{
    // mbKilled limits Kill to one run per application; setXLApp clears it.
    if (mbKilled)
        return;
    mbKilled = true;
    // Keeps the handler alive when the host lets go of it on Quit.
    const auto self = weak_from_this().lock();

    value::ErrorsIgnored([] {
        // The slot is emptied before Unload, so code reached from the window's close finds no
        // launcher in use.
        auto& slot = gbUseNew ? gfrmMain : gfrmMainOld;
        const auto window = std::exchange(slot, nullptr);
        if (window)
            window->Unload();
    });
    value::ErrorsIgnored([this] { Tini(); });
    // Also after a start that failed before Tini had anything to stop.
    goConfig.reset();
    // Quit is raised after the suite work is stopped and before the application slots are cleared,
    // so its listeners can still reach the application.
    value::ErrorsIgnored([this] { m_events.Quit.raise(); });
    value::ErrorsIgnored([] { foundation::Wait(5); });
    m_newWorkbook.reset();
    m_workbookBeforeClose.reset();
    goXLApp.reset();
    moXLapp.reset();
    goHandler = nullptr;
}

void Handler::Tini()
{
    if (!m_initiated)
        return;
    // m_stopping stays true for the whole of StopWork, so workbooks released inside it do not lead
    // EndIfAddInWorkbook to call Kill.
    m_stopping = true;
    try {
        StopWork();
        // m_initiated is cleared only after StopWork succeeds; on failure it stays true, and the
        // older window and the configuration are left as they are.
        m_initiated = false;
    } catch (...) {
        m_stopping = false;
        ui::MsgBox(
            QStringLiteral("Handler.Tini: ") + value::CaughtErrorDescription(), ui::style::Critical, ui::HandlerTitle);
        return;
    }
    m_stopping = false;
    value::ErrorsIgnored([] {
        if (!gbUseNew && gfrmMainOld)
            gfrmMainOld->Tini();
    });
    goConfig.reset();
}

// --- Commands ---

void Handler::OnAction(const QString& Action)
{
    // Commands are dropped before start-up and while another one runs.
    if (!m_initiated || mbBusy)
        return;
    // Busy before the host gets to process its events: a command arriving now is dropped.
    mbBusy = true;
    // Clears mbBusy on every exit of the method, the early return and the exception path included.
    struct BusyEnd {
        bool& busy;
        ~BusyEnd() { busy = false; }
    } busyEnd {mbBusy};
    // Holds the handler for the command's length when the host owns it through a shared_ptr; empty
    // otherwise.
    const auto self = weak_from_this().lock();

    platform::eventPump().processEvents();
    // The events just processed may have stopped the handler.
    if (!m_initiated)
        return;
    HandlerTrace(QStringLiteral("OnAction"), QStringLiteral("Action=") + Action);
    foundation::ResetEscape();
    // Every command except F_EditEntryEdit is preceded by the suite interface's BeforeAction.
    if (Action != QLatin1String("F_EditEntryEdit"))
        value::Required(goSuiteInterface).BeforeAction();

    try {
        // A local copy keeps the dispatcher alive even if goOnAction is reset while the command
        // runs.
        const auto commands = goOnAction;
        value::Required(commands).Invoke(Action);
    } catch (...) {
        const QString description = value::CaughtErrorDescription();
        // The failed command may have left the screen frozen.
        value::ErrorsIgnored([] { foundation::ScreenOn(); });
        HandlerTrace(QStringLiteral("Handler"), QStringLiteral("OnAction"), QStringLiteral("Err=") + description);
        ui::MsgBox(QStringLiteral("Action: ") + Action + CRLF + QStringLiteral("Err: ") + description,
            ui::style::Information, QStringLiteral("Handler"));
    }
}

void Handler::setInterface(std::shared_ptr<suite::SuiteInterface> suiteInterface)
{
    // The old interface's service entry is taken back before the new one is joined; an empty
    // interface gets none.
    if (m_interface)
        m_interface->setAddInServiceEntry({});
    m_interface = std::move(suiteInterface);
    if (m_interface)
        m_interface->setAddInServiceEntry([this](const value::Variant& name) { return ServiceEntry(name); });
}

value::Variant Handler::ServiceEntry(const value::Variant& Par0, const value::Variant&, const value::Variant&,
    const value::Variant&, const value::Variant&, const value::Variant&, const value::Variant&, const value::Variant&,
    const value::Variant&, const value::Variant&)
{
    const auto& make = addInWiring().newMultiSelectForm;
    // Only the first argument counts: the string MultiSelect with a form factory installed in the
    // add-in wiring; every other call returns an empty Variant.
    if (make && Par0.isString() && Par0.stringValue() == QLatin1String("MultiSelect"))
        return value::Variant(make());
    return value::Variant();
}

// --- State ---

bool Handler::DatabaseIsOpenFinance() const
{
    return FinanceDatabaseIsOpen();
}

bool Handler::DatabaseIsOpenReporting() const
{
    // Each module slot is copied before the test, so a null slot reads as closed.
    const auto module = goReportingModule;
    return module && module->Database();
}

bool Handler::DatabaseIsOpenRemitex() const
{
    const auto module = goRemitexModule;
    return module && module->Database();
}

bool Handler::DatabaseIsOpenLiegen() const
{
    const auto module = goPropertyModule;
    return module && module->DatabaseIsOpen();
}

void Handler::MenuRefreshUpdate(const value::Variant& DoRefresh)
{
    // Example: MenuRefreshUpdate() with no Finance database gives false, with one open and an
    // active view that view's CanRefresh; MenuRefreshUpdate(true) sets true regardless.
    if (DoRefresh.isMissing()) {
        m_canRefresh = false;
        if (FinanceDatabaseIsOpen()) {
            if (const auto view = goActiveView)
                m_canRefresh = view->CanRefresh();
        }
    } else {
        m_canRefresh = value::CBool(DoRefresh);
    }
    HandlerTrace(QStringLiteral("MenuRefreshUpdate"), QStringLiteral("CanRefresh=") + boolText(m_canRefresh));
    TraceStatus();
    // A named string because the event passes its argument by non-const reference.
    QString item = QStringLiteral("Refresh");
    m_events.MenuRefresh.raise(item);
}

bool Handler::MenuAllUpdate()
{
    HandlerTrace(QStringLiteral("MenuAllUpdate"));
    TraceStatus();
    QString item = QStringLiteral("*");
    m_events.MenuRefresh.raise(item);
    return false;
}

void Handler::TraceStatus()
{
    HandlerTrace(QStringLiteral("Status"),
        QStringLiteral(" - DbOpenF=") + boolText(DatabaseIsOpenFinance()) + QStringLiteral(" - DbOpenR=")
            + boolText(DatabaseIsOpenReporting()) + QStringLiteral(" - DbOpenX=") + boolText(DatabaseIsOpenRemitex())
            + QStringLiteral(" - DbOpenT=") + boolText(DatabaseIsOpenVavurazediz()) + QStringLiteral(" - CanRefresh=")
            + boolText(CanRefresh()));
}

// --- Workbooks ---

void Handler::WorkBooksAdd(const value::Variant& IsTLX5)
{
    // Left out counts as false, so the new workbook gets no suite tag.
    foundation::WorkbookAdd(IsTLX5.isMissing() ? false : value::CBool(IsTLX5));
}

void Handler::WorkBooksClose()
{
    const auto application = goXLApp;
    if (!application)
        return;
    // A copy: releasing a workbook may change the list.
    const auto workbooks = application->Workbooks().items();
    // After the first add-in workbook has called Kill, any further one reaches Kill again, which
    // returns at once on mbKilled.
    for (const auto& workbook : workbooks)
        EndIfAddInWorkbook(workbook, false);
}

void Handler::EndIfAddInWorkbook(const std::shared_ptr<xl::Workbook>& workbook, bool closing)
{
    if (!foundation::IsAddInWorkbook(workbook))
        return;
    // During the handler's own shut-down (Tini alone, or Kill) nothing more: no second shut-down and
    // no Quit.
    if (m_stopping)
        return;
    // Copied before Kill, which resets moXLapp and goXLApp, so the status text below still reaches
    // the application.
    const auto application = moXLapp;
    Kill();
    if (!closing)
        return;
    // The shut-down took the year out of the status bar: it tells why every command is gone.
    value::ErrorsIgnored([&] {
        value::Required(application).setStatusBar(
            QStringLiteral("Das Add-in ist beendet: die Arbeitsmappe %1 wurde geschlossen.").arg(workbook->Name()));
    });
    // The host asked about its changes before it closed it.
    workbook->setSaved(true);
}

} // namespace core
