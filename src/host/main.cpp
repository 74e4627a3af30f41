// tlx5: the host program. It plays the suite's add-in workbook and the spreadsheet's window.

#include "core/BuildVersion.h"
#include "host/DemoDataCommand.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.contains(QStringLiteral("--version"))) {
        out << "tlx5 " << core::BuildVersion() << Qt::endl;
        return 0;
    }
    if (args.size() > 1 && args[1] == QLatin1String("demo-data"))
        return runDemoData(args.mid(2));
    QTextStream err(stderr);
    err << "Aufruf: tlx5 --version | tlx5 demo-data --out ORDNER [--bookings ANZAHL]" << Qt::endl;
    return 2;
}
