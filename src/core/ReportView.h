#pragma once
// ReportView: the base of every report view. A view writes its sheet, keeps it in Sheet and receives
// that sheet's events (Activate, Deactivate, BeforeDoubleClick, BeforeRightClick) for as long as it
// lives; the registry Reports keeps the views alive. A member a class lacks raises Error 438, as a
// by-name call of a missing member does.
//
// What a view writes: Populate (and a writer of its own that puts its rows through ReportRows).
// What it declares, all optional:
//   Frame()              the sheet around the rows as data (core/ReportFrame.h): template, titles,
//                        captions, column styles, hidden columns, totals, key column, failure rule;
//   ItemOfRow(row)       the item (key) of a sheet row, 0 for rows without one (by default the whole
//                        number in the frame's key column of a written row);
//   DoubleClick()        the double-click policy (settings); with one, the base's double-click runs
//                        it and ends in OpenItem(item) or OpenEmptyRow();
//   PopupRows(row)       the view's own popup items as a table (caption, key, icon, enabled, action),
//                        shown before the standard items; the base adds them and runs the chosen one;
//   OrientationLocked()  True locks the page orientation item.
// The double-click of a view with items is its settings and OpenItem:
//   std::optional<core::DoubleClickPolicy> DoubleClick() const override
//   { return core::DoubleClickPolicy {.noItem = {"Doppelklicken Sie eine Zeile mit einer Buchung!", "Buchung öffnen"}};
//   } void OpenItem(long item) override;

#include "core/ReportFrame.h"
#include "xl/Events.h"
#include "xl/Range.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace xl {
class Worksheet;
}

namespace core {

// A message box text with its title.
struct ViewMessage {
    QString text;
    QString title;
};

// The settings of a view's double-click. The base's double-click sets Cancel to True, then:
// - a closed database (CanRefresh False; with closedByDatabaseName, the finance engine's database
//   another than the one the view was written from): the message "Die ursprüngliche Datenbank ist
//   nicht mehr offen. Operation abgebrochen." (tellClosedDatabase), or else Cancel False and nothing;
// - a row without an item (ItemOfRow 0, or below 0 when noItem has a text): the noItem message, or
//   without one OpenEmptyRow;
// - a row outside the view's rows (ItemOfRow below 0) without a noItem text: Cancel False, nothing;
// - any other row: OpenItem(item); its errors reach the caller unless errorsIgnored.
struct DoubleClickPolicy {
    bool tellClosedDatabase = true;
    ViewMessage noItem = {};
    bool errorsIgnored = false;
    bool closedByDatabaseName = false; // for a sheet that is never refreshed (CanRefresh always False)
};

// One item of a view's popup menu: the caption ("-" for a separator), the key, the icon (0: none),
// whether it is enabled for the right-clicked row, and what choosing it does (none: nothing). A script
// may choose a disabled item, so an action that needs an item checks for one itself.
struct PopupRow {
    QString caption;
    QString key;
    int icon = 0;
    bool enabled = true;
    std::function<void()> action = {};
    QString parentKey = QString();
    bool checked = false;
};

// A contributor of items after the view's own (the row marking of a statement): add puts its items
// into the menu, run takes a chosen key first and returns True for one of its own.
struct PopupExtension {
    std::function<void(long row)> add;
    std::function<bool(const QString& key)> run;
};

class ReportView : public std::enable_shared_from_this<ReportView> {
public:
    virtual ~ReportView();

    // The view's sheet; null until written. Setting it subscribes the view to the sheet's events.
    std::shared_ptr<xl::Worksheet> Sheet() const { return m_sheet; }
    void setSheet(std::shared_ptr<xl::Worksheet> sheet);

    // True while Sheet is set and the Finance database whose name the view captured is the open one
    // (exact text); never raises (any failure reads False).
    virtual bool CanRefresh() const;
    // Rewrites the data rows in place while CanRefresh; Error 438 in classes without it.
    virtual void Refresh();
    virtual void Populate() = 0;
    // The sheet writer; Error 438 in classes without it.
    virtual void PopulateForward();
    // Deletes the data rows the view wrote; Error 438 in classes without it.
    virtual void DeleteRows();

    // The handlers of the sheet's events. Activate makes the view goActiveView and tells the host its
    // refresh state; Deactivate clears goActiveView. The double-click runs the view's DoubleClick
    // policy; a view without one leaves the double-click to the spreadsheet. The right-click shows the
    // popup menu: the view's own items, then the standard items.
    virtual void Sheet_Activate();
    virtual void Sheet_Deactivate();
    virtual void Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel);
    virtual void Sheet_BeforeRightClick(const xl::Range& Target, bool& Cancel);

