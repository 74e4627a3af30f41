#pragma once
// What the launcher windows read and write of the add-in's state beyond the core's calls.

#include "launcher/YearNavigation.h"
#include "value/Variant.h"

#include <QString>

namespace core {
class LauncherWindow;
}

namespace launcher {

// A Finance business year is open: goFinanceEngine and its Database are set.
bool financeDatabaseOpen();
// The open Finance database's full path; "" when none is open.
QString financeDatabaseName();
// The open Finance database's name as its database connection gives it; "" when none is open.
QString financeConnectionName();
// FinanceDatabaseOpen of the core with the name, or with the path left out (the interface asks for the
// file, recent files not skipped) for "".
void CoreDatabaseOpen(const QString& databaseName, bool noRecentFiles);
// The windows' LoadYearNeighbours: previous and next emptied; with a Finance database open all four
// taken from the engine's year list and the open year's end; otherwise first and last kept.
void LoadOpenYearNeighbours(YearNeighbours& years);
// The windows' DatabaseOpenPrevious/Next/First/Last: with openIt and a name, the window opens the
// year's file in the open database's folder without entering the recent files. Returns the name.
QString YearOpenIn(core::LauncherWindow& window, const QString& fileName, bool openIt);
// Reads a Config key with a type hint through goConfig (a Config of its own when the core has none).
value::Variant ConfigRead(const QString& key, const value::Variant& typeHint);
// Writes a Config key through goConfig (a Config of its own when the core has none).
void ConfigWrite(const QString& key, const value::Variant& value);

} // namespace launcher
