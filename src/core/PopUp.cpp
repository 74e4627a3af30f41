/*
 * Manages the single global popup menu of report sheets and acts on its standard commands.
 * PopUpCreate must run first, because menu() requires goPopupMenu. PopUpAddStandardItems fills
 * keyed items, and PopUpStandardCommand maps a chosen index back to its key: it refreshes the
 * view, deletes one or all report sheets, or toggles the page orientation. "Excel" is left to the
 * caller. ReportSheetsDelete walks the global report list, deletes the chosen sheets, drops their
 * views and asks for a menu refresh.
 */
#include "core/PopUp.h"

#include "core/Globals.h"
#include "core/Menus.h"
#include "core/ReportView.h"
#include "core/Reports.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "xl/Application.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

namespace core {

using value::Variant;

namespace {

// Landscape multiplies each width by this factor and portrait divides by it, so a toggle there and
// back restores a width: 10 -> 14 -> 10.
constexpr double ColumnFactor = 1.4;
// Only columns 1 to 30 are rescaled; wider sheets keep the widths of their later columns.
constexpr int ScaledColumns = 30;

ui::PopupMenu& menu()
{
    return value::Required(goPopupMenu);
}

void addItem(ui::PopupMenu& popup, const QString& caption, const QString& key, int icon, bool enabled)
{
    popup.AddItem(caption, key, QString(), icon, enabled, false);
}

void addSeparator(ui::PopupMenu& popup)
{
    // A separator has caption "-" and no key, so choosing it matches no key in
    // PopUpStandardCommand and counts as handled.
    popup.AddItem(QStringLiteral("-"), QString(), QString(), Variant::missing(), true, false);
}

// Required raises when the view has lost its sheet, and callers rely on that to skip or stop on
// such views.
std::shared_ptr<xl::Worksheet> sheetOf(const ReportView& view)
{
    std::shared_ptr<xl::Worksheet> sheet = view.Sheet();
    value::Required(sheet);
    return sheet;
}

// The view's sheet lies in the active workbook and has that name (any name when empty). A view whose
// sheet is gone is not chosen.
bool chosenForDeletion(const ReportView& view, const QString& sheetName, const xl::Application& app)
{
    // Any value::Error, such as one from a view whose sheet is gone, makes the view not chosen
    // instead of ending the deletion loop.
    try {
        const std::shared_ptr<xl::Worksheet> sheet = sheetOf(view);
        const std::shared_ptr<xl::Workbook> active = app.ActiveWorkbook();
        if (!active)
            return false;
        // Workbooks are compared by name. An empty sheetName chooses every report sheet of the
        // active workbook.
        return (sheetName.isEmpty() || sheetName == sheet->Name()) && sheet->Parent()->Name() == active->Name();
    } catch (const value::Error&) {
        return false;
    }
}

void deleteSheet(const std::shared_ptr<xl::Worksheet>& sheet, xl::Application& app)
{
    try {
        // An error other than ApplicationDefined is dropped, leaving the sheet in place.
        sheet->Delete();
    } catch (const value::Error& e) {
        if (e.number() != value::err::ApplicationDefined)
            return;
        // The workbook's last sheet: put a blank one beside it first.
        std::shared_ptr<xl::Worksheet> added;
        // Each step ignores its own errors so the next still runs; the blank sheet is added before
        // the delete, so the workbook is never left without a sheet.
        value::ErrorsIgnored([&] { added = value::Required(app.ActiveWorkbook()).Sheets().Add(); });
        value::ErrorsIgnored([&] { sheet->Delete(); });
        value::ErrorsIgnored([&] {
            if (added)
                added->setName(QStringLiteral("Tabelle1"));
        });
    }
}

} // namespace

void PopUpCreate()
{
    // Replaces any earlier menu; every other function here works on this object.
    goPopupMenu = ui::createPopupMenu();
    goPopupMenu->setFontName(QStringLiteral("Tahoma"));
    goPopupMenu->setStyle(6);
}

void PopUpRelease()
{
    goPopupMenu.reset();
}

void PopUpClear()
{
    menu().Clear();
}

void PopUpAddStandardItems(bool CanRefresh, bool OrientationLocked)
{
    ui::PopupMenu& popup = menu();
    // A separator is added only when the caller has already added items, so a menu never starts
    // with one.
    if (popup.Count() > 0)
        addSeparator(popup);
    addItem(popup, QStringLiteral("Refresh"), QStringLiteral("Refresh"), 6421, CanRefresh);
    addSeparator(popup);
    addItem(popup, QStringLiteral("Blatt schliessen..."), QStringLiteral("DelPage"), 6404, true);
    addItem(popup, QStringLiteral("Alle Blätter schliessen..."), QStringLiteral("DelPages"), 6403, true);
    addItem(
        popup, QStringLiteral("Seitenausrichtung ändern"), QStringLiteral("PageOrientation"), 6905, !OrientationLocked);
    addSeparator(popup);
    addItem(popup, QStringLiteral("Excel..."), QStringLiteral("Excel"), 6802, true);
}

bool PopUpStandardCommand(ReportView& View, long Index)
{
    // An index of 0 or less (nothing chosen) counts as handled. Unknown keys are also handled;
    // only "Excel" returns false, so the caller acts on it.
    if (Index <= 0)
        return true;
    const QString key = menu().ItemKey(int(Index));
    if (key == QLatin1String("Refresh"))
        View.Refresh();
    else if (key == QLatin1String("DelPage"))
        ReportSheetsDelete(sheetOf(View)->Name());
    else if (key == QLatin1String("DelPages"))
        ReportSheetsDelete(QString());
    else if (key == QLatin1String("PageOrientation"))
        PageOrientationToggle(sheetOf(View));
    else if (key == QLatin1String("Excel"))
        return false;
    return true;
}

void PageOrientationToggle(const std::shared_ptr<xl::Worksheet>& Sheet)
{
    xl::PageSetup& setup = Sheet->PageSetup();
    const QString title = QStringLiteral("Seitenausrichtung");
    // A portrait page becomes landscape and a landscape page becomes portrait; any other
    // orientation is left as it is, with no message.
    if (setup.Orientation() == xl::xlPortrait) {
        setup.setOrientation(xl::xlLandscape);
        PageColumnsScale(Sheet, true);
        ui::MsgBox(QStringLiteral("Querformat"), ui::style::Information, title);
    } else if (setup.Orientation() == xl::xlLandscape) {
        setup.setOrientation(xl::xlPortrait);
        PageColumnsScale(Sheet, false);
        ui::MsgBox(QStringLiteral("Hochformat"), ui::style::Information, title);
    }
}

void PageColumnsScale(const std::shared_ptr<xl::Worksheet>& Sheet, bool ToLandscape)
{
    // The application is reached through the sheet's workbook, so this works without goXLApp.
    const std::shared_ptr<xl::Application> app = Sheet->Parent()->Parent();
    app->setScreenUpdating(false);
    for (int column = 1; column <= ScaledColumns; ++column) {
        const xl::Range columns = Sheet->Columns(column);
        const double width = value::CDbl(columns.ColumnWidth());
        columns.setColumnWidth(ToLandscape ? width * ColumnFactor : width / ColumnFactor);
    }
    const double firstSize = value::CDbl(Sheet->Range(QStringLiteral("A1")).Font().Size());
    // Font size follows A1. Going to landscape, a size of 9 or less becomes 10 everywhere; going
    // to portrait, 9 or more becomes 8. So 9 -> 10 -> 8 -> 10.
    if (ToLandscape && firstSize <= 9)
        Sheet->Cells().Font().setSize(10);
    else if (!ToLandscape && firstSize >= 9)
        Sheet->Cells().Font().setSize(8);
    app->setScreenUpdating(true);
}

void ReportSheetsDelete(const QString& SheetName)
{
    // Local copies keep both objects alive for the loop even if the globals are reset meanwhile.
    const std::shared_ptr<xl::Application> app = goXLApp;
    const std::shared_ptr<Reports> reports = goReports;
    if (app && reports) {
        // Alerts are off while deleting, so removing a sheet does not stop for a confirmation;
        // they are turned back on after the loop.
        value::ErrorsIgnored([&] { app->setDisplayAlerts(false); });
        // The loop walks this separate list, so reports->Remove does not disturb it. Walking from
        // the end finds the most recently listed matching view first.
        const QList<std::shared_ptr<ReportView>> views = reports->ReportSheets();
        for (auto view = views.crbegin(); view != views.crend(); ++view) {
            if (!chosenForDeletion(**view, SheetName, *app))
                continue;
            deleteSheet((*view)->Sheet(), *app);
            reports->Remove(*view);
            // A named sheet stops after its first match; an empty name goes on through every view.
            if (!SheetName.isEmpty())
                break;
        }
        value::ErrorsIgnored([&] { app->setDisplayAlerts(true); });
    }
    // The active view is cleared for the all-sheets case even when nothing was deleted or no
    // application exists. The menu refresh below is requested in every case.
    if (SheetName.isEmpty())
        goActiveView.reset();
    MenuRefreshRequest(true);
}

} // namespace core
