#pragma once
// Printing from the window: the system's print dialog (printers, or a PDF file named after the
// workbook and sheet), or the print preview when asked, for sheets laid out by SheetPages.
// The dialog opens with the sheet's paper, orientation and margins; what the user chooses there
// (printer, paper, orientation, margins, page range, copies) is what prints. The first print of a
// command asks; further prints of the same command (the batch statements) go to the printer or
// folder chosen then, with the paper, orientation and margins the user changed, without asking again.
//
// A print of more than AskAbovePages pages asks first. While it prints the status bar shows
// "Seite n von N", the window keeps painting (events are let through between pages, input other
// than Esc is held back) and Esc stops it within a second. A PDF goes through PdfTargetFile.
// Whatever stops a print (the dialog cancelled, the question answered No, Esc) raises
// xl::PrintCanceled and shows "Druck abgebrochen" in the status bar.

#include "host/SheetPrintRenderer.h"
#include "xl/Application.h"

#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace host {

class WindowPrinting {
public:
    static constexpr int AskAbovePages = 500;
    // Shows a text in the status bar for `timeout` ms (0: until the next); "" clears it.
    using StatusShown = std::function<void(const QString& text, int timeout)>;

    // Dialogs over `parent`.
    explicit WindowPrinting(QWidget* parent);
    ~WindowPrinting();
    WindowPrinting(const WindowPrinting&) = delete;
    WindowPrinting& operator=(const WindowPrinting&) = delete;

    // For xl::Application::setSheetPrinter; the object must outlive it.
    xl::SheetPrinter printer();
    // The folder a print to a file is first suggested in (the books' folder); the home folder
    // while it is "". Later prints suggest the folder of the last file; a sheet of a workbook that
    // is a file, that file's folder (dialogStartFolder, as the open and save dialogs).
    void setFirstFolder(const QString& folder) { m_firstFolder = folder; }
    // A command begins: its first print asks again.
    void commandStarted();
    void setStatusShown(StatusShown shown) { m_status = std::move(shown); }
    // Prints the sheet, or shows its preview (PrintPreviewDialog); xl::PrintCanceled when the user stopped the print (a
    // closed preview is not an error), value::Error "Nicht gedruckt: ..." when it failed.
    void print(xl::Worksheet& sheet, bool preview);
    // The printer the dialogs set up (tests choose a PDF file).
    QPrinter& device() { return *m_printer; }

private:
    // What the dialog changed of the layout it was shown with; applied to every print of the command.
    struct Choices {
        std::optional<QPageSize> paper;
        std::optional<QPageLayout::Orientation> orientation;
        std::optional<QMarginsF> margins;
        PrintRequest request;
        QString file;  // the PDF the dialog named, for the sheet it was shown for
        std::uint64_t sheet = 0;  // its id: a deleted sheet's address may come back
    };

    bool askPrintDialog(const xl::Worksheet& sheet, const QPageLayout& layout);
    QPageLayout layoutOf(const xl::Worksheet& sheet) const;
    void printPages(const xl::Worksheet& sheet);
    void printOnPrinter(const xl::Worksheet& sheet, const QPageLayout& layout, const SheetPrintRenderer::Progress& progress);
    [[noreturn]] void canceled();
    void showStatus(const QString& text, int timeout = 0);

    QPointer<QWidget> m_parent;
    std::unique_ptr<QPrinter> m_printer;
    QString m_firstFolder;
    std::optional<Choices> m_choices;
    StatusShown m_status;
};

}  // namespace host
