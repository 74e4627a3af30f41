#pragma once
// Reports: the registry of live views (one instance, goReports). Registration keeps a view and its
// sheet events alive; removing it (or clearing the registry) releases the view, and its sheet stays in
// the workbook without a view behind it.

#include <QList>
#include <memory>

namespace xl {
class Worksheet;
}

namespace core {

class ReportView;

class Reports {
public:
    ~Reports();  // releases the views from the last to the first

    QList<std::shared_ptr<ReportView>>& ReportSheets() { return m_views; }
    const QList<std::shared_ptr<ReportView>>& ReportSheets() const { return m_views; }
    // The Sheet of the view at a position from 1; Error 9 outside 1 .. count.
    std::shared_ptr<xl::Worksheet> ReportSheet(long Index) const;
    long ReportSheetsCount() const { return long(m_views.size()); }
    // The live view whose Sheet is `sheet`; null for a sheet without one (or a null sheet).
    std::shared_ptr<ReportView> ViewOf(const std::shared_ptr<xl::Worksheet>& sheet) const;
    void Add(const std::shared_ptr<ReportView>& NewReport) { m_views.append(NewReport); }
    // Removes one view (the popup's sheet deletion).
    void Remove(const std::shared_ptr<ReportView>& view);

private:
    QList<std::shared_ptr<ReportView>> m_views;
};

}  // namespace core
