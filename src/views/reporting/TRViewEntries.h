#pragma once
// TRViewEntries: one entries report sheet of the time-and-fee database, a work report
// ("Arbeitsrapport", WorkType True, template TRWorked) or a fee statement ("Gebührenauszug",
// template TRCharged), of the entries of a selection code (modReporting1.h). The structured codes
// 109 and 110 write three passes into one sheet: the entries with charges by charge type, those with
// expenses by expense type, and the rest as the group "Rechnung".
//
// Sheet: D1 client, D2 title, D3 description, the period in M3 (work) or Q3 and X3 (fees); captions
// in row 4; from row 5 entry rows (A 1 or 2, B the item, C the entry ID, D type, E date, F account,
// G person, H text; work: I from, J to, K break, L hours, M running total; fees: I hours as days,
// J hours "[h]:mm", K to O the amounts, P total, Q balance, R to X the same for the proforma
// amounts), group rows of the grouped passes on outline levels, then the total row. A2 holds the
// proforma state of a fee statement (0 normal, 1 proforma).
//
// Rows are marked, filtered and acted on (delete, archive flag) through the row marker (StatementMarker).
//
// A failed query is told ("SQL-Fehler: "), an empty plain report too ("Keine solchen Einträge
// vorhanden!"); then no sheet is written, and on a refresh the sheet keeps no data rows (the row count
// follows). From the captions on, an error ends the writing with its description; rows written stay.
// Esc ends the writing, the later passes of a structured report too, with the Esc row (text in F).

#include "core/ReportView.h"
#include "views/finance/StatementMarker.h"
#include "views/reporting/TRRun.h"

#include <QHash>

namespace core {
class ReportRows;
}

namespace jet {
class Database;
class Recordset;
} // namespace jet

namespace views {

class TRViewEntries : public core::ReportView, public TRRun {
public:
    TRViewEntries();
    ~TRViewEntries() override;

    void Populate() override;
    void Refresh() override;
    void DeleteRows() override;
    void Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel) override;
    void Sheet_BeforeRightClick(const xl::Range& Target, bool& Cancel) override;
    // The entry ID (column C) of a written row; 0 outside them and on group, total and Esc rows.
    long ItemOfRow(long row) const override;

    // The rows of the last run from FirstRow on, less one (-1 for none).
    long mlRowCount() const { return mlRows - 1; }
    // The proforma switch of a fee statement (A2, D2 and the column groups).
    void ProformaSwitch();

    static constexpr long FirstRow = 5;
    // The columns A to H of both reports; a work report's from I on; a fee statement's from I on, its
    // proforma set (R to X) ProformaOffset columns after the normal one.
    enum Column { SheetType = 1, ItemId, EntryId, Type, Date, Account, Short, Text };
    enum WorkColumn { TimeFrom = Text + 1, TimeTo, TimeBreak, Hours, RunningHours };
    enum FeeColumn {
        Days = Text + 1,
        HoursText,
        Charges,
        Expenses,
        Adapted,
        Vat,
        Billed,
        Total,
        Balance,
        Charges1,
        Expenses1,
        Adapted1,
        Vat1,
        Billed1,
        Total1,
        Balance1
    };
    static constexpr int ProformaOffset = Charges1 - Charges;

    // The sheet: the template of the report, its first title rows, the captions, the keys in A to C,
    // the total row's label and lines.
    core::ReportFrame Frame() const override;

protected:
    QList<core::PopupRow> PopupRows(long row) override;
    core::PopupExtension PopupExtra() override;

private:
    // Hands the row marker the sheet and its entry rows (5 to the writer's last, the ID in column C).
    void MarkRowsSetup();
    void WriteEntries();
    QString PersonShort(const value::Variant& value, long personId) const;
    void WriteSubtotal(long firstRow, long rowCount, long level);
    QString ProjectPersonShort(const QString& accountCode) const;
    void ProformaToggle();
    // The sheet and its title rows from the first record; False when no sheet was made.
    bool CreateSheet(jet::Recordset& entries, const QString& projectPerson);
    // The group of a grouped pass: its item (0 none yet, -1 the entries without one), name and short
    // text, its rows so far (the opening row counted) and the outline level of its entry rows.
    struct EntryGroup {
        long item = 0;
        QString name;
        QString shortText;
        long rows = 0;
        int outline = 1;
    };
    struct Fields;
    // The parts of WriteEntries: the person and project-code lookups; the rows of one pass (False
    // when Esc stopped them) with its entry rows (on outline level `outline`, 0 ungrouped) and the
    // opening and closing rows of its groups; the next pass of a structured report (False: none);
    // the grand total with the row count, the column widths and the collapsed outline.
    void loadNameLookups(jet::Database& database);
    bool writePass(core::ReportRows& rows, jet::Recordset& entries, const QString& projectPerson, bool compact);
    void writeEntryRow(core::ReportRows& rows, Fields& f, const QString& projectPerson, int outline);
    void writeGroupOpen(core::ReportRows& rows, EntryGroup& group, long item, Fields& f);
    void writeGroupClose(core::ReportRows& rows, EntryGroup& group, bool compact);
    bool nextPass();
    void writeTotals(bool created, bool compact);
    QString PassSql() const;
    // The row count when a run ends before writing: a refreshed sheet has lost its rows.
    void NoRows();
    long activeEntryId() const;

    std::unique_ptr<StatementMarker> moMarkRows;
    QString msTitle;
    int miPassSelType = 0;
    int miStructPass = 0;
    long mlEntryRowCount = -1;
    bool mbWidthsSet = false;
    QHash<long, QString> mPersons; // Person.ID to PersonNameShort while the writer runs
    QHash<long, QString> mProjectCodes; // Project.ID to AccountCode while the writer runs
};

} // namespace views
