/*
 * Runs the demo-data command: it reads the named options, checks the two counts against the
 * generator's limits, runs the generator and prints every file written and the totals. Wrong
 * arguments print a message and give 2, a value::Error from the generator prints its description
 * and gives 1, and a finished run gives 0.
 */
#include "host/HostCommands.h"

#include "suite/demo/DemoDataGenerator.h"
#include "value/Error.h"

#include <QTextStream>

namespace host {

QString demoDataUsage()
{
    return QStringLiteral("tlx5 demo-data --out ORDNER [--bookings ANZAHL] [--entries LEISTUNGEN]");
}

int runDemoData(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString usage = QStringLiteral("Aufruf: ") + demoDataUsage();
    const auto named = namedArguments(arguments, {QStringLiteral("--out"), QStringLiteral("--bookings"), QStringLiteral("--entries")}, err);
    // A failed parse and a missing or empty --out both end with the usage line and exit code 2.
    if (!named || named->value(QStringLiteral("--out")).isEmpty()) {
        err << usage << Qt::endl;
        return 2;
    }
    suite::DemoDataOptions options;
    options.folder = named->value(QStringLiteral("--out"));
    // Only the bookings get the generator's default here; entriesPerYear keeps its default from
    // DemoDataOptions when --entries is absent.
    options.bookingsPerYear = suite::DemoDataGenerator::DefaultBookings;
    // A count given with its option, from low to high a year; false after the message when it is not.
    const auto count = [&](const QString& option, const char* what, int low, int high, int& target) {
        if (!named->contains(option))
            return true;
        bool ok = false;
        // A text that is no number leaves ok false, so it is reported like one out of range, e.g.
        // "--bookings abc".
        target = named->value(option).toInt(&ok);
        if (ok && target >= low && target <= high)
            return true;
        err << "Ungültige Anzahl " << what << ": " << named->value(option) << " (" << low << " bis " << high
            << " je Jahr)" << Qt::endl;
        return false;
    };
    // The checks short-circuit: a bad --bookings is reported alone and --entries is not looked at;
    // bookings need at least 1, entries may be 0.
    if (!count(QStringLiteral("--bookings"), "Buchungen", 1, suite::DemoDataGenerator::MaxBookings,
            options.bookingsPerYear)
        || !count(QStringLiteral("--entries"), "Leistungen", 0, suite::DemoDataGenerator::MaxEntries,
            options.entriesPerYear))
        return 2;
    try {
        const suite::DemoDataResult result = suite::DemoDataGenerator::generate(options);
        // The year files are printed before the module files, one path per line.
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
