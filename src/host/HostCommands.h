#pragma once
// The subcommands of the program tlx5, one function each; the arguments are those after the
// subcommand's name. Each returns the exit status: 0 done, 1 failed, 2 wrong arguments.

#include <QHash>
#include <QStringList>
#include <optional>

class QTextStream;

namespace host {

// tlx5 gui [--suite DIR]: the window (on the demo's books when no folder is given and `tlx5 demo`
// wrote them); needs the QApplication. Ends when the add-in quits.
int runGui(const QStringList& arguments);
// tlx5 run --suite DIR --script FILE [--out DIR]: the script headless; 1 when a part of it failed.
int runScript(const QStringList& arguments);
// tlx5 demo: the demo suite (made when missing) under the user's data folder, the demo script on it,
// and where the workbook went.
int runDemo(const QStringList& arguments);
// tlx5 demo-data --out DIR [--bookings N] [--entries N]: writes the demo Finance years and the
// module databases (with N more time-and-fee entries a year) into DIR.
int runDemoData(const QStringList& arguments);
// The usage line of demo-data, as --help shows it.
QString demoDataUsage();

// The folder `tlx5 demo` writes the demo books into ($XDG_DATA_HOME/tarvelo/demo/Alpenblick).
QString demoSuiteFolder();
// The suite folder given, else the demo's folder when it exists, else "" (the working folder).
QString suiteFolderOrDemo(const QString& given);

// "--name value" pairs of the allowed names; nullopt (with the reason on err) for anything else.
std::optional<QHash<QString, QString>> namedArguments(
    const QStringList& arguments, const QStringList& allowed, QTextStream& err);

} // namespace host
