#pragma once
// The launchers of the journals (launch pattern of ReportLaunch.h, without a trap: errors go to the
// caller).

#include "core/LaunchRequests.h"
#include "value/Variant.h"

#include <functional>

namespace views {

// A journal sheet (TFViewJournal) of the open Finance business year; trace label "WriteJournal".
void WriteJournal(const core::JournalRequest& request = {});
// Runs show (a sheet over bookings a step has just stored): its error goes on with its number and a
// text that begins with booked (what was booked) and says that the bookings stand.
void ShowAfterBooking(const QString& booked, const std::function<void()>& show);
// The definitive journal of that number in a new workbook without the suite tag; trace label
// "WriteDefinitiveJournal".
void WriteDefinitiveJournal(const value::Variant& DefinitiveJournal);

} // namespace views
