#include "host/GuiHost.h"

#include "core/Handler.h"
#include "host/CommandMenus.h"
#include "host/Mnemonics.h"
#include "host/SpreadsheetWindow.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/xlsx/FileSupport.h"

#include <QMenuBar>

namespace host {

namespace {

// Reads the file into a new workbook; the workbook goes again when the file cannot be read.
std::shared_ptr<xl::Workbook> openWorkbookFile(xl::Application& application, const QString& fileName)
{
    const auto workbook = application.Workbooks().Add();
    try {
        xl::loadWorkbook(workbook, fileName);
    } catch (...) {
        workbook->Close(false);
        throw;
    }
    return workbook;
}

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
    QMenuBar* bar = m_window->menuBar();
    m_menus = new CommandMenus(
        bar, menuNamed(bar, QStringLiteral("Fenster")), m_session.commandNames(),
        [this](const QString& command) {
            Q_EMIT commandStarting();
            m_session.command(command);
        },
        [this](const QString& command) { return m_session.commandRefusal(command); });
    assignMnemonics(*bar);
    m_menuRefresh = m_session.events().MenuRefresh.subscribe([this](const QString&) { menuRefresh(); });
    m_quit = m_session.events().Quit.subscribe([this] { Q_EMIT quitRequested(); });
    connect(m_window.get(), &SpreadsheetWindow::closeRequested, this, [this] { m_session.kill(); });
}

GuiHost::~GuiHost()
{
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

} // namespace host
