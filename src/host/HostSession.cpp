/*
 * Owns the application object and the handler of one run. The constructor installs file support
 * and a global suite factory on the given folder, and start makes a handler and forwards its
 * MenuRefresh and Quit events. The other methods pass commands, database opening and saving
 * through to the handler or the application. Most of them do nothing, or answer false or empty,
 * while no handler has been started.
 */
#include "host/HostSession.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "core/LauncherWindow.h"
#include "core/OnAction.h"
#include "core/SuiteFactory.h"
#include "launcher/AddInWiring.h"
#include "launcher/ModuleDatabases.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/DatabaseModule.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/xlsx/FileSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace host {

const QString HostSession::HostVersion = QStringLiteral("tlx5 5.2");

HostSession::HostSession(HostOptions options)
    : m_options(std::move(options))
    , m_application(xl::Application::create())
{
    if (!m_options.suiteFolder.isEmpty())
        m_options.suiteFolder = QFileInfo(m_options.suiteFolder).absoluteFilePath();
    xl::installFileSupport(*m_application);
    core::SuiteFactory factory;
    suite::SuiteInterface::Services services;
    services.traceFile = m_options.traceFile;
    services.dataFolder = m_options.suiteFolder;
    // services is copied into the factory, so each interface it makes gets the same trace file and
    // data folder.
    factory.newInterface = [services] { return std::make_shared<suite::SuiteInterface>(services); };
    core::setSuiteFactory(factory);
    launcher::WireAddIn();
}

HostSession::~HostSession()
{
    if (m_handler)
        m_handler->Kill();
    m_menuRefresh.reset();
    m_quitSubscription.reset();
    m_handler.reset();
    // The global factory is cleared last, after the handler is gone.
    core::setSuiteFactory({});
}

QString HostSession::databasePath(const QString& name) const
{
    if (name.isEmpty())
        return name;
    // Relative names resolve against the suite folder, or the working folder when there is none;
    // an empty name stays empty, so nothing is opened.
    return QDir(m_options.suiteFolder.isEmpty() ? QDir::currentPath() : m_options.suiteFolder).absoluteFilePath(name);
}

void HostSession::start(const QString& database)
{
    // Each call makes a new handler and replaces the subscriptions of the one before.
    m_handler = std::make_shared<core::Handler>();
    m_menuRefresh = m_handler->events().MenuRefresh.subscribe([this](QString& item) { m_events.MenuRefresh.raise(item); });
    m_quitSubscription = m_handler->events().Quit.subscribe([this] {
        // m_quit is set before listeners hear Quit, so quitReceived is already true for them.
        m_quit = true;
        m_events.Quit.raise();
    });
    m_handler->setXLAversion(HostVersion);
    m_handler->setXLApp(m_application);
    m_handler->Start(databasePath(database));
}

bool HostSession::handOver()
{
    // Hands over by clicking the launcher's btnExcel button; false when no launcher window is
    // shown or the button is missing or disabled.
    auto* window = dynamic_cast<QWidget*>(core::LauncherInUse().get());
    if (!window || !window->isVisible())
        return false;
    auto* button = window->findChild<QAbstractButton*>(QStringLiteral("btnExcel"));
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

void HostSession::command(const QString& name)
{
    if (m_handler)
        m_handler->OnAction(name);
}

QStringList HostSession::commandNames() const
{
    // The command object exists from the handler's creation; the names are the same for every one.
    return core::OnAction().CommandNames();
}

bool HostSession::initiated() const
{
    return m_handler && m_handler->Initiated();
}

bool HostSession::financeDatabaseOpen() const
{
    return m_handler && m_handler->DatabaseIsOpenFinance();
}

bool HostSession::openModuleDatabase(const QString& module, const QString& file)
{
    const auto object = launcher::ModuleDatabaseObject(module);
    if (!object || !initiated())
        return false;
    const QString path = databasePath(file);
    object->DatabaseOpen(path);
    // Success is read back: the module's database name must equal the absolute path that was asked
    // for.
    return object->DatabaseName() == QFileInfo(path).absoluteFilePath();
}

QString HostSession::commandRefusal(const QString& command) const
{
    const auto onAction = core::goOnAction;
    if (!initiated() || !onAction)
        return QString();
    try {
        return onAction->CommandRefusal(command);
    } catch (const value::Error&) {
        return QString();
    }
}

void HostSession::kill()
{
    if (m_handler)
        m_handler->Kill();
}

QStringList HostSession::saveWorkbooks(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw value::Error(value::err::ApplicationDefined, QStringLiteral("Ordner nicht angelegt: ") + folder);
    QStringList files;
    // A copy: saving renames the workbooks.
    const auto workbooks = m_application->Workbooks().items();
    for (const auto& workbook : workbooks) {
        QString name = workbook->Name();
        // Matched without regard to case: "Book.XLSX" is saved as Book.xlsx and "Report" as
        // Report.xlsx, in the given folder.
        if (name.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
            name.chop(5);
        const QString file = QDir(folder).absoluteFilePath(name + QStringLiteral(".xlsx"));
        workbook->SaveAs(file);
        files << file;
    }
    return files;
}

} // namespace host
