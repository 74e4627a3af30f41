#pragma once
// TFViewZB: the client-money coverage proof of a report date. It writes one detail sheet per chosen
// collective client account (TFViewMasterDetailZB, registered before it writes) and the sheet
// "Deckungsnachweis": under "Guthaben Klienten" each collective account linked to its detail sheet's
// "Saldo" name, under "Deckungsmittel" the balances of the funds of the account group "tfeGroup1"
// (its leaf accounts), a "Subtotal" and the difference with the word Unterdeckung or Mehrdeckung.
//
// All balances come from one recordset: the stored tree, or the tree joined to the movement sums up
// to the report date (a temporary query deleted again on every path). That query also sums the
// "System" journal apart, and the sums of every account are kept (Sums) for the balance sheet and
// income statement the same command writes. It is never refreshed; it has no double-click of its own.

#include "core/ReportView.h"
#include "value/Variant.h"

#include <QList>
#include <memory>

namespace jet {
class Database;
class Recordset;
} // namespace jet

namespace views {

class MovementSums;

class TFViewZB : public core::ReportView {
public:
    value::Variant JournalsToExclude; // journal IDs joined by ","; the launcher leaves it unset
    value::Variant DateBeg; // the launcher leaves it unset
    value::Variant DateEnd; // the report date
    value::Variant ChosenDetailAccounts; // account IDs joined by ","
    bool Opening = false;
    std::shared_ptr<jet::Recordset> ssSum;

    ~TFViewZB() override;

    bool CanRefresh() const override { return false; }
    void Refresh() override { }
    void Populate() override;
    // A blank sheet: the client, then the caption row (4 at the opening balance, else 5) and the rows.
    core::ReportFrame Frame() const override;

    long lastRow() const { return mlLastRow; }
    // The movement sums of the report date per account, all journals and the "System" journal apart,
    // for the balance reports of the same command; none for the stored balances.
    std::shared_ptr<const MovementSums> Sums() const { return m_sums; }

private:
    void OpenSumQuery();
    void CloseSumQuery() noexcept;
    // The "System" journal's ID, "" when there is none.
    static QString SystemJournalId(jet::Database& db);
    // Reads the sums of every account from ssSum into m_sums.
    void CollectSums(const QString& apart);
    // Adds the leaf accounts under the account (itself when it is one), each once, in walk order.
    void CollectDetailAccounts(QList<int>& ids, int accountId);
    // The caption row: 4 at the opening balance, else 5 (under the status line).
    int captionRow() const;
    // The report date's title and the booking status.
    void WriteTitles();
    // The clients' credits and the funds under their headings; the last row written.
    int WriteRows(const QList<int>& chosen);
    // The subtotal on that row and the difference two rows below it.
    void WriteTotals(int subtotalRow);
    value::Currency balance();

    QString msSumQuery; // "viewAccountsRecursive", or "" for the query over the movement sums
    QString msTempQuery;
    long mlLastRow = 0;
    std::shared_ptr<MovementSums> m_sums;
};

} // namespace views
