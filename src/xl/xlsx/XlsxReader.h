#pragma once
// Reads .xlsx and .xltx files (libzip; the sheets and shared texts with XmlScanner, the small parts
// with QXmlStreamReader) into the object model.
//
// Per worksheet: values, formulas, cell formats, column widths, row heights, hidden rows and columns,
// outline levels, merged areas, print titles, orientation, margins, header and footer texts, manual
// page breaks and hyperlinks. Per workbook: the names, the custom document properties and the
// active sheet. Sheets are read while the file is decompressed, without holding their XML in memory.
//
// Values: numbers with a date format read as dates, other numbers as Double (a Currency written
// before comes back as Double); texts, Booleans and error values as they are; a text format with an
// apostrophe prefix marks its texts as entered with one. Formulas are kept as written (shared
// formulas are spread over their cells); their stored results are not read: the formula engine
// computes them. Not read: charts, pictures, comments, conditional formats, data validation,
// sheet-scoped names other than the print titles, and names the formula engine cannot read.
//
// Errors: value::Error 1004 when the file is missing, is no spreadsheet file or holds a broken
// part, or when a cell's formula cannot be read by the formula engine (the description names the
// file and the cell).

#include "xl/xlsx/XlsxPackage.h"
#include "xl/xlsx/XlsxStyles.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace xl {

namespace xlsx {
class XmlScanner;
}

class StringPool;
class Workbook;
class Worksheet;

class XlsxReader {
public:
    // Opens the file and reads its workbook part and styles.
    explicit XlsxReader(const QString& path);
    ~XlsxReader();

    // The file's worksheets in tab order, made for `into` (Worksheet::create) and filled; they are
    // not inserted into its Sheets. Formats are added to the workbook's format table, the shared
    // texts to its texts.
    std::vector<std::shared_ptr<Worksheet>> readSheets(const std::shared_ptr<Workbook>& into);
    // The workbook-level names into a workbook that holds the file's sheets (by their names).
    void readNames(Workbook& workbook) const;
    void readProperties(Workbook& workbook) const;
    // The position (from 0) of the sheet that was active when the file was saved.
    int activeSheet() const { return m_activeSheet; }

private:
    struct SheetEntry {
        QString name;
        QString part;
        QString printTitles; // the sheet's print titles as the file names them ("'A'!$1:$3")
        QString printArea;   // likewise its print area ("'A'!$E:$N")
    };
    struct NameEntry {
        QString name;
        QString refersTo;
    };

    void readWorkbookPart();
    void readSharedStrings(StringPool& into);
    // The text of a string item (plain or in runs) up to the end of the current element.
    static QString readText(xlsx::XmlScanner& xml);
    static QString decodeEscapes(const QString& text);
    // XlsxReaderSheet.cpp: the sheet part, read element by element by a session.
    struct SheetSession;
    void readSheet(Workbook& workbook, const std::shared_ptr<Worksheet>& sheet, const SheetEntry& entry);
    // The index in the target workbook's format table of a cell format index of the file.
    int formatIndex(Workbook& workbook, int fileIndex);

    XlsxPackage m_package;
    QString m_workbookPart;
    QHash<QString, XlsxPackage::Relationship> m_workbookRelationships;
    XlsxStyles m_styles;
    std::vector<std::uint32_t> m_strings; // per shared text, its index in the target workbook's texts
    std::vector<SheetEntry> m_sheets;
    std::vector<NameEntry> m_names;
    int m_activeSheet = 0;
    std::vector<int> m_formatIndexes; // per file index; -1 until interned
};

} // namespace xl
