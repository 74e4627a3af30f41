#pragma once
// Printing without a printer: each printed sheet becomes a PDF file in a folder, named after its
// workbook and sheet ("Mappe2 - Auszug 1020.pdf"; a second print of the same name in one run gets
// " (2)"), laid out by SheetPages. A preview is not shown; the sheet is printed. A PDF that cannot be
// written whole is not printed: the target stays as it was and the failure is kept (failed()).

#include "host/SheetPrintRenderer.h"
#include "xl/Application.h"

#include <QPageLayout>
#include <QString>
#include <vector>

namespace host {

class PdfPrintFolder {
public:
    struct Printed {
        QString file;
        int pages = 0;
    };

    explicit PdfPrintFolder(QString folder);

    // For xl::Application::setSheetPrinter; the folder must outlive it.
    xl::SheetPrinter printer();
    // Writes the sheet's PDF; value::Error "Nicht gedruckt: <Datei>: <Grund>" when it cannot.
    void print(const xl::Worksheet& sheet);
    const std::vector<Printed>& printed() const { return m_printed; }
    // The messages of the prints that failed.
    const QStringList& failed() const { return m_failed; }

    // "<workbook without .xlsx> - <sheet>.pdf" with characters a file name cannot hold replaced.
    static QString fileNameOf(const xl::Worksheet& sheet);
    // Prints the request's pages of the sheet, laid out on `layout`, into the PDF `file` through a
    // PdfTargetFile; the pages written. xl::PrintCanceled when the progress stopped it (nothing is
    // left), value::Error "Nicht gedruckt: ..." when the file could not be written.
    static int writePdf(const xl::Worksheet& sheet, const QString& file, const QPageLayout& layout,
        const PrintRequest& request = {}, const SheetPrintRenderer::Progress& progress = {});

private:
    QString m_folder;
    std::vector<Printed> m_printed;
    QStringList m_failed;
};

}  // namespace host
