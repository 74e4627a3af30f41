/*
 * Runs scripts headless from the command line: a JSON script against a suite folder, or the demo,
 * which first creates its data when missing. Both check their inputs, print German usage or error
 * texts to stderr, then share runHeadless. runHeadless prepares a temporary trace folder and the
 * output folder and runs the script in a HostSession. Exit codes are 2 for a bad call or script, 1
 * for a failed setup or run, and 0 for success.
 */
#include "core/OnAction.h"
#include "host/DesktopIdentity.h"
#include "host/HostCommands.h"
#include "host/HostSession.h"
#include "host/RunScript.h"
#include "host/ScriptRunner.h"
#include "host/ScriptedHostServices.h"
#include "platform/OwnTemporaryFolder.h"
#include "platform/SettingsStore.h"
#include "platform/SystemErrorText.h"
#include "suite/demo/DemoDataGenerator.h"
#include "suite/demo/DemoModuleWriter.h"
#include "value/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace host {

namespace {

// Why no folder can be made in the folder for temporary files, in German: a folder is made there
// once more to learn the system's reason (Qt's own text is English).
QString temporaryFolderProblem(const platform::OwnTemporaryFolder& failed)
{
    // mkdtemp replaces the six X's with a unique name; if the probe folder is made, it is removed
    // at once.
    QByteArray probe = QFile::encodeName(QDir::tempPath() + QStringLiteral("/tlx5-XXXXXX"));
    if (::mkdtemp(probe.data())) {
        ::rmdir(probe.constData());
        // The probe succeeded, so errno says nothing about the first failure, and the folder's own
        // text is reported instead.
        return failed.errorString();
    }
    return platform::systemErrorText(errno);
}

// The script on the suite folder, headless; the workbooks and the log "run.log" go into outFolder,
// the workbooks' files into saved.
int runHeadless(const RunScript& script, const QString& suiteFolder, const QString& outFolder, QStringList* saved)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // A notice about the user settings goes to stderr but does not stop the run.
    if (const QString notice = platform::keepUserSettingsUnlessWritable(); !notice.isEmpty())
        err << notice << Qt::endl;
    // A killed run's folder is removed by the next run.
    const platform::OwnTemporaryFolder traceFolder(QDir::tempPath(), QString::fromLatin1(DesktopEntryName));
    if (!traceFolder.isValid()) {
        err << "Temporärer Ordner nicht angelegt in " << QDir::tempPath()
            << " (TMPDIR): " << temporaryFolderProblem(traceFolder) << Qt::endl;
        return 1;
    }
    if (!QDir().mkpath(outFolder)) {
        err << "Ordner nicht angelegt: " << outFolder << Qt::endl;
        return 1;
    }
    ScriptedHostServices services;
    // The trace log lives in the temporary folder, while the run's log goes beside the workbooks
    // in outFolder.
    HostSession session({suiteFolder, traceFolder.filePath(QStringLiteral("trace.log"))});
    const QString logFile = QDir(outFolder).absoluteFilePath(QStringLiteral("run.log"));
    try {
        ScriptRunner runner(session, services, out, logFile);
        const bool ok = runner.run(script, outFolder);
        // Saved files are handed back only when run returns; when an error is thrown they stay
        // unchanged.
        if (saved)
            *saved = runner.savedFiles();
        out << "Protokoll: " << logFile << Qt::endl;
        return ok ? 0 : 1;
    } catch (const value::Error& e) {
        err << e.description() << Qt::endl;
        return 1;
    }
}

// The first command step whose name the add-in does not know, as an error text; "" when all are known.
QString unknownCommand(const RunScript& script)
{
    const QStringList names = core::OnAction().CommandNames();
    for (qsizetype i = 0; i < script.steps.size(); ++i) {
        const ScriptStep& step = script.steps[i];
        // Only command steps are checked, with names compared regardless of case; steps are
        // numbered from 1 in the message.
        if (step.kind == ScriptStep::Kind::Command && !names.contains(step.command, Qt::CaseInsensitive))
            return printable(QStringLiteral("Schritt %1: unbekannter Befehl \"%2\"").arg(i + 1).arg(step.command));
    }
    return QString();
}

} // namespace

QString demoSuiteFolder()
{
    // Under the user's generic data location; the folder may not exist yet.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/tarvelo/demo/Alpenblick");
}

