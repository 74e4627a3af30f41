#pragma once
// The launchers of the journals and of the multi-criteria entry search (launch pattern of
// ReportLaunch.h, without a trap: errors go to the caller).

#include "value/Variant.h"

#include <functional>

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

// A journal sheet (TFViewJournal) of the open Finance business year; trace label "WriteJournal".
void WriteJournal(const JournalRequest& request = {});
// Runs show (a sheet over bookings a step has just stored): its error goes on with its number and a
// text that begins with booked (what was booked) and says that the bookings stand.
void ShowAfterBooking(const QString& booked, const std::function<void()>& show);
// The definitive journal of that number in a new workbook without the suite tag; trace label
// "WriteDefinitiveJournal".
void WriteDefinitiveJournal(const value::Variant& DefinitiveJournal);
// The multi-criteria entry search and its result sheet; nothing when the search is cancelled or
// finds nothing. Error 438 until the entry search is part of the add-in.
void WriteMultiSelect();

} // namespace core
