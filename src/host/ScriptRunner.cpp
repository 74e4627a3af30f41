/*
 * Runs a script's start, its steps and an end part on a session with scripted services, and logs
 * each part. Each part is bracketed by begin, which clears the services, queues that part's
 * answers and records counters (folder requests, closed windows, popups, sheets, prints, waits).
 * The matching finish reports only what came after those counters, collects the part's problems
 * and writes its progress line. While a runner with a log file lives, Qt's messages reach its log
 * through the file-level pointer g_logging. run calls runStart, then begin, runStep and finish for
 * each step, saves the workbooks, and closes with the "Ende" part around the session's kill.
 */
#include "host/ScriptRunner.h"

#include "host/DialogLog.h"
#include "host/HostSession.h"
#include "host/PdfPrintFolder.h"
#include "host/RunScript.h"
#include "host/ScriptedHostServices.h"
#include "platform/SystemErrorText.h"
#include "suite/interface/TraceLog.h"
#include "ui/PopupMenu.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <algorithm>
#include <cerrno>

namespace host {

namespace {

QString traceFileOf(const HostSession& session)
{
    // The constructor and logTraces both read this file, so the count of lines already seen always
    // refers to the same trace.
    const QString file = session.options().traceFile;
    return file.isEmpty() ? suite::TraceLog::defaultPath() : file;
}

// Keeps a multi-line message on one log line, e.g. "a\r\nb\tc" becomes "a / b | c". "\r\n" is
// replaced before "\n", or a stray "\r" would stay before each separator.
QString plain(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" / "));
    text.replace(QLatin1Char('\n'), QLatin1String(" / "));
    text.replace(QLatin1Char('\t'), QLatin1String(" | "));
    return text;
}

// The runner whose log takes Qt's own messages (the offscreen platform's notes, for instance).
ScriptRunner* g_logging = nullptr;

// A failed command appears as a box titled "Handler" whose text starts with "Action: ". finish
// then takes that text as the problem, unchanged.
bool isCommandFailure(const ui::MessageBoxRequest& request)
{
    return request.title == QLatin1String("Handler") && request.text.startsWith(QLatin1String("Action: "));
}

} // namespace

// m_tracesSeen starts at the trace file's current length, so the first logTraces logs only lines
// written after the runner was made.
ScriptRunner::ScriptRunner(
    HostSession& session, ScriptedHostServices& services, QTextStream& progress, const QString& logFile)
    : m_session(session)
    , m_services(services)
    , m_progress(progress)
    , m_logFile(logFile)
    , m_tracesSeen(int(suite::TraceLog(traceFileOf(session)).lines().size()))
{
    // Without a log file, m_log gets no device and log() does nothing. No Qt message handler is
    // installed either.
    if (logFile.isEmpty())
        return;
    // errno is cleared so that a value left by an earlier call is not reported. If open leaves it
    // at 0, QFile's own error text is used instead.
    errno = 0;
    if (!m_logFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw value::Error(value::err::PathFileAccessError,
            QStringLiteral("Protokoll nicht geschrieben: %1 (%2). Wählen Sie mit --out einen beschreibbaren Ordner.")
                .arg(logFile, errno ? platform::systemErrorText(errno) : m_logFile.errorString()));
    m_log.setDevice(&m_logFile);
    // The handler must be a plain function pointer, so the captureless lambda reaches the runner
    // through g_logging. The pointer is set before the handler is installed so that no message is
    // lost.
    g_logging = this;
    m_previousHandler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (g_logging)
            g_logging->log(QStringLiteral("Qt: ") + plain(message));
    });
}

ScriptRunner::~ScriptRunner()
{
    // Only the runner g_logging still points to restores the previous handler and clears the
    // pointer. The handler then stops writing to a destroyed runner.
    if (g_logging == this) {
        qInstallMessageHandler(m_previousHandler);
        g_logging = nullptr;
    }
}

void ScriptRunner::log(const QString& line)
{
    if (!m_log.device())
        return;
    m_log << printable(line) << Qt::endl;
}

// Holds shared pointers, so finish can find the sheets a part made by comparing them with the ones
// taken in begin.
std::vector<std::shared_ptr<xl::Worksheet>> ScriptRunner::allSheets() const
{
    std::vector<std::shared_ptr<xl::Worksheet>> sheets;
    for (const auto& workbook : m_session.application()->Workbooks().items())
        for (const auto& sheet : workbook->Sheets().items())
            sheets.push_back(sheet);
    return sheets;
}

