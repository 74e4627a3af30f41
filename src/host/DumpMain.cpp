// tlx5_dump: prints what a headless run left in its output folder as the scenario tests compare it
// (the workbooks read back and the log without times and folders). Further arguments name folders
// to cut from the log's paths (the suite folder, which may hold spaces); "--pin=SHEET" or
// "--pin=SHEET@FIRST:LAST" dumps only the sheets pinned, the second form only those rows.

#include "host/ScenarioDump.h"
#include "value/Error.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() < 2) {
        err << "Aufruf: tlx5_dump AUSGABEORDNER [ORDNER ...] [--pin=BLATT[@ERSTE:LETZTE] ...]" << Qt::endl;
        return 2;
    }
    try {
        const QString pinOption = QStringLiteral("--pin=");
        QStringList cut;
        QList<host::ScenarioDump::SheetPin> pins;
        for (const QString& arg : args.mid(2)) {
            if (arg.startsWith(pinOption))
                pins.append(host::ScenarioDump::pin(arg.mid(pinOption.size())));
            else
                cut.append(arg);
        }
        QTextStream(stdout) << host::ScenarioDump::folder(args[1], cut, pins);
    } catch (const value::Error& e) {
        err << e.description() << Qt::endl;
        return 1;
    }
    return 0;
}
