#pragma once
// Inside XlsxWriter: one save of one workbook into one libxlsxwriter workbook. Split over
// XlsxWriter.cpp (workbook, names, properties, file), XlsxWriterSheet.cpp (cells, rows, columns,
// page setup, links, charts), XlsxWriterFormats.cpp (cell formats) and XlsxWriterPackage.cpp (the
// final file made from libxlsxwriter's parts and the streamed cells).

#include "value/Error.h"
#include "xl/PageSetup.h"
#include "xl/xlsx/SheetDataWriter.h"
#include "xl/xlsx/XlsxWriter.h"

#include <xlsxwriter.h>

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace xl {

struct CellFormat;
struct Cell;
struct Hyperlink;
class Worksheet;
class Workbook;

// Error 1004: the file cannot be saved, for a reason said in German.
value::Error saveError(const QString& shownName, const QString& reason);
// A system error number (errno) said in German.
QString systemReason(int error);
// A failure in the temporary folder (TMPDIR), named with its path.
QString temporaryFolderReason(int error);
// A libxlsxwriter error said in German; systemError: errno after it, 0 when unknown.
QString libraryReason(lxw_error error, int systemError);
// The content types of a workbook changed to a template's.
void typeAsTemplate(QByteArray& contentTypes);

class XlsxWriter::Session {
public:
    // Starts a libxlsxwriter workbook writing to `file`; `shownName` names the file in errors, and
    // failures to write `file` name the temporary folder when it lies there. With Cells::Streamed,
    // libxlsxwriter writes every part but the cells, which package() adds.
    Session(const Workbook& workbook, const QString& file, const QString& shownName, Cells cells,
        bool inTemporaryFolder);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void writeWorkbook();
    void recommendReadOnly();
    // Completes the file; Error 1004 when libxlsxwriter fails.
    void close();
    // XlsxWriterPackage.cpp: the final file at `target` from the parts written by close() and the
    // streamed cells; the workbook part typed as a template's when asked.
    void package(const QString& target, bool asTemplate);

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
    // Writes the link; returns the text it shows in its cell, unless the cell holds a value of another kind.
    std::optional<xlsx::SheetDataWriter::LinkText> writeLink(
        const Worksheet& sheet, lxw_worksheet* target, const Hyperlink& link, const Cell* cell);
    std::vector<const Hyperlink*> sortedLinks(const Worksheet& sheet) const;
    void writeLinks(const Worksheet& sheet, lxw_worksheet* target);
    void writeOutlineLevels(const Worksheet& sheet, lxw_worksheet* target);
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
    // The file's style index of every format record, for the streamed cells; assigned before close().
    void assignStyles();
    void describe(lxw_format* target, const CellFormat& format) const;

    const Workbook& m_workbook;
    QString m_shownName;
    QByteArray m_file;
    Cells m_cells;
    QString m_partsFile;
    bool m_inTemporaryFolder;
    QByteArray m_temporaryFolder;
    struct StreamedSheet {
        const Worksheet* sheet;
        std::vector<xlsx::SheetDataWriter::LinkText> links;
    };
    std::vector<StreamedSheet> m_streamed;
    std::vector<int> m_styles;
    lxw_workbook* m_book = nullptr;
    std::vector<lxw_format*> m_formats;
    std::vector<bool> m_formatMade;
    lxw_format* m_plainFormat = nullptr;
};

} // namespace xl