bool ScriptRunner::run(const RunScript& script, const QString& outFolder)
{
    if (!outFolder.isEmpty()) {
        // The printer is set before the start so that sheets printed in any part become PDFs in
        // outFolder. It is reset to an empty printer at the end.
        m_printing = std::make_unique<PdfPrintFolder>(outFolder);
        m_session.application()->setSheetPrinter(m_printing->printer());
    }
    const bool started = runStart(script);
    bool ok = started;
    // When the start failed, no step runs and ok stays false.
    for (qsizetype i = 0; started && i < script.steps.size(); ++i) {
        // Checked before each step. For example, with 5 steps and a quit seen at i = 2, the
        // message reports 3 steps not run.
        if (m_session.quitReceived()) {
            log(QStringLiteral("Das Add-in wurde beendet; die übrigen Schritte laufen nicht."));
            m_progress << "Das Add-in wurde beendet; " << script.steps.size() - i << " Schritte nicht ausgeführt."
                       << Qt::endl;
            ok = false;
            break;
        }
        const ScriptStep& step = script.steps[i];
        Part part;
        begin(part, QStringLiteral("Schritt %1: ").arg(i + 1) + step.label(), step.answers);
        runStep(step, part);
        // finish is called before ok is tested, so every step is logged and printed even after an
        // earlier failure.
        ok = finish(part) && ok;
    }
    if (!outFolder.isEmpty()) {
        try {
            // A save that throws fails the run. m_saved then keeps whatever it held before, so the
            // loop below may log nothing.
            m_saved = m_session.saveWorkbooks(outFolder);
        } catch (const value::Error& e) {
            m_progress << "Nicht gespeichert: " << e.description() << Qt::endl;
            log(QStringLiteral("Nicht gespeichert: ") + e.description());
            ok = false;
        }
        for (const QString& file : std::as_const(m_saved)) {
            log(QStringLiteral("Gespeichert: ") + file);
            m_progress << "Gespeichert: " << file << Qt::endl;
        }
    }
    // begin runs before kill so that boxes and dialogs shown during shut-down count toward the
    // "Ende" part.
    Part end;
    begin(end, QStringLiteral("Ende"), {});
    m_session.kill();
    const bool ended = finish(end);
    m_session.application()->setSheetPrinter({});
    return ended && ok;
}

bool ScriptRunner::runStart(const RunScript& script)
{
    Part part;
    // An empty path starts the session without a database and skips the database checks below.
    const QString database = m_session.databasePath(script.database);
    begin(part, QStringLiteral("Start ") + (database.isEmpty() ? QStringLiteral("ohne Datenbank") : database),
        script.startAnswers);
    for (const QString& warning : script.warnings)
        log(QStringLiteral("Warnung: ") + warning);
    m_session.start(database);
    // The problem added here makes finish return false, and run then skips all steps.
    if (!m_session.initiated()) {
        part.problems << QStringLiteral("Das Add-in ist nicht gestartet.");
        return finish(part);
    }
    // Before the hand-over, so that the menus learn of the open modules with it.
    for (const auto& [module, file] : script.modules) {
        const QString path = m_session.databasePath(file);
        log(QStringLiteral("Modul %1: %2").arg(module, path));
        if (!m_session.openModuleDatabase(module, path))
            part.problems << QStringLiteral("Die %1 Datenbank ist nicht geöffnet: %2").arg(module, path);
    }
    if (!database.isEmpty()) {
        if (!m_session.financeDatabaseOpen())
            part.problems << QStringLiteral("Die Datenbank ist nicht geöffnet.");
        else if (!m_session.handOver())
            part.problems << QStringLiteral("Das Hauptfenster übergibt nicht an die Tabellenkalkulation.");
    }
    return finish(part);
}

void ScriptRunner::begin(Part& part, const QString& label, const ScriptAnswers& answers)
{
    part.label = label;
    log(QStringLiteral("== ") + label);
    // Boxes and dialogs are cleared, so their shown() and calls() lists hold only this part's
    // entries. For folders only the answers are cleared, so their requests keep growing and
    // foldersBefore marks where this part starts.
    m_services.boxes().clear();
    m_services.dialogs().clear();
    m_services.folders().clearAnswers();
    for (const auto& [kind, answer] : answers.dialogs)
        m_services.dialogs().enqueue(kind, answer);
    for (const ui::Answer answer : answers.messageBoxes)
        m_services.boxes().enqueue(answer);
    for (const QString& folder : answers.folders)
        m_services.folders().enqueue(folder);
    part.foldersBefore = int(m_services.folders().requests().size());
    part.foldersGiven = int(answers.folders.size());
    part.closedBefore = int(m_services.closedWindows().size());
    // The popup service may be absent; then popups count as 0 and are never logged.
    const auto popup = m_services.sheetPopup();
    if (popup)
        popup->clearAnswers();
    part.popupsBefore = popup ? int(popup->shown().size()) : 0;
    part.sheetsBefore = allSheets();
    part.printedBefore = m_printing ? m_printing->printed().size() : 0;
    part.failedBefore = m_printing ? m_printing->failed().size() : 0;
    part.waitsBefore = foundation::WaitsSoFar();
    // The clock starts last, so the time in the progress line leaves out this setup.
    part.clock.start();
}

