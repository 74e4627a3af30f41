#pragma once
// Printing without a printer: each printed sheet becomes a PDF file in a folder, named after its
// workbook and sheet ("Mappe2 - Auszug 1020.pdf"; a second print of the same name in one run gets
// " (2)"), laid out by SheetPrintRenderer. A preview is not shown; the sheet is printed.

#include "xl/Application.h"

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
    // Writes the sheet's PDF; Error 1004 when the file cannot be written.
    void print(const xl::Worksheet& sheet);
    const std::vector<Printed>& printed() const { return m_printed; }

    // "<workbook without .xlsx> - <sheet>.pdf" with characters a file name cannot hold replaced.
    static QString fileNameOf(const xl::Worksheet& sheet);

private:
    QString m_folder;
    std::vector<Printed> m_printed;
};

}  // namespace host
