// tlx5_screenshot: a picture of the host's window after the add-in opened a database of the suite
// folder and ran the given commands, with scripted services and no display needed.
// With --during MS the picture is taken that many milliseconds after the commands began, while they
// run (the window repaints whenever the add-in lets it process events). --answers gives the dialogs'
// answers as a run script does ({"BalanceEvolutionDialog": {"Account": "1020"}}); --select-chart
// selects the first chart of the active sheet at the end, as a click would; --size sets the
// window's size (1400x760 unless given). With --page-setup the picture is of the "Seite einrichten"
// dialog of the active sheet instead, on its tab of that number (from 0).
//   tlx5_screenshot --suite ORDNER --database NAME --png DATEI [--during MS] [--answers JSON]
//                   [--select-chart] [--size BxH] [--page-setup TAB] [BEFEHL ...]

#include "host/GuiHost.h"
#include "host/HostSession.h"
#include "host/PageSetupDialog.h"
#include "host/ScriptedHostServices.h"
#include "host/SpreadsheetWindow.h"
#include "xl/Application.h"
#include "xl/ChartObject.h"
#include "xl/ChartObjects.h"
#include "xl/Worksheet.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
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
    QString suite, database, png, during, answers, pageSetup, size = QStringLiteral("1400x760");
    const std::pair<const char*, QString*> named[] = {{"--suite", &suite}, {"--database", &database}, {"--png", &png},
        {"--during", &during}, {"--answers", &answers}, {"--size", &size}, {"--page-setup", &pageSetup}};
    for (const auto& [name, target] : named) {
        const qsizetype at = args.indexOf(QLatin1String(name));
        if (at >= 0 && at + 1 < args.size()) {
            *target = args[at + 1];
            args.remove(at, 2);
        }
    }
    const bool selectChart = args.removeAll(QStringLiteral("--select-chart")) > 0;
    const QJsonDocument answered = QJsonDocument::fromJson(answers.toUtf8());
    const QStringList sides = size.split(u'x');
    const QSize windowSize = sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
    if (suite.isEmpty() || database.isEmpty() || png.isEmpty() || (!answers.isEmpty() && !answered.isObject())
        || windowSize.isEmpty()) {
        err << "Aufruf: tlx5_screenshot --suite ORDNER --database NAME --png DATEI [--during MS] [--answers JSON]"
               " [--select-chart] [--size BxH] [--page-setup TAB] [BEFEHL ...]"
            << Qt::endl;
        return 2;
    }
    const QTemporaryDir traceFolder;
    host::ScriptedHostServices services;
    host::GuiHost gui({suite, traceFolder.filePath(QStringLiteral("trace.log"))});
    const QJsonObject dialogs = answered.object();
    for (auto it = dialogs.begin(); it != dialogs.end(); ++it)
        services.dialogs().answer(it.key(), it.value().toObject().toVariantMap());
    gui.window().resize(windowSize);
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
    const auto sheet = gui.session().application()->ActiveSheet();
    if (selectChart && sheet && sheet->ChartObjects().Count() > 0)
        sheet->ChartObjects().items().front()->Select();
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
