#pragma once
// SumView: the report of one account of the chart and everything below it as an outlined tree, on a
// sheet from the template TFSumView. Typ chooses the report: 1 the sum of an account, 3 the result
// report of a subtree (the "System" journal left out), 4 the opening balance sheet (opening balances
// only), 5 the closing balance sheet.
//
// Rows from 5 on: a group (an account with sub-accounts) gets a header row ("beg" in B) and a bold
// total row ("end"), every other account one row (a collective account one row with its clients'
// sum). A holds the code as text, C the label, D the debit, F the credit, H the balance; with budgets
// L to O, with percentages E, G, I, K, P; J and L the previous year's balance and the difference.
// The amounts come from the stored query viewAccountsRecursive (stored balances), or, for a period or
// excluded journals, from it joined to a temporary query of the movement sums, which is deleted
// again on every path; or, when the command handed in movement sums (Sums) of exactly that period and
// those journals, from the stored tree with those. A group at depth 7 (deeper than the outline) is split off into a report of its
// own (types 1 and 3) that its header row links to inside the workbook.
//
// The previous-year comparison (WithPrevious) matches the rows by code against the previous business
// year's file, inserts the rows of accounts only that year had, and writes its balances over the
// same period one year earlier (SumViewPrevious.cpp).
//
// Populate has no trap: errors of the queries or the sheet reach the caller with the rows written so
// far. Double-click on an account row: its statement for the report's period and journals, or the
// master/detail sheet of a collective account.

#include "core/ReportView.h"
#include "value/Variant.h"

#include <QStringList>
#include <memory>

namespace core {
class ReportRows;
}
namespace jet {
class Database;
class Recordset;
} // namespace jet
namespace suite {
class EngineAccount;
}

namespace views {

class MovementSums;

class SumView : public core::ReportView {
public:
    std::shared_ptr<suite::EngineAccount> Account;
    value::Variant JournalsToExclude; // journal IDs joined by ","; empty: none
    value::Variant DateBeg; // a date, or anything else for the business year's begin
    value::Variant DateEnd;
    int Typ = 1;
    bool WithPercent = false;
    bool WithPrevious = false;
    bool WithBudget = false;
    bool SumBalanced = false;
    bool NewWorkBook = false;
    bool TrafficOnly = false;
    bool Opening = false;
    // The movement sums of the command's period, when another report made them; used when they are
    // the sums this report needs.
    std::shared_ptr<const MovementSums> Sums;

    // Held by a command that writes several reports (the balance sheet and the income statement, and
    // the reports split off from them): while it lives, why a report has no previous-year comparison
    // (no previous year, a file that cannot be written) is told once, not again for every sheet. Nested
    // scopes belong to the outermost.
    class PreviousYearNotices {
    public:
        PreviousYearNotices();
        ~PreviousYearNotices();
        PreviousYearNotices(const PreviousYearNotices&) = delete;
        PreviousYearNotices& operator=(const PreviousYearNotices&) = delete;

    private:
        bool m_outermost;
    };

    ~SumView() override;

    // Tells the host's refresh entry the view's state now (before Populate: False).
    void DisableRefresh();
    void Populate() override;
    void Refresh() override;
    // Deletes rows 5 to the row after the last data row.
    void DeleteRows() override;
    core::ReportFrame Frame() const override;
    // An account row's item is the row itself (the sheet is keyed by the code in column A); 0 for
    // other rows.
    long ItemOfRow(long row) const override;
    // One group of the previous-year walk (called by the comparison only).
    void PrevSum();

    long dataRows() const { return mlRows; }
    // The sum source of the last population: "viewAccountsRecursive" or the joined query's text.
    const QString& sumSource() const { return msSumSource; }

protected:
    std::optional<core::DoubleClickPolicy> DoubleClick() const override;
    // The statement of the row's account, or its master/detail sheet, over the report's period and
    // journals; a beep when no account has that code.
    void OpenItem(long item) override;
    QList<core::PopupRow> PopupRows(long row) override;

private:
    // The sheet's columns (L holds the difference to the previous year or the budget's debit side).
    enum Column {
        Code = 1,
        Marker,
        Label,
        Debit,
        DebitPercent,
        Credit,
        CreditPercent,
        Balance,
        BalancePercent,
        Previous,
        PreviousPercent,
        Difference,
        BudgetDebit = 12,
        BudgetCredit,
        Budget,
        BudgetDeviation,
        BudgetPercent,
    };

