// tlx5_dump: prints what a headless run left in its output folder as the scenario tests compare it
// (the workbooks read back and the log without times and folders). Further arguments name folders
// to cut from the log's paths (the suite folder, which may hold spaces).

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
        err << "Aufruf: tlx5_dump AUSGABEORDNER [ORDNER ...]" << Qt::endl;
        return 2;
    }
    try {
        QTextStream(stdout) << host::ScenarioDump::folder(args[1], args.mid(2));
    } catch (const value::Error& e) {
        err << e.description() << Qt::endl;
        return 1;
    }
    return 0;
}
