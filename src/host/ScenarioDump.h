#pragma once
// ScenarioDump: the text that a scenario test compares, made from what a headless run left in its
// output folder. Every workbook (read back through the spreadsheet's own file reader) with its
// sheets: print titles, hidden rows and columns, outline levels, number formats and fills by ranges,
// and the cells row by row (constants, formulas with their computed results). Then the run's log
// without what changes from run to run: trace and Qt lines are dropped, folders are cut from paths
// and seconds are zeroed. A scenario may pin sheets: then only those sheets are dumped (each in full
// or in a window of rows) and the others are named only, so that data added elsewhere leaves the dump
// as it is.

#include <QString>
#include <QStringList>

namespace xl {
class Worksheet;
}

namespace host {

class ScenarioDump {
public:
    // A sheet dumped in full, or rows firstRow..lastRow of it (0 for the whole sheet).
    struct SheetPin {
        QString sheet;
        int firstRow = 0;
        int lastRow = 0;
    };
    // "NAME" or "NAME@FIRST:LAST"; error 5 for a window that is not one.
    static SheetPin pin(const QString& text);

    // The workbooks "*.xlsx" of the folder in name order, then its "run.log" with the output folder
    // and the folders named cut from its paths. Error 1004 for a workbook that cannot be read, 53
    // when the log is missing.
    // With pins, only the sheets they name are dumped.
    static QString folder(const QString& outFolder, const QStringList& cut = {}, const QList<SheetPin>& pins = {});
    static QString workbook(const QString& xlsxFile, const QList<SheetPin>& pins = {});
    static QString sheet(const xl::Worksheet& sheet, int firstRow = 0, int lastRow = 0);
    // The folders named (which may hold spaces) go first, then any other absolute path loses its
    // folders up to its first space.
    static QString log(const QString& logText, const QStringList& cut = {});
};

} // namespace host
