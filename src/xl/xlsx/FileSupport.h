#pragma once
// The spreadsheet's files for a program: one call makes an Application save workbooks as .xlsx
// files and insert template sheets from .xlsx/.xltx files (Sheets::Add with a template path).

#include <QString>
#include <memory>

namespace xl {

class Application;
class Workbook;

// Installs XlsxWriter as the workbook writer and the XlsxReader's sheets as the template loader
// (each template file read through one TemplateCache of the application), and loadWorkbook as the
// workbook reader (Workbooks::Open).
// A template that is missing or cannot be read raises Error 1004 from Sheets::Add.
void installFileSupport(Application& application);

// The folder of the template files ("/" separators, no trailing "/"): the environment variable
// TARVELO_TEMPLATES when it is set and not empty, else the nearest share/tarvelo/templates in or
// above the running program's folder (installed beside bin/, or in the build's share/).
QString templateFolder();

// Reads a file into a workbook as Workbooks::Add made it: the file's sheets take the place of its
// blank sheet, then its names, custom document properties and active sheet. The workbook keeps its
// own name. Error 1004 as XlsxReader raises it; the workbook is unchanged when the file or one of its
// sheets cannot be read.
void loadWorkbook(const std::shared_ptr<Workbook>& workbook, const QString& path);

} // namespace xl
