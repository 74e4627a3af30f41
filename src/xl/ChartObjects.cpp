/*
 * Keeps a worksheet's charts as shared pointers in order of adding and ties selection to the
 * application's ActiveChart. AddChart takes its default position and source from the application's
 * selection when this sheet is active, then creates the frame through Add. Item looks charts up by
 * name or position through itemOf.
 */
#include "xl/ChartObjects.h"
#include "xl/Collection.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <algorithm>

namespace xl {

using value::Variant;

std::shared_ptr<ChartObject> ChartObjects::Add(double left, double top, double width, double height)
{
    // m_created only grows, so names are not reused: add two, delete the first, add again, and the
    // new one is "Diagramm 3".
    auto chart
        = std::make_shared<ChartObject>(m_sheet.shared_from_this(), QStringLiteral("Diagramm %1").arg(++m_created));
    chart->setLeft(left);
    chart->setTop(top);
    chart->setWidth(width);
    chart->setHeight(height);
    m_items.push_back(chart);
    m_sheet.markChanged();
    return chart;
}

std::shared_ptr<ChartObject> ChartObjects::selected() const
{
    const auto book = m_sheet.Parent();
    const auto application = book ? book->Parent() : nullptr;
    const auto chart = application ? application->ActiveChart() : nullptr;
    // ActiveChart may belong to another sheet; only a chart held in this collection counts as
    // selected.
    return chart && std::find(m_items.begin(), m_items.end(), chart) != m_items.end() ? chart : nullptr;
}

void ChartObjects::unselect()
{
    // selected() returns non-null only when the workbook and application exist, so the chain below
    // has no null step.
    if (selected())
        m_sheet.Parent()->Parent()->setActiveChart(nullptr);
}

std::shared_ptr<ChartObject> ChartObjects::AddChart(
    const Variant& type, const Variant& left, const Variant& top, const Variant& width, const Variant& height)
{
    std::optional<Range> source;
    // The selection is used only when this sheet is the active one; otherwise there is no source
    // and the default position is 0, 0.
    if (const auto application = m_sheet.Parent()->Parent();
        application && application->ActiveSheet().get() == &m_sheet)
        source = application->Selection();
    auto given = [](const Variant& v, double otherwise) { return v.isMissing() ? otherwise : value::CDbl(v); };
    // The default left is the selection's right edge: a selection at Left 48 with Width 96 puts
    // the chart at Left 144, level with the selection's top.
    const double defaultLeft = source ? source->Left() + source->Width() : 0;
    const double defaultTop = source ? source->Top() : 0;
    auto chart = Add(given(left, defaultLeft), given(top, defaultTop), given(width, 360), given(height, 216));
    if (!type.isMissing())
        chart->Chart().setChartType(value::CLng(type));
    // The source is set after Add, so the chart is already in the collection when SetSourceData
    // checks the sheet.
    if (source)
        chart->Chart().SetSourceData(*source);
    return chart;
}

std::shared_ptr<ChartObject> ChartObjects::Item(const Variant& index) const
{
    return itemOf(
        m_items, index, [](const ChartObject& c) { return c.Name(); }, value::err::SubscriptOutOfRange);
}

void ChartObjects::remove(const ChartObject* chart)
{
    // Matches by identity and does not mark the sheet changed; ChartObject::Delete does that after
    // calling it.
    std::erase_if(m_items, [&](const auto& c) { return c.get() == chart; });
}

}  // namespace xl
