#pragma once
// The requests of the launchers: what a command or a drill-down asks a launcher to show. Variants
// left Missing are not copied to the view, which keeps its own default.

#include "value/Variant.h"

#include <memory>

namespace suite {
class EngineAccount;
}

namespace core {

// The arguments of WriteJournal. Variants left Missing are not copied (the journal keeps its own
// default); LastEntriesCount and SortMode are always copied; BookMode becomes a 16-bit integer, 0
// when left out.
struct JournalRequest {
    value::Variant JournalsToExclude = value::Variant::missing();
    value::Variant DateBeg = value::Variant::missing();
    value::Variant DateEnd = value::Variant::missing();
    value::Variant Where = value::Variant::missing();
    value::Variant WhereTxt = value::Variant::missing();
    int LastEntriesCount = 0;
    int SortMode = 0;
    value::Variant BookMode = value::Variant::missing();
    bool OwnersEntriesOnly = false;
    bool EntryJournalOnly = false;
    value::Variant SheetName = value::Variant::missing();
    value::Variant Databases = value::Variant::missing();
};

// The arguments of WriteAccountStatement. DateBeg and DateEnd that are no dates become the business
// year's begin and end; JournalsToExclude left out becomes Empty; ShowMode left out is 0.
struct StatementRequest {
    int StatementType = 1;
    std::shared_ptr<suite::EngineAccount> Account;
    value::Variant DateBeg = value::Variant::missing();
    value::Variant DateEnd = value::Variant::missing();
    value::Variant JournalsToExclude = value::Variant::missing();
    value::Variant ShowMode = value::Variant::missing();
    bool TrafficOnly = false;
    bool Reverse = false;
};

// The period, journals and options a tree report is asked for. Variants left Missing stay unset in
// the view (the business year's bounds, no journals left out).
struct TreeRequest {
    value::Variant JournalsToExclude = value::Variant::missing();
    value::Variant DateBeg = value::Variant::missing();
    value::Variant DateEnd = value::Variant::missing();
    bool Opening = false;
    bool WithPrevious = false;
    bool WithBudget = false;
    bool WithPercent = false;
    bool SumBalanced = false;
    bool TrafficOnly = false;
};

} // namespace core
