// Generates the demo years with about a million movements and prints the time it took.
// bench_demo_data [bookings per year] (default 210000, about a million movements in both years).

#include "suite/demo/DemoDataGenerator.h"
#include "value/Error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir folder;
    suite::DemoDataOptions options;
    options.folder = folder.path();
    options.bookingsPerYear = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 210000;
    QElapsedTimer timer;
    timer.start();
    try {
        const suite::DemoDataResult result = suite::DemoDataGenerator::generate(options);
        const double seconds = double(timer.elapsed()) / 1000.0;
        out << "bench_demo_data: " << result.bookings << " bookings, " << result.movements << " movements in "
            << QString::number(seconds, 'f', 2) << " s (" << QString::number(result.movements / seconds, 'f', 0)
            << " movements/s)" << Qt::endl;
    } catch (const value::Error& e) {
        out << "bench_demo_data failed: " << e.description() << Qt::endl;
        return 1;
    }
    return 0;
}
