// Stand-ins for the members of the add-in core that the sheet helpers call, until the core's own
// implementation is part of the library: traces are recorded, menu requests do nothing, and the
// views and the registry keep what their contracts say they keep.

#include "foundation/SheetsFixture.h"

#include "core/Handler.h"
#include "core/HandlerTrace.h"
#include "core/ReportView.h"
#include "core/Reports.h"
#include "value/Conversions.h"

namespace sheetstest {

QList<QStringList>& traces()
{
    static QList<QStringList> lines;
    return lines;
}

} // namespace sheetstest

namespace core {

void HandlerTrace(const value::Variant& v1, const value::Variant& v2, const value::Variant& v3,
    const value::Variant& v4, const value::Variant& v5, const value::Variant& v6, const value::Variant& v7,
    const value::Variant& v8, const value::Variant& v9)
{
    QStringList line {QStringLiteral("Handler")};
    for (const value::Variant* v : {&v1, &v2, &v3, &v4, &v5, &v6, &v7, &v8, &v9})
        if (!v->isMissing())
            line << value::CStr(*v);
    sheetstest::traces().append(line);
}

Handler::Handler() = default;
Handler::~Handler() = default;
// An untagged workbook, as the Handler adds it for a template sheet that did not fit.
void Handler::WorkBooksAdd(const value::Variant&)
{
    goXLApp->Workbooks().Add();
}
void Handler::MenuRefreshUpdate(const value::Variant&) { }
bool Handler::MenuAllUpdate()
{
    return false;
}

ReportView::~ReportView() = default;
void ReportView::setSheet(std::shared_ptr<xl::Worksheet> sheet)
{
    m_sheet = std::move(sheet);
}
bool ReportView::CanRefresh() const
{
    return false;
}
void ReportView::Refresh() { }
void ReportView::PopulateForward() { }
void ReportView::DeleteRows() { }
void ReportView::Sheet_Activate() { }
void ReportView::Sheet_Deactivate() { }
void ReportView::Sheet_BeforeDoubleClick(const xl::Range&, bool&) { }

Reports::~Reports() = default;
void Reports::Remove(const std::shared_ptr<ReportView>& view)
{
    m_views.removeOne(view);
}

} // namespace core
