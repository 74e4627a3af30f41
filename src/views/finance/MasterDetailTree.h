#pragma once
// The rows of a master/detail sheet read from a tree recordset (viewAccountsRecursive, or a join of
// it with movement sums) before any is written: one head row per direct sub-account of the master,
// each followed by the detail rows of its subtree in tree order.

#include "value/Variant.h"

#include <functional>
#include <memory>
#include <vector>

namespace core {
class ReportRows;
}
namespace jet {
class Recordset;
}
namespace suite {
class EngineAccount;
class EngineAccounts;
} // namespace suite

namespace views {

struct MasterDetailRow {
    std::shared_ptr<suite::EngineAccount> account;
    bool head = false;
    // Detail rows: the depth of the account's parent below the head (the head's children 1).
    int depth = 0;
    // The account's own amount.
    value::Currency amount;
    // Head rows: the sum of the amounts of its detail rows, and how many follow it.
    value::Currency below;
    long details = 0;
};

// Walks the subtree of master on rs (rows "Accounts.ID" parent, "Accounts_1.ID" child); amountOf
// reads the amount of the current record. Leaves rs on an undefined record.
std::vector<MasterDetailRow> ReadMasterDetailTree(jet::Recordset& rs, const suite::EngineAccounts& accounts,
    long masterId, const std::function<value::Currency(jet::Recordset&)>& amountOf);

// Starts the sheet row of a tree row: B the account's ID, C its label (wrapping); a detail row on
// outline level 2 with C indented by its depth (at most 15). False after Esc, the Esc row written in C.
bool StartMasterDetailRow(core::ReportRows& rows, const MasterDetailRow& row);

} // namespace views
