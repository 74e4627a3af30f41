#pragma once
// Which table of the open year an editor shows, with which columns and rules. The texts of a
// definition are the suite's own; nothing a user types goes into them.

#include "suite/dialogs/TableDraft.h"

#include <QStringList>

namespace suite {

class FinanceYear;

struct TableEditorDefinition {
    QString kind; // "JournalsEdit"
    QString caption; // German
    QString table;
    std::vector<TableColumn> columns;
    QString where; // which rows, "" for all
    QString orderBy = QStringLiteral("ID");
    bool canInsert = true;
    bool canRemove = true;
    // Queries "SELECT COUNT(*) FROM ... WHERE ... = ?" with the row's ID: a row they find is in use and
    // is not removed.
    QStringList inUse;
    // A query "SELECT COUNT(*) FROM ... WHERE ID = ? AND ..." with the row's ID: a row it finds may no
    // longer be changed or removed, for the German reason (%1 the ID); "" for none.
    QString locked;
    QString lockedReason;
    // The reason a changed row (as loaded, as changed) cannot be stored, "" when it can; the row then
    // comes back as it was and the table is asked again.
    std::function<QString(const TableRow& before, const TableRow& row)> changeProblem;
    // Asked of each changed row that passes the checks, in the table's order, before anything is written
    // (it may ask the user): false keeps that row as loaded, none of its changes stored, while the other
    // rows' changes are.
    std::function<bool(const TableRow& before, const TableRow& row)> confirmChange;
    // Runs after the rows were written, inside the same transaction.
    std::function<void(FinanceYear&)> afterSave;
    // Runs in place of writing a changed row of a Finance year: reads what it needs, calls `write`,
    // then records what follows from the change; inside the same transaction.
    std::function<void(FinanceYear&, int id, const std::function<void()>& write)> aroundUpdate;
};

namespace tableEditors {

TableEditorDefinition journals();
TableEditorDefinition periods();
TableEditorDefinition taxes();
TableEditorDefinition vatCodes();
TableEditorDefinition foreignCurrencies();
TableEditorDefinition foreignCurrencyRates();
// The opening balances of the balance-sheet accounts; once they balance they also become the saved
// version that FinanceEngine.OpeningBalanceRestore puts back.
TableEditorDefinition openingBalances();
// The standard booking texts of the year.
TableEditorDefinition bookingTexts();

} // namespace tableEditors

} // namespace suite
