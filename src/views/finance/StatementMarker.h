#pragma once
// StatementMarker: the row marker an account statement or a time-and-fee entries sheet hands its
// state to before every double-click and right-click (marking, searching, sorting rows; journal,
// counter-account statements and deletion of the marked rows; the archive flag of entries). This base
// marks nothing and runs nothing; the row marking replaces it through setFactory.

#include "value/Variant.h"

#include <functional>
#include <memory>

namespace suite {
class EngineAccount;
}
namespace xl {
class Worksheet;
}

namespace views {

// What a statement hands its marker: the sheet, the statement's account and selection, the margins
// (the entry rows are the rows below TopMargin + 1, from EntryRowFirst to EntryRowLast) and whether
// the sheet is a time-and-fee entries report.
struct StatementWiring {
    std::shared_ptr<xl::Worksheet> Sheet;
    std::shared_ptr<suite::EngineAccount> Account;
    int StatementType = 0;
    value::Variant DateBeg;
    value::Variant DateEnd;
    value::Variant JournalsToExclude;
    int TopMargin = 3;
    int LeftMargin = 4;
    long EntryRowFirst = 5;
    long EntryRowLast = 4;
    bool IsReporting = false;
};

class StatementMarker {
public:
    virtual ~StatementMarker() = default;

    virtual void Wire(const StatementWiring&) { }
    // Adds the marking submenu for the row's booking.
    virtual void PopUpAdd(long /*itemId*/) { }
    // Runs a key of the marking submenu; False when the key is not the marker's.
    virtual bool PopUpExec(const QString& /*key*/) { return false; }
    virtual void DelDo() { }
    virtual void ShowDo(bool /*allRows*/) { }
    virtual void OtherSideDo(bool /*allRows*/) { }
    // Sets or clears the archive flag of the entries of the selected rows (entries sheets).
    virtual void ArchSet(bool /*archive*/) { }

    // A new marker from the factory in use (this base until one is set).
    static std::unique_ptr<StatementMarker> create();
    // Null restores this base.
    static void setFactory(std::function<std::unique_ptr<StatementMarker>()> factory);
};

} // namespace views
