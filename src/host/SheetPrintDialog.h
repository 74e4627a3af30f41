#pragma once
// Printing from the window: the system's print dialog (printers, or a PDF file named after the
// workbook and sheet), or the print preview when asked, for sheets laid out by SheetPrintRenderer.
// The first print of a command asks; further prints of the same command (the batch statements)
// go to the printer or folder chosen then without asking again. The printer settings stay for the
// next command's dialog.

#include "xl/Application.h"

#include <QPointer>
#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace host {

class WindowPrinting {
public:
    // Dialogs over `parent`.
    explicit WindowPrinting(QWidget* parent);
    ~WindowPrinting();
    WindowPrinting(const WindowPrinting&) = delete;
    WindowPrinting& operator=(const WindowPrinting&) = delete;

    // For xl::Application::setSheetPrinter; the object must outlive it.
    xl::SheetPrinter printer();
    // The folder a print to a file is first suggested in (the books' folder); the home folder
    // while it is "". Later prints suggest the folder of the last file.
    void setFirstFolder(const QString& folder) { m_firstFolder = folder; }
    // A command begins: its first print asks again.
    void commandStarted() { m_confirmed = false; }
    // Prints the sheet; Error 1004 "Das Drucken wurde abgebrochen." when the user cancels the print
    // dialog (a closed preview is not an error), "Der Drucker ist nicht bereit." when it cannot start.
    void print(const xl::Worksheet& sheet, bool preview);
    // The printer the dialogs set up (tests choose a PDF file).
    QPrinter& device() { return *m_printer; }

private:
    QPointer<QWidget> m_parent;
    std::unique_ptr<QPrinter> m_printer;
    bool m_confirmed = false;
    QString m_firstFolder;
};

}  // namespace host
