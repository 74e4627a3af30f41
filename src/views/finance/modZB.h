#pragma once
// What the client-money coverage proof and its detail sheets share: the creation time every sheet of
// one run shows, and the status line of the open year's bookings (unposted bookings up to the report
// date, the last definitive journal with its period and creation time).

#include "value/Variant.h"

#include <QString>

namespace views {

// Sets the creation time: the value as given, or now when it is left out.
void CreatedTimeSet(const value::Variant& Value = value::Variant::missing());
// The creation time; set to now first when it holds no date.
value::Date CreatedTimeGet();
// "Unverbuchte Buchungen " + the count up to ReportDate, then " / Keine Journale" or
// " / Letztes Journal <n> (<from>-<to>) erstellt dd.mm.yy-hh:mm". Errors reach the caller.
QString BookingStatusText(const value::Variant& ReportDate);

} // namespace views
