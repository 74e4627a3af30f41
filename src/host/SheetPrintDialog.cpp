#include "host/SheetPrintDialog.h"

#include "host/PdfPrintFolder.h"
#include "host/SheetPrintRenderer.h"
#include "ui/MessageBox.h"
#include "value/Error.h"
#include "xl/Worksheet.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace host {

namespace {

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

WindowPrinting::WindowPrinting(QWidget* parent)
    : m_parent(parent)
    // Screen resolution: the sheet is laid out in the grid's pixels, its fonts in points.
    , m_printer(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
}

WindowPrinting::~WindowPrinting() = default;

xl::SheetPrinter WindowPrinting::printer()
{
    return [this](xl::Worksheet& sheet, bool preview) { print(sheet, preview); };
}

void WindowPrinting::print(const xl::Worksheet& sheet, bool preview)
{
    QPrinter& printer = *m_printer;
    printer.setPageLayout(SheetPrintRenderer(sheet).pageLayout());
    // To a file: beside the last one, named after this sheet.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString first = m_firstFolder.isEmpty() ? QDir::homePath() : QFileInfo(m_firstFolder).absoluteFilePath();
        const QString folder
            = printer.outputFileName().isEmpty() ? first : QFileInfo(printer.outputFileName()).absolutePath();
        printer.setOutputFileName(QDir(folder).filePath(PdfPrintFolder::fileNameOf(sheet)));
    }
    if (preview) {
        QPrintPreviewDialog dialog(&printer, m_parent);
        dialog.setWindowTitle(QStringLiteral("Seitenansicht: ") + sheet.Name());
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&sheet](QPrinter* shown) {
            try {
                paint(*shown, sheet);
            } catch (const value::Error& error) {
                ui::MsgBox(error.description(), ui::style::Critical);
            }
        });
        dialog.exec();
        return;
    }
    if (!m_confirmed) {
        QPrintDialog dialog(&printer, m_parent);
        dialog.setWindowTitle(QStringLiteral("Drucken: ") + sheet.Name());
        if (dialog.exec() != QDialog::Accepted)
            throw value::Error(value::err::ApplicationDefined, QStringLiteral("Das Drucken wurde abgebrochen."));
        m_confirmed = true;
    }
    paint(printer, sheet);
}

}  // namespace host
