#pragma once
// ReportView: the contract every report view follows. A view writes its sheet, keeps it in Sheet and
// receives that sheet's events (Activate, Deactivate, BeforeDoubleClick, BeforeRightClick) for as
// long as it lives; the registry Reports keeps the views alive. A member a class lacks raises
// Error 438, as a by-name call of a missing member does.

#include "xl/Events.h"
#include "xl/Range.h"

#include <QString>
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
    virtual void Refresh();
    virtual void Populate() = 0;
    virtual void PopulateForward();
    virtual void DeleteRows();

    // The handlers of the sheet's events.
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
    // Captures FinanceEngine.Database.Name when nothing is captured yet.
    void captureDatabaseName();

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
