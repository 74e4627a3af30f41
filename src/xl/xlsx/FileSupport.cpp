/*
 * Connects the xlsx reader and writer to an Application and finds the folder of template files.
 * installFileSupport registers three callbacks: XlsxWriter::save as the writer, a template loader
 * that shares one TemplateCache across every call, and loadWorkbook as the reader. Paths have
 * backslashes turned into slashes before they reach the reader or the cache. loadWorkbook appends
 * the file's sheets before it deletes the sheets the workbook already had, so the old sheets go
 * only once the new ones are in place.
 */
#include "xl/xlsx/FileSupport.h"

#include "xl/Application.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/TemplateCache.h"
#include "xl/xlsx/XlsxReader.h"
#include "xl/xlsx/XlsxWriter.h"

#include <QDir>
#include <QFileInfo>

namespace xl {

void installFileSupport(Application& application)
{
    application.setWorkbookWriter(
        [](const Workbook& workbook, const SaveRequest& request) { XlsxWriter::save(workbook, request); });
    // The shared_ptr copy inside the lambda keeps this one cache alive for as long as the
    // application holds the loader.
    auto templates = std::make_shared<TemplateCache>();
    application.setTemplateLoader([templates](const std::shared_ptr<Workbook>& into, const QString& path) {
        QString file = path;
        file.replace(u'\\', u'/');
        return templates->readSheets(into, file);
    });
    application.setWorkbookReader(&loadWorkbook);
}

QString templateFolder()
{
    QString folder = qEnvironmentVariable("TARVELO_TEMPLATES");
    if (folder.isEmpty()) {
        // The nearest share/tarvelo/templates above the program: PREFIX/bin/tlx5 when installed,
        // build/src/host/tlx5 (or a test program) in the build, which puts them in build/share.
        const QString relative = QStringLiteral("share/tarvelo/templates");
        // canonicalPath of /proc/self/exe resolves symlinks on Linux, so the walk starts from the
        // program's real folder.
        QDir dir(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
        // This fallback is the installed layout, PROGRAM_DIR/../share/tarvelo/templates, and is
        // kept even when no checked level has the folder.
        folder = QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../") + relative));
        // The program's folder and up to four parents are checked. From build/src/host the walk
        // goes to build/src and then to build, where build/share/tarvelo/templates is found on the
        // third check.
        for (int level = 0; level < 5; ++level) {
            if (dir.exists(relative)) {
                folder = dir.absoluteFilePath(relative);
                break;
            }
            if (!dir.cdUp())
                break;
        }
    }
    folder.replace(u'\\', u'/');
    // A lone "/" is kept so that the root stays a path, while "a/b//" becomes "a/b".
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

void loadWorkbook(const std::shared_ptr<Workbook>& workbook, const QString& path)
{
    QString file = path;
    file.replace(u'\\', u'/');
    XlsxReader reader(file);
    const auto sheets = reader.readSheets(workbook);
    // The old sheets are listed before the insertions so that only they are deleted afterwards.
    const std::vector<std::shared_ptr<Worksheet>> blank = workbook->Sheets().items();
    for (const auto& sheet : sheets)
        workbook->Sheets().insert(workbook->Sheets().Count(), sheet);
    for (const auto& sheet : blank)
        sheet->Delete();
    reader.readNames(*workbook);
    reader.readProperties(*workbook);
    // An active index at or past the count of sheets read is ignored.
    if (reader.activeSheet() < int(sheets.size()))
        sheets[std::size_t(reader.activeSheet())]->Activate();
    // The loaded workbook counts as unchanged even though sheets were inserted and deleted above.
    workbook->setSaved(true);
}

} // namespace xl
