#pragma once
// TRViewProjects: the totals per item of the time-and-fee entries (template TRProject): per project,
// person, department, project type, charge or expense type, or per project of one chosen item. One
// row per item (A the row code, B the item's ID, C code, D short name, E name, F hours, G to K the
// amounts, L the open total, M to R the proforma set), then the totals row. A fee statement shows
// G:L or, in the proforma state (A2 = 1), M:R; a work report shows hours and total only.
//
// A double-click on an item row drills down through the entries launcher: to the entries report of a
// project, a person by entry, a charge or expense type; to the totals per project of a person,
// department or project type; the run keeps this view's period and filters. Rows without a row code
// (the Esc row) are not drilled into.

#include "core/ReportView.h"
#include "views/reporting/TRRun.h"

namespace jet {
class Recordset;
}

namespace views {

class TRViewProjects : public core::ReportView, public TRRun {
public:
    void Populate() override;
    void PopulateForward() override;
    void Refresh() override;
    void DeleteRows() override;
    void Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel) override;
    // The sheet: titles, captions, the columns a work report or a fee statement shows, the total row.
    core::ReportFrame Frame() const override;
    // The rows of the last run from FirstRow on, less one: the last is row FirstRow + mlRowCount().
    long mlRowCount() const { return mlRows - 1; }
    void ProformaSwitch();

    static constexpr long FirstRow = 5;

protected:
    QList<core::PopupRow> PopupRows(long row) override;

private:
    // The item rows from row FirstRow on (a zero open total hidden when asked), counted in mlRows.
    void writeRows(jet::Recordset& result);
    void ProformaToggle();
    // The drill-down of the active row: an entries report or the totals per project of the row's item.
    void ShowDetails();
    int activeRowCode() const;
    // Opens the editor of the active row's record (project, person, department, project type, charge or expense type).
    void EditRowRecord();
    // The first write: the sheet from the frame, the period; False when no sheet was made.
    bool CreateSheet();
    // What the selection names: the sheet name, the third title line, the captions of the code and
    // name columns and the row code of the item rows.
    struct Heading {
        QString sheetName {};
        QString title {};
        QString codeCaption {};
        QString nameCaption {};
        int rowCode = 0;
    };
    Heading heading() const;

    QString msTitle;
    int miRowCode = 0;
};

} // namespace views
