#pragma once
// The one popup menu of all report sheets (goPopupMenu) and its standard items and commands.
//
// The right-click protocol of every view: set the event's Cancel to True, PopUpClear, add the view's
// own items, PopUpAddStandardItems, goPopupMenu->Show(-1, -1); for a chosen index above 0 handle the
// view's own keys and hand any other to PopUpStandardCommand, whose result becomes Cancel.
//
// The menu functions raise Error 91 while there is no menu.

#include <QString>
#include <memory>

namespace xl {
class Worksheet;
}
namespace core {

class ReportView;

// Makes goPopupMenu (ui::createPopupMenu()) with the font "Tahoma" and style 6.
void PopUpCreate();
void PopUpRelease();
void PopUpClear();
// Appends a separator (only after items already in the menu), "Refresh" (enabled by CanRefresh),
// a separator, "Blatt schliessen...", "Alle Blätter schliessen...", "Seitenausrichtung ändern" (not
// enabled when the view locks its orientation), a separator and "Excel...".
void PopUpAddStandardItems(bool CanRefresh, bool OrientationLocked);
// Runs the standard command of the chosen item: "Refresh" refreshes the view, "DelPage" deletes its
// sheet, "DelPages" every report sheet of the active workbook, "PageOrientation" toggles the sheet's
// orientation. Returns the event's Cancel: False only for "Excel" (the spreadsheet then shows its own
// menu), True for everything else (an index of 0 or less, unknown keys). Failures of the view's
// Refresh or Sheet reach the caller.
bool PopUpStandardCommand(ReportView& View, long Index);
// Portrait becomes landscape and landscape portrait, the columns rescaled (PageColumnsScale), and the
// user told ("Querformat" or "Hochformat", title "Seitenausrichtung"). Other orientations: nothing.
void PageOrientationToggle(const std::shared_ptr<xl::Worksheet>& Sheet);
// With screen updating off: columns 1 to 30 widened (landscape) or narrowed (portrait) by the factor
// 1.4; towards landscape every cell gets font size 10 unless A1 is above 9 already, towards portrait
// 8 unless A1 is below 9.
void PageColumnsScale(const std::shared_ptr<xl::Worksheet>& Sheet, bool ToLandscape);
// Deletes the sheets of the live views (goReports) that lie in the active workbook, from the
// last registered view to the first, and drops their views: the view of that sheet name only, or
// every one when the name is empty (goActiveView is then cleared). A workbook's last sheet is replaced
// by a new sheet "Tabelle1". Never raises; alerts are off meanwhile. Ends with MenuRefreshRequest(True).
void ReportSheetsDelete(const QString& SheetName);

} // namespace core