    // The sheet around the view's rows; an empty frame without an override.
    virtual ReportFrame Frame() const;

    // The item of a sheet row (a booking, an account, an entry); 0 or less for a row without one.
    // Without an override: keyOfRow over the frame's first row to the last of mlRows.
    virtual long ItemOfRow(long row) const;

    // The captured database name ("" until the first Populate).
    const QString& capturedDatabaseName() const { return msDatabaseName; }

protected:
    ReportView() = default;
    // Sheet_Deactivate passes this to MenuRefreshRequest: False, or CanRefresh for the classes that
    // keep their refresh state when their sheet is left.
    virtual bool refreshStateOnDeactivate() const { return false; }
    // Captures FinanceEngine.Database.Name when nothing is captured yet (Error 91 without an open
    // Finance database).
    void captureDatabaseName();
    // The Populate of most views: freezes the screen, captures the database name, runs the writer and
    // restores the screen.
    void populateWith(const std::function<void()>& writer);
    // The refresh of most views: nothing unless CanRefresh; otherwise activates the sheet, freezes
    // the screen, DeleteRows, runs the writer and restores the screen.
    void refreshWith(const std::function<void()>& writer);
    // The refresh of views whose Populate restores the screen itself: as refreshWith, with Populate
    // as the writer and no second restore.
    void refreshByPopulate();
    // DeleteRows of most views: the rows first to last (clamped to the sheet) deleted with the cells
    // below shifting up, Wait, then the cell at selectAddress selected.
    void deleteDataRows(long firstRow, long lastRow, const QString& selectAddress);
    // What the writer of the frame's rows writes besides them, asked before the sheet is made: on a new
    // sheet the captions and the hidden columns, on the sheet of an earlier write (a refresh) `refresh`.
    FrameWrite frameWriteFor(FrameWrite refresh) const { return m_sheet ? refresh : FrameWrite::CaptionsAndRows; }

    // --- Double-click ---
    // The first step of a drill-down: when CanRefresh is False, tells the user that the sheet's
    // database is no longer open (title: the spreadsheet's name) and returns True.
    bool refusedForClosedDatabase() const;
    // The view's double-click settings; none (the default) leaves the double-click to the spreadsheet.
    virtual std::optional<DoubleClickPolicy> DoubleClick() const { return std::nullopt; }
    // What a double-click on a row with an item does; nothing without an override.
    virtual void OpenItem(long item);
    // What a double-click on a row without an item does when the policy has no message for it;
    // nothing without an override.
    virtual void OpenEmptyRow() { }

    // --- Right-click ---
    // The view's own items for the right-clicked row; none without an override.
    virtual QList<PopupRow> PopupRows(long row);
    // Items added after the view's own; none without an override.
    virtual PopupExtension PopupExtra() { return {}; }
    // Sets the right-click event's Cancel from a popup action (True unless an action says otherwise).
    void setPopupCancel(bool cancel) { m_popupCancel = cancel; }
    // True keeps the standard item "Seitenausrichtung ändern" disabled.
    virtual bool OrientationLocked() const { return false; }
    // Appends an item to the popup menu: an empty parent key for the top level, an icon of 0 for none,
    // the caption "-" for a separator.
    static void AddPopupItem(const QString& caption, const QString& key, int icon, bool enabled,
        const QString& parentKey = QString(), bool checked = false);
    // The item of the row of the sheet's active cell (the right-clicked row): ItemOfRow.
    long activeItem() const;
    // The whole number in the frame's key column of a row from firstRow to lastRow (both included), 0
    // for a row with none there (or one beyond a Long), -1 outside; 0 for every row without a key
    // column or a sheet. The one reader of the key column: a view whose rows lie elsewhere than the
    // frame's first row and mlRows (a caption or total row counted with them) gives its range here.
    long keyOfRow(long row, long firstRow, long lastRow) const;

    QString msDatabaseName;
    long mlRows = 0;

private:
    // The finance engine's database is the one the view was written from.
    bool sameDatabaseOpen() const;
    static void tellClosedDatabase();

    std::shared_ptr<xl::Worksheet> m_sheet;
    xl::Subscription m_activate;
    xl::Subscription m_deactivate;
    xl::Subscription m_doubleClick;
    xl::Subscription m_rightClick;
    bool m_popupCancel = true;
};

}  // namespace core
