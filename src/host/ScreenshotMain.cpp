// tlx5_screenshot: a picture of the host's window after the add-in opened a database of the suite
// folder and ran the given commands, with scripted services and no display needed.
// With --during MS the picture is taken that many milliseconds after the commands began, while they
// run (the window repaints whenever the add-in lets it process events). With --page-setup the picture
// is of the "Seite einrichten" dialog of the active sheet instead, on its tab of that number (from 0).
//   tlx5_screenshot --suite ORDNER --database NAME --png DATEI [--during MS] [--page-setup TAB] [BEFEHL ...]

#include "host/GuiHost.h"
#include "host/HostSession.h"
#include "host/PageSetupDialog.h"
#include "host/ScriptedHostServices.h"
#include "host/SpreadsheetWindow.h"
#include "xl/Application.h"
#include "xl/Worksheet.h"

#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    QString suite, database, png, during, pageSetup;
    const std::pair<const char*, QString*> named[] = {{"--suite", &suite}, {"--database", &database},
        {"--png", &png}, {"--during", &during}, {"--page-setup", &pageSetup}};
    for (const auto& [name, target] : named) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        if (at >= 0 && at + 1 < args.size()) {
            *target = args[at + 1];
            args.remove(at, 2);
        }
    }
    if (suite.isEmpty() || database.isEmpty() || png.isEmpty()) {
        err << "Aufruf: tlx5_screenshot --suite ORDNER --database NAME --png DATEI [--during MS] [--page-setup TAB] "
               "[BEFEHL ...]"
            << Qt::endl;
        return 2;
    }
    const QTemporaryDir traceFolder;
    host::ScriptedHostServices services;
    host::GuiHost gui({suite, traceFolder.filePath(QStringLiteral("trace.log"))});
    gui.window().resize(1400, 760);
    gui.window().show();
    gui.start(database);
    if (!gui.session().financeDatabaseOpen() || !gui.session().handOver()) {
        err << "Die Datenbank ist nicht geöffnet: " << database << Qt::endl;
        return 1;
    }
    bool saved = false;
    if (!during.isEmpty())
        QTimer::singleShot(during.toInt(), &gui.window(), [&] {
            // What the screen shows: the frozen sheet area keeps its last picture there.
            auto& window = gui.window();
            saved = window.screen()->grabWindow(window.winId()).save(png);
        });
    for (const QString& command : std::as_const(args))
        gui.session().command(command);
    QApplication::processEvents();
    if (!pageSetup.isEmpty()) {
        const auto sheet = gui.session().application()->ActiveSheet();
        if (!sheet) {
            err << "Kein Blatt aktiv." << Qt::endl;
            return 1;
        }
        host::PageSetupDialog dialog(*sheet, &gui.window());
        dialog.findChild<QTabWidget*>()->setCurrentIndex(pageSetup.toInt());
        dialog.show();
        QApplication::processEvents();
        saved = dialog.grab().save(png);
    } else if (during.isEmpty()) {
        saved = gui.window().saveScreenshot(png);
    }
    if (!saved) {
        err << "Bild nicht gespeichert: " << png << Qt::endl;
        return 1;
    }
    return 0;
}
