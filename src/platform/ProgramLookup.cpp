/*
 * Finds the program for a file. DesktopProgramLookup returns the file itself when it is an
 * executable file; otherwise it asks xdg-mime for the default desktop entry of the type its
 * extension gives, reads that entry's Exec line and looks up its first word in the PATH. Each step
 * that yields nothing ends in NoAssociation. programLookup() hands out a process-wide lookup that
 * setProgramLookup() can swap for another, such as FakeProgramLookup, whose table maps lowercase
 * extensions with their dot to programs.
 */
#include "platform/ProgramLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

QString desktopEntryFor(const QString& mimeType)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // A query that hangs is given up after five seconds; a timeout, a crash or a nonzero exit all
    // mean no association.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    // Only the first line of the output counts, trimmed of its line end.
    return QString::fromLocal8Bit(query.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

QString execValue(const QString& desktopFile)
{
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bool inEntry = false;
    // Only the [Desktop Entry] group counts, since each group header resets the flag. An Exec= in
    // a later group is skipped, and the first Exec= in the entry wins.
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QStringLiteral("[Desktop Entry]");
        else if (inEntry && line.startsWith(QStringLiteral("Exec=")))
            return line.mid(5);
    }
    return {};
}

ProgramLookup* g_lookup = nullptr;

} // namespace

QString DesktopProgramLookup::execProgram(const QString& exec)
{
    const QString text = exec.trimmed();
    if (!text.startsWith(QLatin1Char('"')))
        return text.section(QLatin1Char(' '), 0, 0);
    QString word;
    // Quoted: the characters up to the closing quote, a backslash taking the next character as it
    // is. Example: "a b" %f gives a b; without a closing quote the rest of the text is taken.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('"'))
            break;
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size())
            ++i;
        word += text[i];
    }
    return word;
}

ProgramLookupResult DesktopProgramLookup::find(const QString& file, const QString& folder)
{
    // An empty name, or a given folder that is not a folder, counts as not found. A missing file
    // itself does not, since the type comes from the name alone.
    if (file.isEmpty() || (!folder.isEmpty() && !QFileInfo(folder).isDir()))
        return {FileNotFound, {}};
    const QString path = QFileInfo(file).isAbsolute() || folder.isEmpty() ? file : QDir(folder).filePath(file);
    const QFileInfo info(path);
    // Only an existing executable regular file is its own program; a folder or a plain file goes
    // on to the association.
    if (info.isFile() && info.isExecutable())
        return {Found, info.absoluteFilePath()};

    // MatchExtension looks at the name only, so the file need not exist. An unknown extension
    // gives the default type and thus no association.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    if (type.isDefault())
        return {NoAssociation, {}};
    const QString entry = desktopEntryFor(type.name());
    const QString desktopFile
        = entry.isEmpty() ? QString() : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
    const QString program = desktopFile.isEmpty() ? QString() : execProgram(execValue(desktopFile));
    // The Exec word is looked up in the PATH; a word not found there gives no association.
    const QString found = program.isEmpty() ? QString() : QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return {NoAssociation, {}};
    return {Found, found};
}

ProgramLookupResult FakeProgramLookup::find(const QString& file, const QString& /*folder*/)
{
    if (file.isEmpty())
        return {FileNotFound, {}};
    const QString suffix = QFileInfo(file).suffix().toLower();
    // The key is a dot plus the lowercase suffix, matching the lowercase keys associate() stores,
    // so Report.XLSX looks up .xlsx. The folder is ignored.
    const QString program = suffix.isEmpty() ? QString() : m_programs.value(QLatin1Char('.') + suffix);
    if (program.isEmpty())
        return {NoAssociation, {}};
    return {Found, program};
}

ProgramLookup& programLookup()
{
    static DesktopProgramLookup desktop;
    // A null g_lookup falls back to the one desktop lookup, made on first use.
    return g_lookup ? *g_lookup : desktop;
}

void setProgramLookup(ProgramLookup* lookup)
{
    g_lookup = lookup;
}

} // namespace platform
