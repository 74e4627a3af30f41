/*
 * Finds a writable local folder, opens the folder chooser and reports file facts. Writability is
 * proven by creating, writing and deleting a probe file with a random name. DefaultLocalFolder
 * tries candidates from the environment in a fixed order and falls back to /tmp. LocalFolderGet
 * ignores stored LocalDir settings: it deletes that key from four option sections before choosing,
 * and again when save is set.
 */
#include "foundation/LocalFolder.h"

#include "foundation/Opt.h"
#include "foundation/TextFunctions.h"
#include "platform/Environment.h"
#include "ui/FolderChooser.h"
#include "value/Error.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cmath>

namespace foundation {

QString ChooseFolder(qint32 ownerWindow, const QString& title, const QString& startFolder)
{
    QString start = QDir::currentPath();
    // A start folder that is missing or not writable falls back to the current directory.
    if (!startFolder.isEmpty() && FolderIsWritable(startFolder, false))
        start = startFolder;
    return BrowseForFolder(title, start, ownerWindow, true, std::nullopt, false, false);
}

QString BrowseForFolder(const QString& title, const QString& startFolder, qint32 ownerWindow, bool statusLine,
    const std::optional<QString>& rootFolder, bool newDialogStyle, bool includeFiles)
{
    ui::FolderRequest request;
    // With the status line set, a title of "$" means no title text.
    request.title = statusLine && title == QStringLiteral("$") ? QString() : title;
    request.startFolder = startFolder;
    request.owner = ownerWindow;
    request.statusLine = statusLine;
    request.rootFolder = rootFolder.value_or(QString());
    request.newDialogStyle = newDialogStyle;
    request.includeFiles = includeFiles;
    return ui::folderChooser().browse(request);
}

bool FolderIsWritable(const QString& folder, bool existenceOnly)
{
    // Blank paths, and paths naming a file rather than a folder, count as missing.
    const bool exists = !folder.trimmed().isEmpty() && QFileInfo(folder).isDir();
    if (existenceOnly || !exists)
        return exists;
    QFile probe(PathCombine(folder, ProbeFileName()));
    bool result = probe.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (result) {
        // Success needs all 11 bytes written and flushed; a folder that allows opening but fails
        // on writing still gives false.
        result = probe.write("HelloWorld!") == 11 && probe.flush();
        probe.close();
    }
    // The probe is removed whether or not the write worked, so a failed probe leaves no file
    // behind.
    probe.remove();
    return result;
}

QString ProbeFileName()
{
    // This is a number from 0 to 1000000, padded with zeros to six digits and placed between the
    // marks: 4711 gives _$_$_004711_$_$_.
    const auto number = qint64(std::llround(QRandomGenerator::global()->generateDouble() * 1000000.0));
    const QString mark = QStringLiteral("_$_$_");
    return mark + StrNumPad(std::int32_t(number), 6, QStringLiteral("0")) + mark;
}

QString DefaultLocalFolder(bool existenceOnly)
{
    const platform::Environment& env = platform::environment();
    const QString home = env.variable(QStringLiteral("HOME"));
    const QString documents = env.documentsFolder();
    // A home folder that is not set gives no candidate (and no relative path).
    const auto inHome = [&](const QString& name) { return Trim(home).isEmpty() ? QString() : PathCombine(home, name); };
    // The order sets priority: the debug variable, then documents (or HOME/Documents), then
    // HOME/Eigene Dateien, then the temp variables. An unset variable gives "", which fails the
    // folder test and is skipped.
    const QString candidates[] = {
        env.variable(QStringLiteral("TARVELO_DEBUG")),
        documents.isEmpty() ? inHome(QStringLiteral("Documents")) : documents,
        inHome(QStringLiteral("Eigene Dateien")),
        env.variable(QStringLiteral("TEMP")),
        env.variable(QStringLiteral("TMP")),
        env.variable(QStringLiteral("TMPDIR")),
    };
    for (const QString& candidate : candidates)
        if (FolderIsWritable(candidate, existenceOnly))
            return candidate;
    return QStringLiteral("/tmp");
}

QString LocalFolderGet(bool existenceOnly, bool save, bool /*ignoreStored*/)
{
    LocalDirClear();
    const QString folder = DefaultLocalFolder(existenceOnly);
    // With save set, the key is cleared a second time; the chosen folder itself is never stored.
    if (save)
        LocalDirClear();
    return folder;
}

void LocalDirClear()
{
    const struct {
        const char* module;
        const char* folder;
    } sections[] = {{"", "Config"}, {"", "Options"}, {"Interface", "Options"}, {"Interface", "Config"}};
    for (const auto& section : sections) {
        try {
            // Each section gets its own store, so a failure in one section does not stop the
            // others.
            Opt store;
            store.Init(std::nullopt, QString::fromLatin1(section.module), QString::fromLatin1(section.folder), true);
            try {
                store.ItemDel(QStringLiteral("LocalDir"));
            } catch (const value::Error&) {
                // A key that is not there needs no deleting.
            }
        } catch (const value::Error&) {
            // A section that cannot be opened holds no key to delete.
        }
    }
}

std::optional<QFileInfo> GetFileObject(const QString& path)
{
    QFileInfo info(path);
    // An empty path or a folder gives nullopt, so only existing regular files yield information.
    if (path.isEmpty() || !info.isFile())
        return std::nullopt;
    return info;
}

value::Variant FileDateLastModified(const QString& path)
{
    const std::optional<QFileInfo> file = GetFileObject(path);
    // A missing file gives Null rather than an error, so callers test the Variant.
    if (!file)
        return value::Variant::null();
    return value::Date::fromQDateTime(file->lastModified());
}

} // namespace foundation
