// SumView: the sum source and the tree writer (see SumView.h).

#include "views/finance/SumView.h"

#include "core/Globals.h"
#include "core/HandlerTrace.h"
#include "core/ReportRows.h"
#include "core/Reports.h"
#include "foundation/ReportHelpers.h"
#include "foundation/SqlText.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "views/finance/AccountSubtree.h"
#include "views/finance/SumSource.h"
#include "views/finance/MovementSums.h"
#include "views/finance/TreeLaunchers.h"
#include "xl/Font.h"
#include "xl/Hyperlinks.h"
#include "xl/Worksheet.h"

namespace views {

namespace {

using value::Currency;

// The outline's deepest level.
constexpr int MaxOutlineLevel = 8;

// Reads a recordset or cell value as Currency, with null or empty values counting as zero so that
// sums over missing fields stay defined.
Currency currencyOf(const value::Variant& v)
{
    return v.isNull() || !v.hasValue() ? Currency() : value::CCur(v);
}

} // namespace

// The previous year's run reads from m_previousDb; every other read goes to the Finance engine's
// own database.
jet::Database& SumView::sumDatabase(bool previousYear) const
{
    if (previousYear)
        return value::Required(m_previousDb);
    return value::Required(value::Required(core::goFinanceEngine).Database());
}

bool SumView::joined() const
{
    // Any source other than the stored tree delivers opening balances and movements, which
    // rowAmount adds up itself. The stored tree delivers finished balances.
    return msSumSource != SumSource::StoredTree;
}

QString SumView::marker(long row) const
{
    // Reads the Marker column, which WriteSumTree fills with "beg" on a group's header row and
    // "end" on its footer row. The percent writers use it to skip headers and to find group
    // totals.
    return cellText(row, Marker);
}

void SumView::BuildSumQuery(bool previousYear)
{
    // The previous query is closed first, while m_tempQueryInPrevious still names the database it
    // was made in. Updating that flag before closing would send the close to the other database.
    msSumSource.clear();
    CloseSumQuery(false);
    jet::Database& db = sumDatabase(previousYear);
    SumSourceRequest request {.opening = Opening, .accountCode = Account ? Account->Code() : QString(),
        .traceClass = QStringLiteral("SumView"),
        .traceKey = QStringLiteral("SQL")};
    // An opening-balance run sets no date bounds, journals or handed sums.
    if (!Opening) {
        // The bounds are the open year's; the previous year's run moves them back one year.
        const auto& engine = value::Required(core::goFinanceEngine);
        const int back = previousYear ? 1 : 0;
        // A bound is passed only when the shifted date lies strictly inside the engine's year. A
        // date at or beyond that edge leaves that side of the request open.
        if (value::IsDate(DateBeg) && shiftYears(value::CDate(DateBeg), back) > engine.YearBegin())
            request.lowerBound = DateBeg;
        if (value::IsDate(DateEnd) && shiftYears(value::CDate(DateEnd), back) < engine.YearEnd())
            request.upperBound = DateEnd;
        request.journals = journalList();
        // The sums the command made for all its reports serve the open year.
        if (!previousYear)
            request.handed = Sums.get();
    }
    // The source kind, the rows and the name of any temporary query are kept together, because
    // movementSum and CloseSumQuery read them later.
    SumSource sum = OpenSumSource(db, request);
    msSumSource = sum.source;
    mrsSum = std::move(sum.rows);
    msTempQuery = sum.tempQuery;
    m_tempQueryInPrevious = previousYear;
}

// The database is handed over as a callback rather than looked up here, and it picks the year from
// m_tempQueryInPrevious.
void SumView::CloseSumQuery(bool) noexcept
{
    // The query lives in the database it was made in, whichever run closes it.
    foundation::TempQueryClose(
        mrsSum, msTempQuery, [this]() -> jet::Database& { return sumDatabase(m_tempQueryInPrevious); });
}

void SumView::ExcludeSystemJournal(bool previousYear)
{
    // A snapshot of the Journals table is searched by name. When no journal is called "System",
    // the exclusion list stays as it is.
    const auto journals = sumDatabase(previousYear).OpenRecordset(QStringLiteral("Journals"), jet::dbOpenSnapshot);
    journals->FindFirst(QStringLiteral("Name=\"System\""));
    if (!journals->NoMatch()) {
        // A report split off from another comes with that report's list, which already holds it.
        const QString id = QString::number(value::CLng(journals->Fields("ID").Value()));
        QString list = journalList();
        // The check compares whole list entries, so ID 12 is not mistaken for an existing 112.
        // With list "3,7" the result is "3,7,12"; with an empty list it is just "12".
        if (!list.split(QLatin1Char(',')).contains(id))
            JournalsToExclude = list + (list.isEmpty() ? QString() : QStringLiteral(",")) + id;
    }
    journals->Close();
}

bool SumView::IsGroupRow(jet::Database& db)
{
    // Sum accounts always count as groups and general-ledger accounts never do. Any other row is a
    // group only if some account names it as ParentID, which a snapshot not at Bof shows.
    if (mrsSum->Fields("IsSum").Value().boolValue())
        return true;
    if (mrsSum->Fields("IsGeneralLedger").Value().boolValue())
        return false;
    const auto below = db.OpenRecordset(QStringLiteral("SELECT * FROM Accounts WHERE (ParentID=")
                                   + QString::number(value::CLng(mrsSum->Fields("Accounts_1.ID").Value()))
                                   + QStringLiteral(");"),
                               jet::dbOpenSnapshot);
    const bool found = !below->Bof();
    below->Close();
    return found;
}

Currency SumView::movementSum()
{
    // With handed sums, the movement comes from the command's sums for this account and journal
    // list. Any other source carries it in the SumOfAmount column.
    if (msSumSource == SumSource::HandedSums)
        return Sums->Sum(value::CLng(mrsSum->Fields("Accounts_1.ID").Value()), journalList());
    return currencyOf(mrsSum->Fields("SumOfAmount").Value());
}

Currency SumView::rowAmount()
{
    // Typ 4 reports opening balances only, and TrafficOnly drops the opening balance. Joined
    // example: opening 200 and movement 50 give 250, or 50 with TrafficOnly.
    if (joined()) {
        Currency amount = TrafficOnly ? Currency() : currencyOf(mrsSum->Fields("OpeningBalance").Value());
        if (Typ != 4)
            amount += movementSum();
        return amount;
    }
    if (Typ == 4)
        return currencyOf(mrsSum->Fields("OpeningBalance").Value());
    // The stored balance includes the opening balance, so TrafficOnly subtracts it: balance 500
    // and opening 200 give 300.
    const Currency balance = currencyOf(mrsSum->Fields("Accounts_1.Balance").Value());
    return TrafficOnly ? balance - currencyOf(mrsSum->Fields("OpeningBalance").Value()) : balance;
}

Currency SumView::collectiveAmount(long id)
{
    // The collective account's own amount and its clients'. (The spreadsheet's original added the
    // stored balance of the group side, which holds the whole group, to the group's total.)
    const value::Variant mark = mrsSum->Bookmark();
    Currency amount;
    if (joined() || Typ == 4) {
        const Currency clients = ChildrenSum(id);
        mrsSum->setBookmark(mark);
        amount = clients + rowAmount();
    } else {
        // The stored balance of a collective account holds its clients'.
        amount = currencyOf(mrsSum->Fields("Accounts_1.Balance").Value());
        // TrafficOnly removes the opening balances of the account and of all its clients from the
        // stored total, leaving only the movement.
        if (TrafficOnly) {
            amount -= currencyOf(mrsSum->Fields("OpeningBalance").Value()) + ChildrenOpening(id);
            mrsSum->setBookmark(mark);
        }
    }
    return amount;
}

Currency SumView::ChildrenOpening(long accountId)
{
    Currency sum;
    const QString criterion = QStringLiteral("Accounts.ID=") + QString::number(accountId);
    // Walks every row whose parent is accountId, adding its opening balance and, recursively,
    // those of its descendants. The bookmark is restored after each recursion because FindNext
    // continues from the current record, which the inner search has moved.
    for (mrsSum->FindFirst(criterion); !mrsSum->NoMatch(); mrsSum->FindNext(criterion)) {
        const value::Variant mark = mrsSum->Bookmark();
        const Currency below = ChildrenOpening(value::CLng(mrsSum->Fields("Accounts_1.ID").Value()));
        mrsSum->setBookmark(mark);
        sum += below + currencyOf(mrsSum->Fields("OpeningBalance").Value());
    }
    return sum;
}

Currency SumView::ChildrenSum(long accountId)
{
    Currency sum;
    const QString criterion = QStringLiteral("Accounts.ID=") + QString::number(accountId);
    for (mrsSum->FindFirst(criterion); !mrsSum->NoMatch(); mrsSum->FindNext(criterion)) {
        const value::Variant mark = mrsSum->Bookmark();
        const Currency below = ChildrenSum(value::CLng(mrsSum->Fields("Accounts_1.ID").Value()));
        mrsSum->setBookmark(mark);
        // Each child contributes as rowAmount would on a joined source: its opening balance unless
        // TrafficOnly, plus its movement unless Typ is 4.
        Currency own = TrafficOnly ? Currency() : currencyOf(mrsSum->Fields("OpeningBalance").Value());
        if (Typ != 4)
            own += movementSum();
        sum += below + own;
    }
    return sum;
}

void SumView::WriteGroupRow(core::ReportRows& rows, const std::shared_ptr<suite::EngineAccount>& group, int level)
{
    // Writes the cells that identify a group's header or footer row. The label's indent follows
    // the current depth, while the caller chooses the outline level.
    rows.SetQuoted(Code, group->Code());
    rows.SetQuoted(Label, foundation::AccountLabel(group));
    rows.SetCellStyle(Label, {.indent = m_depth + 1});
    rows.SetRowOutlineLevel(level);
}

Currency SumView::WriteSumTree(core::ReportRows& rows, const std::shared_ptr<suite::EngineAccount>& group)
{
    const auto accountList = value::Required(core::goFinanceEngine).Accounts();
    const auto& accounts = value::Required(accountList);
    // A false NextRow means the writer has stopped, and zero is returned.
    if (!rows.NextRow())
        return Currency();
    // A header deeper than the outline's eight levels: the group is split off.
    if (m_depth + 2 > MaxOutlineLevel)
        return SplitOff(rows, group);
    WriteGroupRow(rows, group, m_depth + 2);
    rows.Set(Marker, QStringLiteral("beg"));
    // The m_hand fields carry a finished subtree's debit, credit and budget totals back to the
    // caller. They are cleared here so that an early return hands back zeros.
    m_handDebit = m_handCredit = m_handBudget = Currency();
    Currency total, debit, credit, budgetSum;

    const QString criterion = QStringLiteral("Accounts.ID=") + QString::number(group->ID());
    // Each child row of this group is one of three cases: a collective account (non-zero
    // MasterID), a nested group written by recursion, or a plain account written as a detail row.
    for (mrsSum->FindFirst(criterion); !mrsSum->NoMatch(); mrsSum->FindNext(criterion)) {
        const long id = value::CLng(mrsSum->Fields("Accounts_1.ID").Value());
        const long masterId = value::CLng(mrsSum->Fields("MasterID").Value());
        Currency amount;
        // Group membership is checked against the open year's database, in the previous year's run
        // as well.
        if (masterId != 0 || IsGroupRow(sumDatabase(false))) {
            if (masterId == 0) {
                ++m_depth;
                // The nested group writes its own header, rows and footer. Its totals arrive
                // through the return value and the m_hand fields, and the bookmark restores this
                // level's place in the search.
                const value::Variant mark = mrsSum->Bookmark();
                total += WriteSumTree(rows, accounts.Item(qint32(id)));
                debit += m_handDebit;
                credit += m_handCredit;
                budgetSum += m_handBudget;
                mrsSum->setBookmark(mark);
                --m_depth;
                if (rows.Stopped())
                    return total;
                continue;
            }
            amount = collectiveAmount(id);
        } else {
            amount = rowAmount();
        }
        total += amount;
        // Positive amounts count as debit and all others as credit, so credit accumulates as a
        // negative number. A zero adds nothing either way.
        if (amount > Currency())
            debit += amount;
        else
            credit += amount;
        Currency rowBudget;
        if (WithBudget) {
            rowBudget = currencyOf(mrsSum->Fields("Budget").Value());
            budgetSum += rowBudget;
        }
        if (!rows.NextRow())
            return total;
        rows.SetQuoted(Code, mrsSum->Fields("Accounts_1.Code").Value());
        rows.SetQuoted(Label, foundation::AccountLabel(accounts.Item(qint32(id))));
        rows.SetCellStyle(Label, {.indent = m_depth + 2});
        WriteRowAmounts(rows, id, amount, rowBudget);
        rows.SetRowOutlineLevel(m_depth + 2);
    }

    if (!rows.NextRow())
        return total;
    WriteGroupRow(rows, group, m_depth + 1);
    rows.Set(Marker, QStringLiteral("end"));
    // SumBalanced shows only the net total, on its side. Children of +100 and −40 give Debit 60
    // and Balance 60 when balanced, or Debit 100, Credit 40 and Balance 60 otherwise.
    if (SumBalanced)
        WriteRowAmounts(rows, group->ID(), total, budgetSum);
    else
        WriteGroupAmounts(rows, total, debit, credit, budgetSum);
    rows.SetRowBold();
    // These totals are handed up so that the parent can add them to its own debit, credit and
    // budget sums.
    m_handDebit = debit;
    m_handCredit = credit;
    m_handBudget = budgetSum;
    return total;
}

// Computes a group's total without writing any row, using the same three cases as WriteSumTree.
// The bookmark is restored after each case, since any of them may move the cursor.
Currency SumView::subtreeAmount(long groupId)
{
    Currency sum;
    const QString criterion = QStringLiteral("Accounts.ID=") + QString::number(groupId);
    for (mrsSum->FindFirst(criterion); !mrsSum->NoMatch(); mrsSum->FindNext(criterion)) {
        const long id = value::CLng(mrsSum->Fields("Accounts_1.ID").Value());
        const value::Variant mark = mrsSum->Bookmark();
        if (value::CLng(mrsSum->Fields("MasterID").Value()) != 0)
            sum += collectiveAmount(id);
        else if (IsGroupRow(m_previousDb ? *m_previousDb : sumDatabase(false)))
            sum += subtreeAmount(id);
        else
            sum += rowAmount();
        mrsSum->setBookmark(mark);
    }
    return sum;
}

Currency SumView::SplitOff(core::ReportRows& rows, const std::shared_ptr<suite::EngineAccount>& group)
{
    // The group stays one row of its parent with the total of its subtree, so that every total above
    // it is complete.
    WriteGroupRow(rows, group, m_depth + 1);
    // The subtree total is written with no budget amount.
    const Currency total = subtreeAmount(group->ID());
    WriteRowAmounts(rows, group->ID(), total, Currency());
    // Flushed so that the row's cells are in the sheet before the sub-report runs and before the
    // row number is taken for the link.
    rows.Flush();
    const int row = int(rows.Row());
    const auto sheet = Sheet();
    try {
        // Only Typ 1 and Typ 3 split into a sub-report; other types keep just the total row. The
        // sub-report gets this report's journals, dates and TrafficOnly, and Typ 3 also gets the
        // handed sums.
        if (Typ == 1 || Typ == 3) {
            const long before = value::Required(core::goReports).ReportSheetsCount();
            if (Typ == 1)
                views::WriteSumView(group, {JournalsToExclude, DateBeg, DateEnd, false, false, false, false, false,
                                              TrafficOnly});
            else
                views::WriteResultAccount(group->ID(),
                    {JournalsToExclude, DateBeg, DateEnd, false, WithPrevious, WithBudget, WithPercent, false,
                        TrafficOnly},
                    Sums);
            const auto& reports = value::Required(core::goReports);
            // The link goes to the sheet the sub-report made, in this workbook.
            if (reports.ReportSheetsCount() > before) {
                const auto part = reports.ReportSheets().last()->Sheet();
                sheet->Activate();
                sheet->Cells(row, Label).Select();
                if (part)
                    sheet->Hyperlinks().Add(sheet->Cells(row, Label), QString(),
                        QStringLiteral("'") + part->Name() + QStringLiteral("'!A1"));
            }
        }
    } catch (...) {
        // The sub-report runs with errors ignored: the group's row stands without its link.
    }
    // The split-off total is handed up on one side, by its sign, like a single row of the parent.
    m_handDebit = total > Currency() ? total : Currency();
    m_handCredit = total < Currency() ? total : Currency();
    m_handBudget = Currency();
    return total;
}

namespace {

// Column O: the budget's deviation, as typed into the row.
QString budgetDeviation(long row)
{
    // Row 12 gives =(1/N12)*(H12-N12), the relative deviation of H from N: H 110 and N 100 give
    // 0.1.
    return QStringLiteral("=(1/N%1)*(H%1-N%1)").arg(row);
}

} // namespace

void SumView::WriteRowAmounts(core::ReportRows& rows, long id, Currency amount, Currency budget)
{
    bool debitSide = false;
    // A zero amount still shows a 0 on the account's normal side, and the account is looked up
    // only for that case.
    if (amount.isZero()) {
        try {
            const auto account = value::Required(value::Required(core::goFinanceEngine).Accounts()).Item(qint32(id));
            if (account) {
                debitSide = account->DebitSide();
                rows.Set(debitSide ? Debit : Credit, Currency());
            }
        } catch (...) {
            // An account not found leaves both amount cells empty.
        }
    } else if (amount > Currency()) {
        rows.Set(Debit, amount);
    } else {
        // Credits are shown as positive numbers while Balance keeps the sign: −250 gives Credit
        // 250 and Balance −250.
        rows.Set(Credit, -amount);
    }
    rows.Set(Balance, amount);
    if (!WithBudget)
        return;
    if (budget.isZero())
        rows.Set(debitSide ? BudgetDebit : BudgetCredit, Currency());
    else if (budget > Currency())
        rows.Set(BudgetDebit, budget);
    else
        rows.Set(BudgetCredit, -budget);
    rows.Set(Budget, budget);
    // The deviation formula is written only for rows with a non-zero budget.
    if (!budget.isZero())
        rows.SetEntry(BudgetDeviation, budgetDeviation(rows.Row()));
}

void SumView::WriteGroupAmounts(core::ReportRows& rows, Currency total, Currency debit, Currency credit, Currency budget)
{
    // The group's debit and credit sums are shown unsigned, since credit arrives from WriteSumTree
    // as a negative sum.
    rows.Set(Debit, debit < Currency() ? -debit : debit);
    rows.Set(Credit, credit < Currency() ? -credit : credit);
    rows.Set(Balance, total);
    if (!WithBudget)
        return;
    rows.Set(Budget, budget);
    if (!budget.isZero())
        rows.SetEntry(BudgetDeviation, budgetDeviation(rows.Row()));
}

void SumView::ArrangePercentColumns()
{
    const auto sheet = Sheet();
    const auto column = [&sheet](long number) { return sheet->Columns(foundation::ColumnLetters(number)); };
    // The frame hid the percentages; the report shows those of its amounts.
    if (!WithPercent)
        return;
    // The formulas are written before the columns are shown. With WithPrevious, the previous-year
    // percent column is shown in place of the debit and credit percentages.
    WriteBalancePercent();
    WriteSidePercent();
    column(BalancePercent).setHidden(false);
    if (WithPrevious) {
        column(PreviousPercent).setHidden(false);
    } else {
        column(DebitPercent).setHidden(false);
        column(CreditPercent).setHidden(false);
    }
    if (WithBudget)
        column(BudgetPercent).setHidden(false);
}

namespace {

QString percentFormula(long baseRow)
{
    // R1C1 text with an absolute base row, read in the column one to the left of the formula's
    // cell. With base row 9, a left cell of 30 and a base cell of −120 give 0.25; a zero base
    // gives 0.
    const QString t = QStringLiteral("R%1C[-1]").arg(baseRow);
    return QStringLiteral("=If(") + t + QStringLiteral("=0,0,Abs(RC[-1]/") + t + QStringLiteral("))");
}

} // namespace

void SumView::WriteBalancePercent()
{
    const auto sheet = Sheet();
    // Rows 5 through mlRows + 4 hold the report, and the last of them is the base when no other is
    // chosen.
    const long last = mlRows + 4;
    long base = last;
    // Except for Typ 1, the base is the level-2 footer row with the largest absolute balance; on
    // equal values the first one found wins.
    if (Typ != 1) {
        Currency largest;
        for (long i = 5; i <= last; ++i) {
            if (value::CLng(sheet->Rows(int(i)).OutlineLevel()) != 2 || marker(i) != QLatin1String("end"))
                continue;
            Currency h = currencyOf(sheet->Cells(int(i), Balance).Value());
            if (h < Currency())
                h = -h;
            if (h > largest) {
                largest = h;
                base = i;
            }
        }
    }
    const QString f = percentFormula(base);
    // Header rows get no formula. The same formula serves the previous-year and budget columns,
    // because it reads the column to its own left.
    for (long i = 5; i <= last; ++i) {
        if (marker(i) == QLatin1String("beg"))
            continue;
        sheet->Cells(int(i), BalancePercent).setFormulaR1C1(f);
        if (WithPrevious)
            sheet->Cells(int(i), PreviousPercent).setFormulaR1C1(f);
        if (WithBudget)
            sheet->Cells(int(i), BudgetPercent).setFormulaR1C1(f);
    }
}

void SumView::WriteSidePercent()
{
    const auto sheet = Sheet();
    QString f;
    // Scanning upward, each level-2 footer becomes the base for itself and for every row above it
    // up to the next footer, so each top-level group is measured against its own total. Rows below
    // the lowest footer get an empty formula.
    for (long n = mlRows + 3; n >= 5; --n) {
        const QString kind = marker(n);
        if (value::CLng(sheet->Rows(int(n)).OutlineLevel()) == 2 && kind == QLatin1String("end"))
            f = percentFormula(n);
        if (kind != QLatin1String("beg")) {
            sheet->Cells(int(n), DebitPercent).setFormulaR1C1(f);
            sheet->Cells(int(n), CreditPercent).setFormulaR1C1(f);
        }
    }
}

} // namespace views
