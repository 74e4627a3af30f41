#pragma once
// ReportView: the contract every report view follows. A view writes its sheet, keeps it in Sheet and
// receives that sheet's events (Activate, Deactivate, BeforeDoubleClick, BeforeRightClick) for as
// long as it lives; the registry Reports keeps the views alive. A member a class lacks raises
// Error 438, as a by-name call of a missing member does.

#include "xl/Events.h"
#include "xl/Range.h"

#include <QString>
#include <functional>
#include <memory>

namespace xl {
class Worksheet;
}

namespace core {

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
    // refresh state; Deactivate clears goActiveView. Without its own double-click handler a view
    // leaves the double-click to the spreadsheet.
    virtual void Sheet_Activate();
    virtual void Sheet_Deactivate();
    virtual void Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel);
    virtual void Sheet_BeforeRightClick(const xl::Range& Target, bool& Cancel) = 0;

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
    // The refresh of most views: nothing unless CanRefresh; otherwise activates the sheet, freezes
    // the screen, DeleteRows, runs the writer and restores the screen.
    void refreshWith(const std::function<void()>& writer);
    // The first step of a drill-down: when CanRefresh is False, tells the user that the sheet's
    // database is no longer open (title: the spreadsheet's name) and returns True.
    bool refusedForClosedDatabase() const;

    QString msDatabaseName;
    long mlRows = 0;

private:
    std::shared_ptr<xl::Worksheet> m_sheet;
    xl::Subscription m_activate;
    xl::Subscription m_deactivate;
    xl::Subscription m_doubleClick;
    xl::Subscription m_rightClick;
};

}  // namespace core
