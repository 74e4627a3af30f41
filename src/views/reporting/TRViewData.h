#pragma once
// TRViewData: one master-data list of the time-and-fee database (template TRData): persons (4),
// project types (5), departments (6), standard texts (7), projects (8), Finance standard texts (9),
// charge types (20), expense types (21). A the type, B the record's ID, C to G the type's columns;
// persons, project types, departments, charge and expense types show "*" before the ID of an archived
// record. Double-click and the popup open the type's editor (a new record on a row without an ID).

#include "core/ReportView.h"

namespace jet {
class Recordset;
}

namespace views {

class TRViewData : public core::ReportView {
public:
    int ReportType = 0;
    // Type 8: by name (non-zero) or code; only with a client (>0) or without (<0); only projects with
    // a Finance account (>0) or without (<0).
    int ProjectSortName = 0;
    int ProjectClientMode = 0;
    int ProjectFibuMode = 0;

    void Populate() override;
    void PopulateForward() override;
    void Refresh() override;
    void DeleteRows() override;

    QString Topic() const;
    // The sheet: its titles, the type's captions and hidden columns, the ID in B.
    core::ReportFrame Frame() const override;
    QString TableName() const;
    // The ID of a row; 0 when column B holds none; -1 outside the data rows (mlRowCount, set when the
    // writer ends; the ID read as CLng reads it).
    long ItemOfRow(long row) const override;
    long RowCount() const { return mlRowCount; }

    static constexpr long FirstRow = 5;
    // The columns; 3 to 7 hold what the report type lists there (ID, type codes, account, ...).
    enum Column { SheetType = 1, ItemId, Code, Short, Name, Value, Extra };

protected:
    QList<core::PopupRow> PopupRows(long row) override;
    // The double-click: nothing while another Finance database is open; outside the rows it is the
    // spreadsheet's.
    std::optional<core::DoubleClickPolicy> DoubleClick() const override
    {
        return core::DoubleClickPolicy {.tellClosedDatabase = false};
    }
    // A row with an ID opens its editor, an empty row a new record.
    void OpenItem(long item) override { EditItem(item); }
    void OpenEmptyRow() override { NewItem(); }

private:
    QString GetSQL() const;
    // The third title line: which entries the list shows.
    QString listDescription() const;
    // The parts of PopulateForward: the sheet with its titles and column widths (false: none made),
    // the data rows under the captions (their count), the double line under the last row.
    bool makeSheet();
    long writeRows(jet::Recordset& result);
    void writeTotals(long rows);
    void NewItem();
    void EditItem(long id);
    void DeleteItem(long id);
    bool listEditorOnly() const { return ReportType == 20 || ReportType == 21; }

    long mlRowCount = 0;
};

} // namespace views
