/*
 * Runs the windowed host: it parses --suite, installs the Qt services for the whole run, builds a
 * GuiHost on the chosen folder and routes the application's sheet printing through the window's
 * printer, with its messages in the status bar. Each menu command and each print first tells the
 * printing object that a command started. The host's quitRequested ends the event loop, and a quit
 * already received while starting returns 1 without entering it.
 */
#include "host/GuiHost.h"
#include "host/HostCommands.h"
#include "host/QtHostServices.h"
#include "host/SheetPrintDialog.h"
#include "host/SpreadsheetWindow.h"
#include "platform/SettingsStore.h"
#include "ui/MessageBox.h"
#include "xl/Application.h"

#include <QApplication>
#include <QStatusBar>
#include <QTextStream>

namespace host {

int runGui(const QStringList& arguments)
{
    QTextStream err(stderr);
    const auto named = namedArguments(arguments, {QStringLiteral("--suite")}, err);
    if (!named) {
        err << "Aufruf: tlx5 gui [--suite ORDNER]" << Qt::endl;
        return 2;
    }
    QtHostServices services;
    // A settings notice goes to stderr and also to a message box, and then the program goes on.
    if (const QString notice = platform::keepUserSettingsUnlessWritable(); !notice.isEmpty()) {
        err << notice << Qt::endl;
        ui::MsgBox(notice, ui::style::Exclamation, QStringLiteral("tlx5"));
    }
    GuiHost host({suiteFolderOrDemo(named->value(QStringLiteral("--suite"))), QString()});
    WindowPrinting printing(&host.window());
    printing.setFirstFolder(host.session().options().suiteFolder);
    host.session().application()->setSheetPrinter(printing.printer());
    printing.setStatusShown([&host](const QString& text, int timeout) {
        if (text.isEmpty())
            host.window().statusBar()->clearMessage();
        else
            host.window().statusBar()->showMessage(text, timeout);
    });
    // Each command, and each print the user asks for, asks for the printer once.
    QObject::connect(&host, &GuiHost::commandStarting, [&printing] { printing.commandStarted(); });
    QObject::connect(&host.window(), &SpreadsheetWindow::printStarting, [&printing] { printing.commandStarted(); });
    // exit, not quit: quit asks the windows to close, and the spreadsheet window leaves that to the host.
    QObject::connect(
        &host, &GuiHost::quitRequested, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    host.start();
    if (host.session().quitReceived())
        return 1;
    return QApplication::exec();
}

} // namespace host
