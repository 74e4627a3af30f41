// tlx5: the host program. It plays the suite's add-in workbook and the spreadsheet's window.

#include "core/BuildVersion.h"
#include "host/DesktopIdentity.h"
#include "host/HostCommands.h"
#include "suite/demo/DemoDataGenerator.h"
#include "platform/Clock.h"
#include "platform/QtGermanTexts.h"

#include <QApplication>
#include <QDateTime>
#include <QTextStream>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// Each .arg in usage() fills the lowest-numbered placeholder left: %1 the maximum bookings, %2 the
// default, %3 the demo-data usage line, and %4 the maximum entries.
const char* const Usage = "Aufruf: tlx5 gui [--suite ORDNER]\n"
                          "       tlx5 run --suite ORDNER --script DATEI.json [--out ORDNER]\n"
                          "       tlx5 demo\n"
                          "       %3\n"
                          "       tlx5 --version | --help\n"
                          "ANZAHL: Buchungen je Jahr, 1 bis %1 (Vorgabe %2).\n"
                          "LEISTUNGEN: zusätzliche Zeit- und Honorareinträge je Jahr, 0 bis %4 (Vorgabe 0).";

QString usage()
{
    return QString::fromUtf8(Usage)
        .arg(suite::DemoDataGenerator::MaxBookings)
        .arg(suite::DemoDataGenerator::DefaultBookings)
        .arg(host::demoDataUsage())
        .arg(suite::DemoDataGenerator::MaxEntries);
}

bool isSubcommand(int argc, char* argv[], const char* name)
{
    // Only argv[1] counts; with no arguments the result is false.
    return argc > 1 && std::strcmp(argv[1], name) == 0;
}

// TLX5_NOW ("2026-12-14T09:30:00") stands the calendar still, for runs whose output is compared.
bool pinCalendar()
{
    // Static, so the clock handed to setClock outlives this function for the whole run.
    static std::optional<platform::FixedDateClock> pinned;
    const QString now = qEnvironmentVariable("TLX5_NOW");
    // An unset or empty variable leaves the clock alone and is not an error.
    if (now.isEmpty())
        return true;
    // An unparsable value makes main return exit code 2.
    const QDateTime moment = QDateTime::fromString(now, Qt::ISODate);
    if (!moment.isValid()) {
        QTextStream(stderr) << "TLX5_NOW ist kein Zeitpunkt (JJJJ-MM-TTTHH:MM:SS): " << now << Qt::endl;
        return false;
    }
    pinned.emplace(value::Date::fromQDateTime(moment));
    platform::setClock(&*pinned);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Decided from argv before any Qt application exists, because the platform variable must be
    // set before QApplication is built.
    const bool headless = isSubcommand(argc, argv, "run") || isSubcommand(argc, argv, "demo");
    // Headless runs need no display: the windows the add-in opens stay offscreen.
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    // Only gui, run and demo get widgets; demo-data, --version, --help and unknown commands run on
    // a QCoreApplication.
    if (headless || isSubcommand(argc, argv, "gui")) {
        app = std::make_unique<QApplication>(argc, argv);
        host::presentAsDesktopProgram();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Missing German translations are only a warning; the program goes on.
    if (!platform::installGermanQtTexts(*app))
        QTextStream(stderr) << "Qts eigene Texte bleiben englisch: das Paket qt6-translations-l10n fehlt." << Qt::endl;
    if (!pinCalendar())
        return 2;
    const QStringList args = QCoreApplication::arguments();
    // args.value(1) is empty when there are no arguments, which falls through to the usage on
    // stderr.
    const QString command = args.value(1);
    const QStringList rest = args.mid(2);

    if (command == QLatin1String("gui"))
        return host::runGui(rest);
    if (command == QLatin1String("run"))
        return host::runScript(rest);
    if (command == QLatin1String("demo"))
        return host::runDemo(rest);
    if (command == QLatin1String("demo-data"))
        return host::runDemoData(rest);
    if (command == QLatin1String("--version")) {
        QTextStream(stdout) << "tlx5 " << core::BuildVersion() << Qt::endl;
        return 0;
    }
    if (command == QLatin1String("--help")) {
        QTextStream(stdout) << usage() << Qt::endl;
        return 0;
    }
    // A missing or unknown command prints the usage to stderr and returns 2, while --help prints
    // it to stdout and returns 0.
    QTextStream(stderr) << usage() << Qt::endl;
    return 2;
}
