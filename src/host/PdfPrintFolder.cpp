/*
 * Prints worksheets into PDF files in one folder. printer() wraps print(), which picks a file name
 * not yet used by this object, makes the folder and calls writePdf(). writePdf() renders through a
 * PdfTargetFile, which writes a temporary file and replaces the target only on commit(). Each
 * success is recorded with its page count, and each failure's description is kept before the error
 * is passed on.
 */
#include "host/PdfPrintFolder.h"

#include "host/PdfTargetFile.h"
#include "host/SheetPages.h"
#include "value/Error.h"
#include "xl/PrintCanceled.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace host {

PdfPrintFolder::PdfPrintFolder(QString folder)
    : m_folder(std::move(folder))
{
}

xl::SheetPrinter PdfPrintFolder::printer()
{
    // The printer's bool argument is ignored: the sheet is always written to a file.
    return [this](xl::Worksheet& sheet, bool) { print(sheet); };
}

QString PdfPrintFolder::fileNameOf(const xl::Worksheet& sheet)
{
    QString book = sheet.Parent()->Name();
    // chop(5) removes the ".xlsx" extension, whatever its case.
    if (book.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        book.chop(5);
    QString name = book + QStringLiteral(" - ") + sheet.Name();
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 32)
            c = u'-';
    return name + QStringLiteral(".pdf");
}

void PdfPrintFolder::print(const xl::Worksheet& sheet)
{
    const QDir folder(m_folder);
    QString file = folder.absoluteFilePath(fileNameOf(sheet));
    const QString stem = file.chopped(4);
    // Names are compared only with the files this object has printed, not with files already on
    // disk. For example, a second "Mappe2 - Auszug.pdf" becomes "Mappe2 - Auszug (2).pdf" and a
    // third becomes " (3)".
    for (int n = 2; std::any_of(m_printed.begin(), m_printed.end(), [&](const Printed& p) { return p.file == file; });
         ++n)
        file = stem + QStringLiteral(" (%1).pdf").arg(n);
    try {
        if (!QDir().mkpath(m_folder))
            throw PdfTargetFile::notPrinted(file, QStringLiteral("der Ordner kann nicht angelegt werden"));
        m_printed.push_back({file, writePdf(sheet, file, SheetPages::layoutOf(sheet))});
    } catch (const value::Error& error) {
        m_failed << error.description();
        throw;
    }
}

int PdfPrintFolder::writePdf(const xl::Worksheet& sheet, const QString& file, const QPageLayout& layout,
    const PrintRequest& request, const SheetPrintRenderer::Progress& progress)
{
    PdfTargetFile target(file);
    QPdfWriter& pdf = target.writer();
    pdf.setResolution(96);
    pdf.setCreator(QStringLiteral("tlx5"));
    pdf.setTitle(sheet.Name());
    pdf.setPageLayout(layout);
    const SheetPages pages(sheet, layout, pdf);
    const SheetPrintRenderer job(pages, request);
    if (job.total() == 0)
        throw PdfTargetFile::notPrinted(file, QStringLiteral("der gewählte Seitenbereich enthält keine Seite"));
    QPainter painter;
    if (!painter.begin(&pdf))
        throw PdfTargetFile::notPrinted(file, QStringLiteral("die Datei kann nicht geschrieben werden"));
    // A failed write stops the job at once: the file will not be used.
    const bool whole = job.render(pdf, painter,
        [&](int done, int total) { return target.writing() && (!progress || progress(done, total)); });
    painter.end();
    if (!target.writing())
        target.commit();  // raises with the write's error
    // A cancelled job is not committed, so the target file is not replaced.
    if (!whole)
        throw xl::PrintCanceled();
    target.commit();
    return job.total();
}

}  // namespace host
