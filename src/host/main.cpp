// tlx5: the host program. It plays the suite's add-in workbook and the spreadsheet's window.

#include "core/BuildVersion.h"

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
    QTextStream err(stderr);
    err << "Aufruf: tlx5 --version" << Qt::endl;
    return 2;
}
