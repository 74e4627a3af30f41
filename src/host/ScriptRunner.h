#pragma once
// ScriptRunner: runs a script on a session as a user would: starts the handler on the script's
// database, opens the script's module databases, clicks the launcher window's hand-over, then runs
// the steps in order, each with its
// answers queued on the scripted services. It writes one progress line per step (its label, the
// sheets it made, the seconds, the waits among them) and a log of everything each step showed: message boxes with their
// answers, the suite's dialogs with what they held, popup menus, the trace lines.
//
// A part of the run fails when the handler reported a failed command ("Action: ..."), a box with the
// critical icon appeared, a message box, dialog or folder chooser asked without a scripted answer, a
// modal window had to be closed unanswered, the sheet or the popup item a step names was not there,
// or (at the start) the handler did not start or the database or a module database did not open.
// Sheets printed during the run become PDF files in the output folder (PdfPrintFolder), each named
// in the log and the progress line of its part; a print that could not be written fails its part.
// The run goes on after a failed step; it stops when the start failed or the add-in quit.

#include "foundation/Wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace xl {
class Worksheet;
}

namespace host {

class HostSession;
class PdfPrintFolder;
class ScriptedHostServices;
struct RunScript;
struct ScriptAnswers;
struct ScriptStep;

class ScriptRunner {
public:
    // The log goes to logFile (made anew; "" for no log); while the runner lives, Qt's own messages go
    // there too.
    ScriptRunner(HostSession& session, ScriptedHostServices& services, QTextStream& progress, const QString& logFile);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // The whole run: start, steps, saving every workbook into outFolder ("" saves nothing), shut-down.
    // True when no part failed. Error 75 when the log cannot be written.
    bool run(const RunScript& script, const QString& outFolder);
    const QStringList& savedFiles() const { return m_saved; }

private:
    struct Part {
        QString label;
        QElapsedTimer clock;
        std::vector<std::shared_ptr<xl::Worksheet>> sheetsBefore;
        int popupsBefore = 0;
        int foldersBefore = 0;
        int foldersGiven = 0;
        int closedBefore = 0;
        std::size_t printedBefore = 0;
        qsizetype failedBefore = 0;
        foundation::WaitTally waitsBefore;
        QStringList problems;
    };

    void begin(Part& part, const QString& label, const ScriptAnswers& answers);
    // Logs what the part showed and prints its line; true when it did not fail.
    bool finish(Part& part);
    bool runStart(const RunScript& script);
    void runStep(const ScriptStep& step, Part& part);
    void runSheetStep(const ScriptStep& step, Part& part);
    void logPopups(Part& part, const QString& choose);
    void logTraces();
    void log(const QString& line);
    std::vector<std::shared_ptr<xl::Worksheet>> allSheets() const;

    HostSession& m_session;
    ScriptedHostServices& m_services;
    QTextStream& m_progress;
    QFile m_logFile;
    QTextStream m_log;
    int m_tracesSeen = 0;
    QtMessageHandler m_previousHandler = nullptr;
    QStringList m_saved;
    std::unique_ptr<PdfPrintFolder> m_printing;
};

} // namespace host
