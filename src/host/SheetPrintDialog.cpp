/*
 * Drives a print from the window. print either runs the preview first or asks the system dialog
 * once per command, keeping in m_choices only what the user changed. printPages then applies those
 * choices over each sheet's own layout and writes a PDF through PdfPrintFolder or prints through
 * SheetPrintRenderer. A shared progress callback asks before large jobs, locks the window through
 * PrintingState from its first call on, updates the status and polls Esc. Every stop ends in
 * canceled(), which shows the status and throws xl::PrintCanceled; commandStarted clears the
 * choices so the next command asks again.
 */
#include "host/SheetPrintDialog.h"

#include "host/DialogFolder.h"
#include "host/PdfPrintFolder.h"
#include "host/PdfTargetFile.h"
#include "host/PrintPreviewDialog.h"
#include "host/SheetPages.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "ui/MessageBox.h"
#include "value/Error.h"
#include "value/Format.h"
#include "xl/PrintCanceled.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace host {

namespace {

// While a print runs the window takes no input but Esc, and shows the wait cursor.
class PrintingState {
public:
    // The previous interactive flag and cursor are saved here and restored by the destructor;
    // without an application neither step happens.
    explicit PrintingState(const xl::Worksheet& sheet)
        : m_application(sheet.Parent()->Parent())
    {
        if (m_application) {
            m_interactive = m_application->Interactive();
            m_cursor = m_application->Cursor();
            m_application->setInteractive(false);
            m_application->setCursor(xl::xlWait);
        }
    }
    ~PrintingState()
    {
        if (m_application) {
            m_application->setInteractive(m_interactive);
            m_application->setCursor(m_cursor);
        }
    }
    PrintingState(const PrintingState&) = delete;
    PrintingState& operator=(const PrintingState&) = delete;

private:
    std::shared_ptr<xl::Application> m_application;
    bool m_interactive = true;
    int m_cursor = xl::xlDefault;
};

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

void WindowPrinting::commandStarted()
{
    m_choices.reset();
}

void WindowPrinting::showStatus(const QString& text, int timeout)
{
    if (m_status)
        m_status(text, timeout);
}

void WindowPrinting::canceled()
{
    showStatus(QStringLiteral("Druck abgebrochen"), 5000);
    // The status is shown first, because the throw leaves the caller's flow.
    throw xl::PrintCanceled();
}

// Only what the dialog changed overrides each sheet's setup: if only the orientation was changed,
// each sheet keeps its own paper and margins but prints in the chosen orientation.
QPageLayout WindowPrinting::layoutOf(const xl::Worksheet& sheet) const
{
    QPageLayout layout = SheetPages::layoutOf(sheet);
    if (!m_choices)
        return layout;
    if (m_choices->paper)
        layout.setPageSize(*m_choices->paper);
    if (m_choices->orientation)
        layout.setOrientation(*m_choices->orientation);
    if (m_choices->margins)
        layout.setMargins(*m_choices->margins);
    return layout;
}

bool WindowPrinting::askPrintDialog(const xl::Worksheet& sheet, const QPageLayout& layout)
{
    QPrinter& printer = *m_printer;
    // Range, page ranges and copies are reset on each ask, so the dialog never opens with a range
    // or copy count from an earlier command.
    printer.setFullPage(true);
    printer.setPageLayout(layout);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges({});
    printer.setCopyCount(1);
    // To a file: beside the workbook's file, else beside the last one, named after this sheet.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const xl::Workbook& workbook = *sheet.Parent();
        // A saved workbook, or no earlier file, uses dialogStartFolder; otherwise the folder of
        // the last PDF is suggested.
        const QString folder = !workbook.Path().isEmpty() || printer.outputFileName().isEmpty()
            ? dialogStartFolder(&workbook, m_firstFolder)
            : QFileInfo(printer.outputFileName()).absolutePath();
        printer.setOutputFileName(QDir(folder).filePath(PdfPrintFolder::fileNameOf(sheet)));
    }
    QPrintDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(QStringLiteral("Drucken: ") + sheet.Name());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // What the user changed holds for the command's further prints; the rest follows each sheet.
    const QPageLayout chosen = printer.pageLayout();
    Choices choices;
    // isEquivalentTo compares sizes, so the same paper under another name does not count as a
    // change.
    if (!chosen.pageSize().isEquivalentTo(layout.pageSize()))
        choices.paper = chosen.pageSize();
    if (chosen.orientation() != layout.orientation())
        choices.orientation = chosen.orientation();
    const QMarginsF margins = chosen.margins(QPageLayout::Point);
    const QMarginsF shown = layout.margins(QPageLayout::Point);
    // Changes under 0.5 pt in total are taken as rounding by the dialog; for example, 72.0 against
    // 72.3 on one side is not stored.
    if (std::abs(margins.left() - shown.left()) + std::abs(margins.top() - shown.top())
            + std::abs(margins.right() - shown.right()) + std::abs(margins.bottom() - shown.bottom())
        > 0.5)
        choices.margins = margins;
    // Without an explicit range the request keeps empty pages, which means every page.
    if (printer.printRange() == QPrinter::PageRange)
        choices.request.pages = printer.pageRanges();
    // A printer that makes the copies itself gets them with the job.
    choices.request.copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    choices.request.collate = printer.collateCopies();
    choices.file = printer.outputFileName();
    // The id decides in printPages which sheet gets the exact file name from the dialog.
    choices.sheet = sheet.id();
    m_choices = choices;
    return true;
}

