#pragma once
// TFViewAccountStatement: the statement of one Finance account of the open business year, one row
// per movement with debit, credit and a running balance formula, and for an account kept in a
// foreign currency the same in that currency with the rate of each movement. Statement types: 0 and 1
// all bookings, 2 the last 50 movements (PopulateLastMovementsCount), 3 only bookings not posted, 4
// only posted ones; the others are written by PopulateForward, oldest first or, with Reverse, newest
// first.
//
// Sheet (template TFAccountStatement, print titles $1:$3): E1 the client, E2 the title, row 2 the
// period or last-movements note, captions in row 3, from row 4 the rows; columns as
// views::statementColumn. Forward: the opening row in row 4, the movements from row 5, the total
// line. Reverse: the movements from row 4, the opening row below them, the total line. The view
// keeps the real rows of each, so the newest movement of a reverse statement is an entry row like
// any other and the opening row hidden for a zero balance is the opening row.
//
// Double-click opens the row's booking in the booking editor; the popup edits, adds, and hands the
// marking, journal, counter-account and delete commands to the row marker (StatementMarker).

#include "core/ReportView.h"
#include "value/Variant.h"
#include "views/finance/StatementMarker.h"

#include <QString>
#include <memory>

namespace suite {
class EngineAccount;
}

namespace views {

class TFViewAccountStatement : public core::ReportView {
public:
    TFViewAccountStatement();
    ~TFViewAccountStatement() override;

    // Set by the launchers before Populate.
    std::shared_ptr<suite::EngineAccount> Account;
    int StatementType = 0;
    value::Variant DateBeg; // a date, or anything else for no bound (the writer then takes the year's)
    value::Variant DateEnd;
    value::Variant JournalsToExclude; // journal IDs joined by ","; empty text, Empty or Null for none
    int LastMovementsCount = 0; // set to 50 by Populate for type 2
    bool TrafficOnly = false;
    // Read after Populate: the movements written by the last run, and whether Esc stopped it.
    long Count = 0;
    bool Canceled = false;
    bool Reverse = false;

    void Populate() override { Populate(0); }
    // ShowMode 0 or 1: no sheet when the statement is empty; 2: the sheet also then. A collective
    // account is refused with a message before anything happens.
    void Populate(int ShowMode);
    void Refresh() override;
    void PopulateForward() override;
    void PopulateLastMovementsCount();
    // Deletes rows 4 to the last row written (the total or closing row).
    void DeleteRows() override;
    // Hides columns O to R, or formats them for the account's foreign currency.
    void FormatCurrencyColumns(bool WithFC);

    // The booking ID of the active cell's row; Error 1000 outside the entry rows.
    long GetEntryID() const;
    // The booking ID in column C of a movement row (EntryRowFirst to EntryRowLast); 0 for any other
    // row (the opening row stands among the rows).
    long ItemOfRow(long row) const override;
    core::ReportFrame Frame() const override;
    // The first and last sheet row of the movements (and of the Esc row).
    long EntryRowFirst() const { return mlFirstEntryRow; }
    long EntryRowLast() const { return mlFirstEntryRow + mlEntryRows - 1; }
    // The opening row, 0 when the sheet has none (last movements).
    long OpeningRow() const { return mlOpeningRow; }

    void Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel) override;
    void Sheet_BeforeRightClick(const xl::Range& Target, bool& Cancel) override;

    // The statement query of the last Populate.
    const QString& sql() const { return msSQL; }

protected:
    bool refreshStateOnDeactivate() const override { return CanRefresh(); }
    std::optional<core::DoubleClickPolicy> DoubleClick() const override;
    void OpenItem(long item) override;
    QList<core::PopupRow> PopupRows(long row) override;
    core::PopupExtension PopupExtra() override;
    bool OrientationLocked() const override { return HasForeignCurrency(); }

private:
    void BuildStatementQuery();
    void WireMarkRows();
    bool HasForeignCurrency() const;
    void HideZeroOpeningRow(int AccountType, value::Currency OpeningBalance);
    void EditBooking(long bookingId);
    // The sheet of the first run (False when the user declined a missing template), or the frame's
    // titles on the sheet of an earlier run.
    bool EnsureSheet(const QString& name);

    QString msSQL;
    QString msProbeSQL; // whether msSQL has a row: its first movement, unordered
    long mlEntryRows = 0;
    long mlFirstEntryRow = 5;
    long mlOpeningRow = 4;
    std::unique_ptr<StatementMarker> moMarkRows;
};

} // namespace views