void ScriptRunner::runStep(const ScriptStep& step, Part& part)
{
    // Command steps are not wrapped in the try below. Their failures show up through the boxes
    // finish examines.
    if (step.kind == ScriptStep::Kind::Command) {
        m_session.command(step.command);
        return;
    }
    try {
        runSheetStep(step, part);
    } catch (const value::Error& e) {
        // A sheet step's error becomes a problem with its description and number, e.g. "Kein Blatt
        // aktiv. (Fehler N)". The run then goes on.
        part.problems << QStringLiteral("%1 (Fehler %2)").arg(e.description()).arg(e.number());
    }
}

void ScriptRunner::runSheetStep(const ScriptStep& step, Part& part)
{
    xl::Application& app = *m_session.application();
    const auto workbook = step.workbook.isEmpty() ? app.ActiveWorkbook() : app.Workbooks().Item(step.workbook);
    if (!workbook)
        throw value::Error(value::err::SubscriptOutOfRange, QStringLiteral("Keine Arbeitsmappe offen."));
    const auto sheet = step.sheet.isEmpty() ? workbook->ActiveSheet() : workbook->Sheets().Item(step.sheet);
    if (!sheet)
        throw value::Error(value::err::SubscriptOutOfRange, QStringLiteral("Kein Blatt aktiv."));
    // As a user's click on the sheet's tab: the workbook and then the sheet come to the front.
    if (app.ActiveWorkbook() != workbook)
        workbook->Activate();
    if (workbook->ActiveSheet() != sheet)
        sheet->Activate();
    if (step.kind == ScriptStep::Kind::Activate)
        return;

    // The target range is selected before the click event is raised, so handlers see it as the
    // selection.
    const xl::Range target = sheet->Range(step.cell);
    target.Select();
    if (step.kind == ScriptStep::Kind::DoubleClick) {
        const bool cancel = sheet->raiseBeforeDoubleClick(target);
        log(QStringLiteral("Doppelklick abgebrochen: ") + (cancel ? QStringLiteral("Ja") : QStringLiteral("Nein")));
        return;
    }
    // The item to choose waits in the add-in's popup menu for the menu the right-click shows.
    if (const auto popup = m_services.sheetPopup(); popup && !step.choose.isEmpty())
        popup->enqueueKey(step.choose);
    const bool cancel = sheet->raiseBeforeRightClick(target);
    log(QStringLiteral("Rechtsklick abgebrochen: ") + (cancel ? QStringLiteral("Ja") : QStringLiteral("Nein")));
    // Called here with the chosen key so a missing menu item is reported. finish calls it again
    // with an empty key only for menus shown afterwards.
    logPopups(part, step.choose);
}

// Logs every menu shown since popupsBefore, one line per menu, skipping "-" separators and marking
// disabled items, e.g. "Kopieren (copy, aus)".
void ScriptRunner::logPopups(Part& part, const QString& choose)
{
    const auto popup = m_services.sheetPopup();
    const qsizetype shownNow = popup ? popup->shown().size() : 0;
    bool offered = false;
    for (qsizetype i = part.popupsBefore; i < shownNow; ++i) {
        QStringList items;
        for (const ui::PopupItem& item : popup->shown()[i]) {
            if (item.caption == QLatin1String("-"))
                continue;
            items << item.caption + QStringLiteral(" (") + item.key + (item.enabled ? QString() : QStringLiteral(", aus"))
                    + QLatin1Char(')');
            // The choice counts as offered if any newly shown menu holds an enabled item with that
            // key.
            offered = offered || (item.key == choose && item.enabled);
        }
        log(QStringLiteral("Menü: ") + items.join(QStringLiteral(" | ")));
    }
    // Advancing the mark keeps finish's own call from logging the same menus twice.
    part.popupsBefore = int(shownNow);
    if (choose.isEmpty())
        return;
    if (offered)
        log(QStringLiteral("Gewählt: ") + choose);
    else
        part.problems << QStringLiteral("Menüeintrag nicht angeboten: ") + choose;
}

void ScriptRunner::logTraces()
{
    const QStringList lines = suite::TraceLog(traceFileOf(m_session)).lines();
    for (qsizetype i = m_tracesSeen; i < lines.size(); ++i)
        log(QStringLiteral("Trace: ") + plain(lines[i]));
    // Remembering the length makes each trace line appear in the log only once, under the part in
    // which it was written.
    m_tracesSeen = int(lines.size());
}

