#include "host/HostCommands.h"

#include "suite/demo/DemoDataGenerator.h"
#include "value/Error.h"

#include <QTextStream>

namespace host {

int runDemoData(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString usage = QStringLiteral("Aufruf: tlx5 demo-data --out ORDNER [--bookings ANZAHL] [--entries ANZAHL]");
    const auto named = namedArguments(arguments, {QStringLiteral("--out"), QStringLiteral("--bookings"), QStringLiteral("--entries")}, err);
    if (!named || named->value(QStringLiteral("--out")).isEmpty()) {
        err << usage << Qt::endl;
        return 2;
    }
    suite::DemoDataOptions options;
    options.folder = named->value(QStringLiteral("--out"));
    options.bookingsPerYear = suite::DemoDataGenerator::DefaultBookings;
    if (named->contains(QStringLiteral("--bookings"))) {
        bool ok = false;
        options.bookingsPerYear = named->value(QStringLiteral("--bookings")).toInt(&ok);
        if (!ok || options.bookingsPerYear < 1 || options.bookingsPerYear > suite::DemoDataGenerator::MaxBookings) {
            err << "Ungültige Anzahl Buchungen: " << named->value(QStringLiteral("--bookings")) << " (1 bis "
                << suite::DemoDataGenerator::MaxBookings << " je Jahr)" << Qt::endl;
            return 2;
        }
    }
    if (named->contains(QStringLiteral("--entries"))) {
        bool ok = false;
        options.entriesPerYear = named->value(QStringLiteral("--entries")).toInt(&ok);
        if (!ok || options.entriesPerYear < 0 || options.entriesPerYear > suite::DemoDataGenerator::MaxEntries) {
            err << "Ungültige Anzahl Leistungen: " << named->value(QStringLiteral("--entries")) << " (0 bis "
                << suite::DemoDataGenerator::MaxEntries << " je Jahr)" << Qt::endl;
            return 2;
        }
    }
    try {
        const suite::DemoDataResult result = suite::DemoDataGenerator::generate(options);
        for (const QString& file : result.files + result.moduleFiles)
            out << file << Qt::endl;
        out << result.bookings << " Buchungen, " << result.movements << " Bewegungen" << Qt::endl;
    } catch (const value::Error& e) {
        err << e.description() << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace host
