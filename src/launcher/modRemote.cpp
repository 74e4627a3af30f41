/*
 * Reads the names of the outside programs and the remote-support address from Opt settings,
 * writing the default back when a setting is empty, then finds each program and starts it, or
 * opens the address, through platform::programStarter(). programPath resolves a name to an
 * executable file, and startProgram joins that with the start. The message helpers report what
 * failed. AddinLibraryFile and the date functions build the file-date message of the extras
 * window.
 */
#include "launcher/modRemote.h"

#include "foundation/LocalFolder.h"
#include "foundation/Opt.h"
#include "foundation/SqlText.h"
#include "platform/ProgramStarter.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/xlsx/FileSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace launcher {

namespace {

const QString Title = QStringLiteral("Tarvel Suite 5");

// The setting's text; the default is stored first when the setting is missing or empty.
QString setting(const QString& key, const QString& defaultValue)
{
    foundation::Opt options;
    options.Init(std::nullopt, std::nullopt, std::nullopt, true);
    QString text;
    try {
        text = value::CStr(options.Item(key)).trimmed();
        // A value of only spaces is empty after trimming and is also replaced by the default in
        // the store.
        if (text.isEmpty()) {
            options.setItem(key, defaultValue);
            text = defaultValue;
        }
    } catch (const value::Error&) {
        // A read error gives the default but does not write it.
        text = defaultValue;
    }
    return text;
}

// The program's path: as given when it has a folder, else beside the add-in library or in the PATH;
// "" when it is nowhere.
QString programPath(const QString& program)
{
    // Any '/' counts as a folder, and such a path is used only when it is an executable file; no
    // search follows.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    const QString library = AddinLibraryFile();
    if (!library.isEmpty()) {
        // A program named without a folder is looked for first in the folder of the add-in library
        // file.
        const QFileInfo beside(QFileInfo(library).dir(), program);
        if (beside.isFile() && beside.isExecutable())
            return beside.absoluteFilePath();
    }
    // findExecutable gives "" when the PATH has no such program.
    return QStandardPaths::findExecutable(program);
}

// Starts the program of the setting; false when it is missing or does not start.
bool startProgram(const QString& program, const QStringList& arguments)
{
    const QString path = programPath(program);
    // An empty path short-circuits, so nothing is started.
    return !path.isEmpty() && platform::programStarter().start(path, arguments);
}

void tellNotStarted(const QString& program)
{
    ui::MsgBox(QStringLiteral("Das Programm ") + foundation::StrQuote(program)
            + QStringLiteral(" konnte nicht gestartet werden."),
        ui::style::Exclamation, Title);
}

QString checkerProgram()
{
    return setting(QStringLiteral("UpdateChecker"), QStringLiteral("TLX5Check"));
}

} // namespace

void RemoteSupportOpen()
{
    const QString url
        = setting(QStringLiteral("RemoteSupportUrl"), QStringLiteral("https://www.tarvelo.ch/fernwartung"));
    // A failed open is told with the address in quotes.
    if (!platform::programStarter().openUrl(url))
        ui::MsgBox(QStringLiteral("Die Fernwartungsseite ") + foundation::StrQuote(url)
                + QStringLiteral(" konnte nicht geöffnet werden."),
            ui::style::Exclamation, Title);
}

QString HelpPageFile()
{
    // The page lies under help/index.html, resolved against QFileInfo(...).dir() of the template
    // folder's path.
    return QFileInfo(xl::templateFolder()).dir().absoluteFilePath(QStringLiteral("help/index.html"));
}

void StartProgramRun()
{
    const QString program = setting(QStringLiteral("StartProgram"), QStringLiteral("tlx5h"));
    if (startProgram(program, {}))
        return;
    // Without the suite's start program: the help page that comes with this program.
    const QString page = HelpPageFile();
    // The page is opened only when its file exists; the message below tells a missing page apart
    // from one that would not open.
    if (QFileInfo(page).isFile() && platform::programStarter().openUrl(QUrl::fromLocalFile(page).toString()))
        return;
    ui::MsgBox(QStringLiteral("Das Programm ") + foundation::StrQuote(program)
            + QStringLiteral(" konnte nicht gestartet werden.\r\n\r\n")
            + (QFileInfo(page).isFile()
                    ? QStringLiteral("Die Hilfeseite konnte nicht geöffnet werden (kein Programm für Webseiten): ")
                    : QStringLiteral("Die Hilfeseite fehlt: "))
            + page,
        ui::style::Exclamation, Title);
}

void CheckerStart(QString& parameter)
{
    const QString program = checkerProgram();
    // An empty parameter starts the checker without arguments.
    if (!startProgram(program, parameter.isEmpty() ? QStringList() : QStringList {parameter}))
        tellNotStarted(program);
}

void CheckerStartQuiet()
{
    // The result is ignored, so a checker that fails to start gives no message.
    startProgram(checkerProgram(), {QStringLiteral("check")});
}

QString AddinLibraryFile()
{
    // The address of this function-local static lies inside the library that holds this code, so
    // ModuleFileOf names that library's file.
    static const char anchor = 0;
    return platform::ModuleFileOf(&anchor);
}

QString LibraryDateText(const QString& path)
{
    const value::Variant date = foundation::FileDateLastModified(path);
    // A null date leaves nothing after "Date=".
    return QStringLiteral("File=") + path + QStringLiteral("\r\nDate=")
        + (date.isNull() ? QString() : value::CStr(date));
}

void LibraryDateShow()
{
    ui::MsgBox(LibraryDateText(AddinLibraryFile()), ui::style::Information, QStringLiteral("FileDateLastModified"));
}

} // namespace launcher