bool ScriptRunner::finish(Part& part)
{
    // Elapsed time and waits are read before any logging, so the reported seconds leave out
    // finish's own work.
    const double seconds = double(part.clock.nsecsElapsed()) / 1e9;
    const foundation::WaitTally waits = foundation::WaitsSoFar();
    logTraces();
    logPopups(part, QString());

    for (const ui::ScriptedMessageBox::Shown& box : m_services.boxes().shown()) {
        log(QStringLiteral("Meldung [%1]: %2 -> %3%4")
                .arg(box.request.title, plain(box.request.text), ui::answerName(box.answer),
                    box.scripted ? QString() : QStringLiteral(" (ohne Antwort)")));
        // The order gives a box at most one problem: unanswered first, then a failed command, then
        // the critical icon.
        if (!box.scripted)
            part.problems << QStringLiteral("Meldung ohne Antwort: ") + plain(box.request.text);
        else if (isCommandFailure(box.request))
            part.problems << plain(box.request.text);
        else if (box.request.icon() == ui::style::Critical)
            part.problems << QStringLiteral("Fehlermeldung: ") + plain(box.request.text);
    }
    for (const ui::ScriptedCall& call : m_services.dialogs().calls()) {
        for (const QString& line : dialogLogLines(call))
            log(line);
        if (!call.scripted)
            part.problems << QStringLiteral("Dialog ohne Antwort: ") + call.kind;
    }
    const auto& requests = m_services.folders().requests();
    for (qsizetype i = part.foldersBefore; i < requests.size(); ++i) {
        log(QStringLiteral("Ordnerwahl: ") + plain(requests[i].title));
        // Requests beyond the answers given are unanswered. With 2 answers, the third new request
        // and all later ones are problems.
        if (i - part.foldersBefore >= part.foldersGiven)
            part.problems << QStringLiteral("Ordnerwahl ohne Antwort: ") + plain(requests[i].title);
    }
    const QStringList& closed = m_services.closedWindows();
    for (qsizetype i = part.closedBefore; i < closed.size(); ++i)
        part.problems << QStringLiteral("Fenster ohne Antwort geschlossen: ") + closed[i];
    // Leftover answers are only logged; they do not fail the part.
    if (const int unused = m_services.boxes().pendingAnswers() + m_services.dialogs().pending()
            + m_services.folders().pending())
        log(QStringLiteral("Nicht verwendete Antworten: %1").arg(unused));

    // A print that failed fails the part, also when the add-in did not report it.
    for (qsizetype i = qsizetype(part.failedBefore); m_printing && i < m_printing->failed().size(); ++i) {
        const QString& failed = m_printing->failed()[i];
        // Skipped when an existing problem already mentions the failed print, e.g. the add-in's
        // own error box.
        if (std::none_of(part.problems.begin(), part.problems.end(),
                [&](const QString& problem) { return problem.contains(failed); }))
            part.problems << failed;
    }
    QStringList made;
    for (const auto& sheet : allSheets())
        if (std::find(part.sheetsBefore.begin(), part.sheetsBefore.end(), sheet) == part.sheetsBefore.end())
            made << sheet->Name();
    QString line = part.label;
    if (!made.isEmpty())
        line += QStringLiteral(": ") + made.join(QStringLiteral(", "));
    // Seconds are shown with four decimals, e.g. " (1.2500 s".
    line += QStringLiteral(" (%1 s").arg(seconds, 0, 'f', 4);
    // The specified pauses are part of the time: how many and how long, so that the rest can be told.
    if (const long calls = waits.calls - part.waitsBefore.calls)
        line += QStringLiteral(", %1-mal gewartet: %2 s").arg(calls).arg(waits.seconds - part.waitsBefore.seconds, 0, 'f', 4);
    line += QLatin1Char(')');
    if (!part.problems.isEmpty())
        line += QStringLiteral(" - FEHLER: ") + part.problems.join(QStringLiteral("; "));
    log(QStringLiteral("Blätter: ") + (made.isEmpty() ? QStringLiteral("keine") : made.join(QStringLiteral(", "))));
    QStringList printedFiles;
    if (m_printing) {
        const auto& printed = m_printing->printed();
        for (std::size_t i = part.printedBefore; i < printed.size(); ++i) {
            printedFiles << QStringLiteral("Gedruckt: %1 (%2 Seiten)").arg(printed[i].file).arg(printed[i].pages);
            log(printedFiles.back());
        }
    }
    for (const QString& problem : std::as_const(part.problems))
        log(QStringLiteral("FEHLER: ") + problem);
    // The progress line comes after all log entries of the part. The printed files follow it, each
    // indented by two spaces.
    m_progress << printable(line) << Qt::endl;
    for (const QString& printed : std::as_const(printedFiles))
        m_progress << "  " << printable(printed) << Qt::endl;
    return part.problems.isEmpty();
}

} // namespace host
