#pragma once
// Writes a workbook as an .xlsx file (or, for a name ending in ".xltx", as a template) through
// libxlsxwriter. The file format of the request is not consulted: every workbook is written as
// Office Open XML.
//
// What the file holds: every sheet in tab order with its values (numbers, texts, Booleans, dates as
// serial numbers with their format, error values), formulas in A1 notation with their current
// results (so that readers that do not recalculate show them), the cell formats (number format, font,
// fill, borders, alignment, indent, wrap, rotation), merged areas, column widths and row heights,
// hidden rows and columns, outline levels (the folded state is the rows' hidden state), print titles,
// orientation, margins, header and footer texts and pictures, manual page breaks, hyperlinks, line
// charts, the workbook's names and custom document properties, and its active sheet.
//
// libxlsxwriter writes every part but the cells; the cells are streamed row by row into the sheet
// parts (SheetDataWriter) while the file is packaged, deflated in parallel chunks at a fast level:
// no second copy of the cells is held; the texts of text cells go to a shared-string table
// (SharedStringTable) that follows the sheets, each text once.
// A sheet's dimension is its used range. Cells::ThroughLibrary writes the cells with libxlsxwriter
// (constant-memory mode) instead: the reference the streamed file is checked against.
//
// The file is written beside its target under a temporary name and, when complete, put on the disk
// and moved over it (platform::ReplacementFile), so a failed save leaves an existing file as it was;
// what a killed save left in that folder goes at the next save there. A file replaced keeps its mode,
// a new file gets the mode the umask leaves of read and write for all. libxlsxwriter's parts are
// written in the temporary folder (TMPDIR) first; its failures there name that folder. Errors: value::Error 1004 (the description names
// the file and says why in German) when the file cannot be written, when the file to replace is
// write-protected (its permission bits deny its user writing), or when a password is asked for (not
// supported).
// A read-only recommendation is kept; a backup copy is not made.
// Not kept: charts of other types than line charts, the apostrophe prefix of texts.

#include "xl/Application.h"

#include <QString>

namespace xl {

class Workbook;

class XlsxWriter {
public:
    // The Application's workbook writer (Application::setWorkbookWriter).
    enum class Cells { Streamed, ThroughLibrary };
    static void save(const Workbook& workbook, const SaveRequest& request, Cells cells = Cells::Streamed);
    static void save(const Workbook& workbook, const QString& fileName, Cells cells = Cells::Streamed);

private:
    class Session;
};

} // namespace xl
