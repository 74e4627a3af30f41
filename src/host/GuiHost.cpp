/*
 * Ties a HostSession to its spreadsheet window: the window opens workbook files through the
 * application, CommandMenus run commands through the session, and the handler's MenuRefresh and
 * Quit events update the menus. Closing the window and the add-in's Quit both lead to endProgram,
 * which emits quitRequested at most once. m_ending keeps Quit from doing more once the window has
 * closed.
 */
#include "host/GuiHost.h"

#include "core/Handler.h"
#include "host/CommandMenus.h"
#include "host/Mnemonics.h"
#include "host/SpreadsheetWindow.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"

#include <QMenuBar>
#include <utility>

namespace host {

namespace {

// The workbook of the file, named and kept as the file.
std::shared_ptr<xl::Workbook> openWorkbookFile(xl::Application& application, const QString& fileName)
{
    return application.Workbooks().Open(fileName);
}

const QString AddInStopped = QStringLiteral("Das Add-in ist beendet.");

QAction* menuNamed(QMenuBar* bar, const QString& title)
{
    for (QAction* action : bar->actions())
        if (QString(action->text()).remove(u'&') == title)
            return action;
    return nullptr;
}

} // namespace

GuiHost::GuiHost(HostOptions options)
    : m_session(std::move(options))
    , m_window(std::make_unique<SpreadsheetWindow>(m_session.application()))
{
    m_window->setWorkbookOpener(&openWorkbookFile);
    m_window->setBooksFolder(m_session.options().suiteFolder);
    QMenuBar* bar = m_window->menuBar();
    m_menus = new CommandMenus(
        bar, menuNamed(bar, QStringLiteral("Fenster")), m_session.commandNames(),
        [this](const QString& command) {
            // Emitted before the command runs, so listeners act before the handler sees it.
            Q_EMIT commandStarting();
            m_session.command(command);
        },
        [this](const QString& command) {
            // Once Quit has arrived, every command is refused with the stopped text; before that,
            // the session's refusal is used.
            return m_session.quitReceived() ? AddInStopped : m_session.commandRefusal(command);
        });
    assignMnemonics(*bar);
    m_menuRefresh = m_session.events().MenuRefresh.subscribe([this](const QString&) { menuRefresh(); });
    m_quit = m_session.events().Quit.subscribe([this] { addInStopped(); });
    connect(m_window.get(), &SpreadsheetWindow::closeRequested, this, [this] {
        // Set before kill, so a Quit raised by killing the handler returns early in addInStopped.
        m_ending = true;
        m_session.kill();
        endProgram();
    });
}

GuiHost::~GuiHost()
{
    // The subscriptions go first, so events raised while the handler is killed no longer reach
    // this object.
    m_quit.reset();
    m_menuRefresh.reset();
    m_session.kill();
}

void GuiHost::start(const QString& database)
{
    m_session.start(database);
    m_menus->refreshAvailability();
    m_window->synchronize();
}

void GuiHost::menuRefresh()
{
    const core::Handler* handler = m_session.handler();
    m_menus->setRefreshEnabled(handler && handler->CanRefresh());
    m_menus->refreshAvailability();
    m_window->synchronize();
}

void GuiHost::addInStopped()
{
    m_menus->setRefreshEnabled(false);
    m_menus->refreshAvailability();
    if (m_ending)
        return;
    xl::Application& application = *m_session.application();
    if (application.Workbooks().Count() > 0) {
        // The launcher window closed while the spreadsheet waited behind it: its workbooks come back.
        application.setVisible(true);
        m_window->synchronize();
    } else if (!m_window->isVisible() || !application.Visible()) {
        endProgram();
    }
}

void GuiHost::endProgram()
{
    m_ending = true;
    // std::exchange returns the old flag, so only the first call emits.
    if (!std::exchange(m_ended, true))
        Q_EMIT quitRequested();
}

} // namespace host
