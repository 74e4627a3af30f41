#include "host/SheetPrintDialog.h"

#include "host/PdfPrintFolder.h"
#include "host/SheetPrintRenderer.h"
#include "value/Error.h"
#include "xl/Worksheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace host {

namespace {

QPrinter* g_printer = nullptr;

QPrinter& sharedPrinter()
{
    // Screen resolution: the sheet is laid out in the grid's pixels, its fonts in points. It goes
    // with the application, before the print system it uses.
    if (!g_printer) {
        g_printer = new QPrinter(QPrinter::ScreenResolution);
        qAddPostRoutine([] {
            delete g_printer;
            g_printer = nullptr;
        });
    }
    return *g_printer;
}

void paint(QPrinter& printer, const xl::Worksheet& sheet)
{
    const SheetPrintRenderer renderer(sheet);
    printer.setFullPage(true);
    printer.setPageLayout(renderer.pageLayout());
    QPainter painter;
    if (!painter.begin(&printer))
        throw value::Error(value::err::ApplicationDefined, QStringLiteral("Der Drucker ist nicht bereit."));
    renderer.render(printer, painter);
}

}  // namespace

void printWithDialog(QWidget* parent, xl::Worksheet& sheet, bool preview)
{
    QPrinter& printer = sharedPrinter();
    const SheetPrintRenderer renderer(sheet);
    printer.setPageLayout(renderer.pageLayout());
    // To a file: beside the last one, named after this sheet.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString folder = printer.outputFileName().isEmpty() ? QDir::homePath()
                                                                  : QFileInfo(printer.outputFileName()).absolutePath();
        printer.setOutputFileName(QDir(folder).filePath(PdfPrintFolder::fileNameOf(sheet)));
    }
    if (preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Seitenansicht: ") + sheet.Name());
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [&sheet](QPrinter* shown) { paint(*shown, sheet); });
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken: ") + sheet.Name());
    if (dialog.exec() != QDialog::Accepted)
        throw value::Error(value::err::ApplicationDefined, QStringLiteral("Das Drucken wurde abgebrochen."));
    paint(printer, sheet);
}

xl::SheetPrinter dialogSheetPrinter(QWidget* parent)
{
    const QPointer<QWidget> owner(parent);
    return [owner](xl::Worksheet& sheet, bool preview) { printWithDialog(owner, sheet, preview); };
}

}  // namespace host
