#pragma once
// PlanWalk: walks the Finance chart of the open year depth first from one account and tells its owner
// which sheet row each account takes, at which indent and outline level. A leaf raises AccountShow;
// an account with sub-accounts raises AccountBegin before them and AccountEnd after them, the latter
// with an R1C1 formula adding the rows that belong directly to it (its begin row, its leaves and the
// end rows of its sub-groups). The walk writes nothing; the owner's handlers do.
//
// The handlers get references to the walk's own counters and account: assigning to them moves the
// walk on from there. The walk polls Esc once per account; a confirmed cancel sets Cancel, and the
// handlers then still receive the end events of the open groups (they test Cancel first).

#include "value/Variant.h"

#include <QString>
#include <functional>
#include <memory>

namespace suite {
class EngineAccount;
}

namespace views {

class PlanWalk {
public:
    using Account = std::shared_ptr<suite::EngineAccount>;
    using LineEvent = std::function<void(Account& account, long& row, long& indentLevel, long& outlineLevel)>;
    using EndEvent = std::function<void(
        Account& account, long& row, long& indentLevel, long& outlineLevel, QString& sumFormula)>;

    // True stops the walk at the next visit. Start clears it (a walk cancelled once must not leave
    // every later run of its owner empty).
    bool Cancel = false;

    LineEvent AccountShow;
    LineEvent AccountBegin;
    EndEvent AccountEnd;

    // Walks from the account that EngineAccounts.Item finds for accountInfo (an ID, a code or an
    // account), or from account 1 when there is none; nothing when neither exists. The start
    // account's line goes to row + 1 at indent level `level`. Errors of the engine reach the caller.
    void Start(const value::Variant& accountInfo, long row, long level);

    // The R1C1 sum of the rows of a list ("5;6;7;10;") relative to the end row; "" for an empty list.
    static QString BuildSumFormula(const QString& rowList, long endRow);

private:
    void WalkAccount(const value::Variant& key);

    long m_row = 0;
    long m_indent = 0;
    long m_outline = 0;
};

} // namespace views
