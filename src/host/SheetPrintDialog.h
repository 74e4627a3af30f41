#pragma once
// Printing from the window: the system's print dialog (printers, or a PDF file named after the
// workbook and sheet), or the print preview when asked, for one sheet laid out by
// SheetPrintRenderer. The printer settings chosen last stay for the next print of the program.

#include "xl/Application.h"

class QWidget;

namespace host {

// Prints the sheet; Error 1004 "Das Drucken wurde abgebrochen." when the user cancels the print
// dialog (a closed preview is not an error).
void printWithDialog(QWidget* parent, xl::Worksheet& sheet, bool preview);

// The printer for xl::Application::setSheetPrinter, with dialogs over `parent`.
xl::SheetPrinter dialogSheetPrinter(QWidget* parent);

}  // namespace host
