#pragma once
// TBViewSets: the ESR settings sets "BESR Einstellungen", one row per set in ID order; when sets share
// a system ID a bold warning follows after an empty row. A set whose system ID, participant number
// or index is no number keeps its row with that cell empty. Double-click opens a set (a row without
// one creates a new set); the popup edits, creates, deletes and archives sets.

#include "views/billing/TBView.h"

namespace views {

class TBViewSets : public TBView {
public:
    int ReportType = 0;

    QString Topic() const override { return QStringLiteral("BESR Einstellungen"); }
    QString TableName() const { return QStringLiteral("BesrSet"); }
    core::ReportFrame Frame() const override;
    void PopulateForward() override;
    void DeleteRows() override;

protected:
    QList<core::PopupRow> PopupRows(long row) override;
    void OpenEmptyRow() override;
    void OpenItem(long id) override;

private:
    // The sheet's columns: A the row type and B the set's ID (hidden), then system number, participant
    // number, index, the accounts for bank, charges, expenses and payments without client, name, archive.
    enum Column {
        SheetType = 1,
        ItemId,
        SystemId,
        Participant,
        Index,
        Bank,
        Charges,
        Expenses,
        NoClient,
        Name,
        Archived,
    };

    // The sets' rows; written counts them (also when an error ends the writing).
    void writeRows(jet::Recordset& rows, long& written);
};

} // namespace views
