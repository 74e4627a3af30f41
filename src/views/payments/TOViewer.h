#pragma once
// TOViewer: a table of the payment-import database as a sheet, in one of six report types (see
// modRemitex's ViewerTitle): 1 senders (Sender), 2 receivers (Receiver), 3 the import journal
// (ImportData, two sheet rows per payment, every second payment shaded), 4 the entry journal and
// 5 the booking journal (PayData), 6 the booking runs (BookedData). The query is "SELECT * From "
// + table, the launcher's Filter as WHERE and Order as ORDER BY.
//
// Sheet (blank, print titles $1:$5): B1 the client, B2 the title, B3 Description, on the import
// journal B4 the status legend; the captions in row 5; data from row 6, the record's ID in hidden
// column A on each of its rows; "*** Ende der Liste ***" in B of the row after the last record. The
// import journal shows in H of a record's second row the creditor's name as the bank file gave it.
//
// Double-click and the popup's items open the module's editors for the record of the active row
// (its first row found by its ID) and rewrite the rows when an editor stored a change; a row
// without a record opens nothing. On the booking runs both open the Finance journal of the run's
// tag (ShowBookedJournal). A Null date or amount leaves its cell empty.
//
// Errors while querying or writing rows are shown (critical icon) and end the writing; the rows
// written so far stay and are counted, so that a refresh deletes exactly them.

#include "core/ReportView.h"

#include <QString>

namespace views {

class TOViewer : public core::ReportView {
public:
    // Set by the launcher before Populate.
    long ReportType = 0;
    QString Filter;
    QString Order;
    QString Description;
    QString Glossary;

    // Captures the Finance database's name (Error 91 without one), writes the sheet, restores the
    // screen.
    void Populate() override;
    // The sheet (when none yet) and its rows.
    void PopulateForward() override;
    // Rewrites the rows while CanRefresh; rows 1 to 5 stay.
    void Refresh() override;
    // Deletes rows 6 to the end-of-list row + 1.
    void DeleteRows() override;

    core::ReportFrame Frame() const override;
    void Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel) override;
    // The ID in column A of a data row; 0 for other rows.
    long ItemOfRow(long row) const override;

    // The query text of the members.
    QString Query() const;
    // The table of a report type; "" for an unknown type.
    static QString TableOf(long reportType);

protected:
    QList<core::PopupRow> PopupRows(long row) override;
    bool OrientationLocked() const override { return true; }

private:
    void WriteHeader();
    void WriteRecords(core::FrameWrite write);
    // The record's first sheet row: the first of the rows above the active row that carry its ID.
    long RecordFirstRow(long row) const;
    // The text of the cell in that column of the record's nth row (from 1); "" without a record.
    QString RecordCellText(int column, int rowInRecord) const;
    // Runs an editor key ("EditSender", ...) on the active row's record; True when it stored a
    // change.
    bool RunEditor(const QString& key);
    // True when the editor key belongs to this report type.
    bool HasEditor(const QString& key) const;

    bool mbEndWritten = false; // the last row counted is the end-of-list row
};

} // namespace views
