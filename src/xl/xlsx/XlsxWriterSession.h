#pragma once
// Inside XlsxWriter: one save of one workbook into one libxlsxwriter workbook. Split over
// XlsxWriter.cpp (workbook, names, properties, file), XlsxWriterSheet.cpp (cells, rows, columns,
// page setup, links, charts) and XlsxWriterFormats.cpp (cell formats).

#include "xl/PageSetup.h"
#include "xl/xlsx/XlsxWriter.h"

#include <xlsxwriter.h>

#include <QByteArray>
#include <QString>
#include <vector>

namespace xl {

struct CellFormat;
struct Cell;
struct Hyperlink;
class Worksheet;
class Workbook;

class XlsxWriter::Session {
public:
    // Starts a libxlsxwriter workbook writing to `file`; `shownName` names the file in errors.
    Session(const Workbook& workbook, const QString& file, const QString& shownName);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void writeWorkbook();
    void recommendReadOnly();
    // Completes the file; Error 1004 when libxlsxwriter fails.
    void close();

private:
    // XlsxWriter.cpp
    void writeNames();
    void writeProperties();
    // Raises Error 1004 for a libxlsxwriter failure.
    void check(lxw_error error) const;

    // XlsxWriterSheet.cpp
    void writeSheet(const Worksheet& sheet, lxw_worksheet* target);
    void writeColumns(const Worksheet& sheet, lxw_worksheet* target);
    void writeRows(const Worksheet& sheet, lxw_worksheet* target);
    void writeCell(const Worksheet& sheet, lxw_worksheet* target, int row, const Cell& cell);
    void writeLink(const Worksheet& sheet, lxw_worksheet* target, const Hyperlink& link, const Cell* cell);
    void writeMergedAreas(const Worksheet& sheet, lxw_worksheet* target);
    void writePageSetup(const Worksheet& sheet, lxw_worksheet* target);
    void writeHeader(lxw_worksheet* target, bool footer, const QString (&sections)[3],
        const PageSetup::Graphic* const (&pictures)[3], double margin);
    void writeCharts(const Worksheet& sheet, lxw_worksheet* target);

    // XlsxWriterFormats.cpp: the libxlsxwriter format of a format record, made on first use;
    // nullptr for a record that looks like the file's default.
    lxw_format* format(int index);
    // The same, never nullptr: where libxlsxwriter would otherwise give a cell its row's or column's
    // format, or a link its own look.
    lxw_format* explicitFormat(int index);
    lxw_format* newFormat(const CellFormat& record);
    void describe(lxw_format* target, const CellFormat& format) const;

    const Workbook& m_workbook;
    QString m_shownName;
    QByteArray m_file;
    lxw_workbook* m_book = nullptr;
    std::vector<lxw_format*> m_formats;
    std::vector<bool> m_formatMade;
    lxw_format* m_plainFormat = nullptr;
};

} // namespace xl