void WindowPrinting::print(xl::Worksheet& sheet, bool preview)
{
    if (preview) {
        // "Drucken..." in the preview prints with the dialog; a closed preview, or a print stopped
        // from it, is no error.
        if (PrintPreviewDialog(sheet, m_parent).exec() != QDialog::Accepted)
            return;
        // A cancelled dialog or a stop during this print is swallowed here, so after a preview
        // neither is an error.
        try {
            if (!askPrintDialog(sheet, SheetPages::layoutOf(sheet)))
                canceled();
            printPages(sheet);
        } catch (const xl::PrintCanceled&) {
            // The user stopped the print: nothing to report.
        }
        return;
    }
    // A print after the command's first prints with the stored choices and does not ask again.
    if (!m_choices && !askPrintDialog(sheet, SheetPages::layoutOf(sheet)))
        canceled();
    printPages(sheet);
}

void WindowPrinting::printPages(const xl::Worksheet& sheet)
{
    const QPageLayout layout = layoutOf(sheet);
    bool stopped = false;
    std::optional<PrintingState> state;
    // The callback's first call (done 0) does the asking; later calls only report progress and
    // poll Esc.
    const auto progress = [&](int done, int total) {
        if (done == 0) {
            platform::keyState().escapePressedSinceLastRead();  // an earlier press is not for this print
            if (total > AskAbovePages
                && ui::MsgBox(
                       sheet.Name() + QStringLiteral(" ergibt %1 Seiten. Drucken?").arg(value::GroupedNumber(total)),
                       ui::style::YesNo | ui::style::Question | ui::style::DefaultButton2, QStringLiteral("Drucken"))
                    != ui::Answer::Yes) {
                stopped = true;
                return false;
            }
            // The window is locked only once the job really starts; the optional's destructor
            // unlocks it when printPages returns or throws.
            state.emplace(sheet);
        }
        showStatus(QStringLiteral("Drucken: Seite %1 von %2 ... (Esc bricht ab)")
                       .arg(value::GroupedNumber(std::max(done, 1)), value::GroupedNumber(total)));
        platform::eventPump().processEvents();
        // Events are processed before the check, so an Esc typed meanwhile is seen within the same
        // call.
        stopped = platform::keyState().escapePressedSinceLastRead();
        return !stopped;
    };
    try {
        if (m_printer->outputFormat() == QPrinter::PdfFormat) {
            // The command's further sheets go beside the file the dialog named, each named after its sheet.
            const QString file = sheet.id() == m_choices->sheet
                ? m_choices->file
                : QFileInfo(m_choices->file).dir().filePath(PdfPrintFolder::fileNameOf(sheet));
            PdfPrintFolder::writePdf(sheet, file, layout, m_choices->request, progress);
        } else {
            printOnPrinter(sheet, layout, progress);
        }
    } catch (const xl::PrintCanceled&) {
        // Rethrows through canceled() so that the status line says the print was stopped.
        canceled();
    } catch (...) {
        showStatus(QString());
        throw;
    }
    showStatus(QString());
    // A stop seen by the callback is reported here even when the writing itself returned normally.
    if (stopped)
        canceled();
}

void WindowPrinting::printOnPrinter(
    const xl::Worksheet& sheet, const QPageLayout& layout, const SheetPrintRenderer::Progress& progress)
{
    QPrinter& printer = *m_printer;
    printer.setFullPage(true);
    printer.setPageLayout(layout);
    printer.setDocName(sheet.Name());
    // The pages are laid out at the printer's resolution, which the constructor set to the
    // screen's.
    const SheetPages pages(sheet, layout, printer);
    const SheetPrintRenderer job(pages, m_choices->request);
    const auto notPrinted = [&](const QString& reason) {
        return PdfTargetFile::notPrinted(printer.printerName(), reason);
    };
    if (job.total() == 0)
        throw notPrinted(QStringLiteral("der gewählte Seitenbereich enthält keine Seite"));
    // Asked before the printer starts: a declined print leaves no empty job.
    if (!progress(0, job.total()))
        throw xl::PrintCanceled();
    QPainter painter;
    if (!painter.begin(&printer))
        throw notPrinted(QStringLiteral("der Drucker ist nicht bereit"));
    const bool whole = job.render(printer, painter, [&](int done, int total) {
        // A printer error stops the job; done 0 is skipped because progress(0, ...) was already
        // asked above.
        return printer.printerState() != QPrinter::Error && (done == 0 || progress(done, total));
    });
    if (!whole) {
        // Aborting drops the started job, and the printer state then tells a device error from a
        // user stop.
        printer.abort();
        painter.end();
        if (printer.printerState() == QPrinter::Error)
            throw notPrinted(QStringLiteral("der Drucker meldet einen Fehler"));
        throw xl::PrintCanceled();
    }
    // Ending the painter can still fail when the job is handed over, so its result is checked.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw notPrinted(QStringLiteral("der Drucker meldet einen Fehler"));
}

}  // namespace host
