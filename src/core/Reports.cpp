/*
 * Holds the live views in registration order and finds them by position from 1 or by sheet. ViewOf
 * compares the sheet pointers, so a view matches only when its Sheet is the very same object.
 */
#include "core/Reports.h"

#include "core/ReportView.h"
#include "value/Error.h"

namespace core {

Reports::~Reports()
{
    while (!m_views.isEmpty())
        m_views.removeLast();
}

std::shared_ptr<xl::Worksheet> Reports::ReportSheet(long Index) const
{
    // Position 1 is m_views[0]; with three views, 0 and 4 both raise.
    if (Index < 1 || Index > ReportSheetsCount())
        throw value::Error(value::err::SubscriptOutOfRange);
    return m_views.at(Index - 1)->Sheet();
}

std::shared_ptr<ReportView> Reports::ViewOf(const std::shared_ptr<xl::Worksheet>& sheet) const
{
    if (!sheet)
        return nullptr;
    for (const std::shared_ptr<ReportView>& view : m_views)
        if (view->Sheet() == sheet)
            return view;
    return nullptr;
}

void Reports::Remove(const std::shared_ptr<ReportView>& view)
{
    m_views.removeOne(view);
}

} // namespace core
