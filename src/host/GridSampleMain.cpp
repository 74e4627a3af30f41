// tlx5_gridsample: the spreadsheet window on a sample workbook. With --screenshot FILE it saves a
// picture of the window and ends; otherwise it runs until the window is closed.

#include "host/HostPlatform.h"
#include "host/SampleWorkbook.h"
#include "host/SpreadsheetWindow.h"
#include "xl/Application.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int shot = int(args.indexOf(QStringLiteral("--screenshot")));
    if (shot >= 0 && shot + 1 >= args.size()) {
        QTextStream(stderr) << "Aufruf: tlx5_gridsample [--screenshot DATEI]" << Qt::endl;
        return 2;
    }
    host::HostPlatform platform;
    const auto application = xl::Application::create();
    host::SampleWorkbook(*application);
    application->setStatusBar(QStringLiteral("2024 - Muster Treuhand AG - /daten/muster-2024.tdb5f"));
    host::SpreadsheetWindow window(application);
    window.resize(1100, 640);
    if (shot >= 0) {
        QApplication::processEvents();
        if (!window.saveScreenshot(args[shot + 1])) {
            QTextStream(stderr) << "Bild nicht gespeichert: " << args[shot + 1] << Qt::endl;
            return 1;
        }
        return 0;
    }
    QObject::connect(&window, &host::SpreadsheetWindow::closeRequested, &app, &QCoreApplication::quit);
    return app.exec();
}
