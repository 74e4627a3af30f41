#pragma once
// ScenarioDump: the text that a scenario test compares, made from what a headless run left in its
// output folder. Every workbook (read back through the spreadsheet's own file reader) with its
// sheets: print titles, hidden rows and columns, outline levels, number formats and fills by ranges,
// and the cells row by row (constants, formulas with their computed results). Then the run's log
// without what changes from run to run: trace and Qt lines are dropped, folders are cut from paths
// and seconds are zeroed.

#include <QString>
#include <QStringList>

namespace xl {
class Worksheet;
}

namespace host {

class ScenarioDump {
public:
    // The workbooks "*.xlsx" of the folder in name order, then its "run.log" with the output folder
    // and the folders named cut from its paths. Error 1004 for a workbook that cannot be read, 53
    // when the log is missing.
    static QString folder(const QString& outFolder, const QStringList& cut = {});
    static QString workbook(const QString& xlsxFile);
    static QString sheet(const xl::Worksheet& sheet);
    // The folders named (which may hold spaces) go first, then any other absolute path loses its
    // folders up to its first space.
    static QString log(const QString& logText, const QStringList& cut = {});
};

} // namespace host