    // The same day and month that many years later (earlier when negative); 29 February becomes 28
    // February in a year without it.
    static value::Date shiftYears(value::Date date, int years);

    // --- Titles and drill-down (SumView.cpp) ---
    // The title of C2: the account, the settlement or the balance sheet the report is.
    QString subtitle() const;
    value::Date periodBegin() const;
    value::Date periodEnd() const;
    void WritePeriodTitle();
    QString accountCodeOfRow(long row) const;
    // The journal list as checked numbers ("" for none); Error 13 for an item that is no number.
    QString journalList() const;

    // --- Query and writer (SumViewWriter.cpp) ---
    jet::Database& sumDatabase(bool previousYear) const;
    void BuildSumQuery(bool previousYear);
    void CloseSumQuery(bool previousYear) noexcept;
    void ExcludeSystemJournal(bool previousYear);
    // The group test of the current row of mrsSum; db holds the Accounts table of mrsSum's year.
    bool IsGroupRow(jet::Database& db);
    value::Currency ChildrenSum(long accountId);
    value::Currency ChildrenOpening(long accountId);
    // The movement sum of the account on the current row of mrsSum (joined sources).
    value::Currency movementSum();
    // The amount of the collective account on the current row of mrsSum.
    value::Currency collectiveAmount(long id);
    value::Currency rowAmount();
    // The group's header row, its accounts' rows (and its groups'), its total row.
    value::Currency WriteSumTree(core::ReportRows& rows, const std::shared_ptr<suite::EngineAccount>& group);
    // Code and label of a group's header or total row, on that outline level.
    void WriteGroupRow(core::ReportRows& rows, const std::shared_ptr<suite::EngineAccount>& group, int level);
    // A group too deep for the outline: a report of its own (types 1 and 3) linked from its row (the
    // current one), which stays in this sheet as one account row with the group's total.
    value::Currency SplitOff(core::ReportRows& rows, const std::shared_ptr<suite::EngineAccount>& group);
    // The total of the accounts below a group in mrsSum.
    value::Currency subtreeAmount(long groupId);
    void WriteRowAmounts(core::ReportRows& rows, long id, value::Currency amount, value::Currency budget);
    void WriteGroupAmounts(core::ReportRows& rows, value::Currency total, value::Currency debit,
        value::Currency credit, value::Currency budget);
    void ArrangePercentColumns();
    void WriteBalancePercent();
    void WriteSidePercent();
    // A cell's value as text.
    QString cellText(long row, int column) const;
    QString marker(long row) const;
    bool joined() const;

    // --- Previous year (SumViewPrevious.cpp) ---
    void AddPreviousYear();
    void OpenPreviousYearDatabase();
    // The walk, the inserted rows and the balances, with the previous year's file open.
    void comparePreviousYear();
    // The period dates in H2:H3 and J2:J3, L's caption; the work columns deleted, the comparison
    // columns shown.
    void writePreviousHeader();
    bool InsertMissingAccounts(const QString& groupCondition, QStringList& codes);
    void ClearDuplicateLookups();
    value::Currency WritePreviousBalances();
    value::Currency PreviousBalance(const QString& code);

    std::shared_ptr<jet::Recordset> mrsSum;
    QString msTempQuery; // the temporary query's name, "" when there is none
    bool m_tempQueryInPrevious = false;
    QString msSumSource;
    int m_depth = 0;
    value::Currency m_handDebit;
    value::Currency m_handCredit;
    value::Currency m_handBudget;
    int m_previousColumn = 10;
    bool m_systemExcluded = false;
    // Previous year
    QString msPreviousFile;
    QString msPreviousBase; // BusinessYears.dbname of the previous year
    std::shared_ptr<jet::Database> m_previousDb;
    long m_cursor = 5;
    int m_level = 0;
    int m_workColumn = 17;
};

} // namespace views