QString suiteFolderOrDemo(const QString& given)
{
    if (!given.isEmpty())
        return given;
    const QString demo = demoSuiteFolder();
    // Without a given folder, the demo is used only when it already exists; otherwise the result
    // is empty.
    return QFileInfo(demo).isDir() ? demo : QString();
}

int runScript(const QStringList& arguments)
{
    QTextStream err(stderr);
    const auto named = namedArguments(
        arguments, {QStringLiteral("--suite"), QStringLiteral("--script"), QStringLiteral("--out")}, err);
    // Both --suite and --script are required; a failed parse of the arguments also ends here, with
    // the usage line.
    if (!named || named->value(QStringLiteral("--suite")).isEmpty()
        || named->value(QStringLiteral("--script")).isEmpty()) {
        err << "Aufruf: tlx5 run --suite ORDNER --script DATEI.json [--out ORDNER]" << Qt::endl;
        return 2;
    }
    const QString scriptFile = named->value(QStringLiteral("--script"));
    RunScript script;
    try {
        script = RunScript::load(scriptFile);
    } catch (const value::Error& e) {
        err << e.description() << Qt::endl;
        return 2;
    }
    // Unknown commands are caught before any folder is made or the suite is opened.
    if (const QString unknown = unknownCommand(script); !unknown.isEmpty()) {
        err << unknown << Qt::endl;
        return 2;
    }
    // The script's own folder holds for the script's relative "out".
    QString outFolder = named->value(QStringLiteral("--out"));
    // --out wins over the script's "out"; a relative "out" is taken from the script file's folder,
    // and an absolute one is kept as it is.
    if (outFolder.isEmpty() && !script.out.isEmpty())
        outFolder = QFileInfo(scriptFile).absoluteDir().absoluteFilePath(script.out);
    if (outFolder.isEmpty()) {
        err << "Kein Ausgabeordner: --out oder \"out\" im Skript." << Qt::endl;
        return 2;
    }
    return runHeadless(script, named->value(QStringLiteral("--suite")), outFolder, nullptr);
}

int runDemo(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!arguments.isEmpty()) {
        err << "Aufruf: tlx5 demo" << Qt::endl;
        return 2;
    }
    const QString suiteFolder = demoSuiteFolder();
    // Beside the suite folder, not inside it, because dir() of the suite folder is its parent.
    const QString outFolder = QFileInfo(suiteFolder).dir().absoluteFilePath(QStringLiteral("Arbeitsmappen"));
    const QString openYear = suite::DemoDataGenerator::fileName(suite::DemoDataGenerator::FirstYear + 1);
    // The open year's file, one year after FirstYear, marks demo data already generated; in that
    // case only the module databases may still be missing.
    if (!QFileInfo::exists(QDir(suiteFolder).filePath(openYear))) {
        try {
            suite::DemoDataOptions options;
            options.folder = suiteFolder;
            suite::DemoDataGenerator::generate(options);
        } catch (const value::Error& e) {
            err << "Demodaten nicht angelegt: " << e.description() << Qt::endl;
            return 1;
        }
        out << "Demodaten angelegt: " << suiteFolder << Qt::endl;
    } else if (!QFileInfo::exists(QDir(suiteFolder).filePath(suite::DemoModuleWriter::ReportingFile))) {
        // Demo books written before the module databases were part of them.
        try {
            suite::DemoModuleWriter::write(suiteFolder);
        } catch (const value::Error& e) {
            err << "Demodaten nicht angelegt: " << e.description() << Qt::endl;
            return 1;
        }
        out << "Moduldatenbanken der Demo angelegt: " << suiteFolder << Qt::endl;
    }
    // The demo script is built into the program as a Qt resource.
    QFile scriptFile(QStringLiteral(":/demo/demo.json"));
    if (!scriptFile.open(QIODevice::ReadOnly)) {
        err << "Das Demoskript fehlt im Programm." << Qt::endl;
        return 1;
    }
    QStringList workbooks;
    const int status = runHeadless(RunScript::parse(scriptFile.readAll()), suiteFolder, outFolder, &workbooks);
    // Workbooks are listed even after a failed run, as far as runHeadless filled them.
    for (const QString& file : std::as_const(workbooks))
        out << "Arbeitsmappe der Demo: " << file << Qt::endl;
    return status;
}

} // namespace host
