#pragma once
// TRViewData: one master-data list of the time-and-fee database (template TRData): persons (4),
// project types (5), departments (6), standard texts (7), projects (8), Finance standard texts (9),
// charge types (20), expense types (21). A the type, B the record's ID, C to G the type's columns;
// persons, project types, departments, charge and expense types show "*" before the ID of an archived
// record. Double-click and the popup open the type's editor (a new record on a row without an ID).

#include "views/reporting/TRListView.h"

namespace views {

class TRViewData : public TRListView {
public:
    int ReportType = 0;
    // Type 8: by name (non-zero) or code; only with a client (>0) or without (<0); only projects with
    // a Finance account (>0) or without (<0).
    int ProjectSortName = 0;
    int ProjectClientMode = 0;
    int ProjectFibuMode = 0;

    QString Topic() const override;
    // The sheet: its titles, the type's captions and hidden columns, the ID in B.
    core::ReportFrame Frame() const override;
    QString TableName() const;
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
    QString listLabel() const override { return QStringLiteral("TRViewData"); }
    QString listQuery() const override { return GetSQL(); }
    QString emptyText() const override { return QStringLiteral("Keine solchen Einträge vorhanden!"); }
    // The sheet with its titles and the type's column widths.
    std::shared_ptr<xl::Worksheet> makeSheet() override;
    void writeRows(jet::Recordset& result) override;
    // The double line under the last row.
    void closeRows() override;

private:
    QString GetSQL() const;
    // The third title line: which entries the list shows.
    QString listDescription() const;
    void NewItem();
    void EditItem(long id);
    void DeleteItem(long id);
    bool listEditorOnly() const { return ReportType == 20 || ReportType == 21; }

};

} // namespace views
