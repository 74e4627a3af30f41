#include "host/DemoDataCommand.h"

#include "suite/demo/DemoDataGenerator.h"
#include "value/Error.h"

#include <QTextStream>

int runDemoData(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    suite::DemoDataOptions options;
    options.bookingsPerYear = suite::DemoDataGenerator::DefaultBookings;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--out") && hasValue) {
            options.folder = arguments[++i];
        } else if (a == QLatin1String("--bookings") && hasValue) {
            bool ok = false;
            options.bookingsPerYear = arguments[++i].toInt(&ok);
            if (!ok || options.bookingsPerYear < 1) {
                err << "Ungültige Anzahl Buchungen: " << arguments[i] << Qt::endl;
                return 2;
            }
        } else {
            err << "Unbekanntes Argument: " << a << Qt::endl;
            options.folder.clear();
            break;
        }
    }
    if (options.folder.isEmpty()) {
        err << "Aufruf: tlx5 demo-data --out ORDNER [--bookings ANZAHL]" << Qt::endl;
        return 2;
    }
    try {
        const suite::DemoDataResult result = suite::DemoDataGenerator::generate(options);
        for (const QString& file : result.files)
            out << file << Qt::endl;
        out << result.bookings << " Buchungen, " << result.movements << " Bewegungen" << Qt::endl;
    } catch (const value::Error& e) {
        err << e.description() << Qt::endl;
        return 1;
    }
    return 0;
}
