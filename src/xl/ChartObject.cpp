/*
 * Builds a chart frame that holds its sheet only weakly. It makes the chart the application's
 * active chart or takes it off the sheet's collection, and refuses both once the sheet is gone or
 * no longer alive.
 */
#include "xl/ChartObject.h"

#include "value/Error.h"
#include "xl/Application.h"
#include "xl/ChartObjects.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

namespace xl {

ChartObject::ChartObject(const std::shared_ptr<Worksheet>& sheet, const QString& name)
    : m_sheet(sheet)
    , m_name(name)
    , m_chart(*this)
{
}

void ChartObject::Select()
{
    const auto sheet = m_sheet.lock();
    if (!sheet || !sheet->isAlive())
        throw value::Error(value::err::ObjectRequired);
    const auto application = sheet->Parent()->Parent();
    // Only a chart on the active sheet can become ActiveChart.
    if (!application || application->ActiveSheet() != sheet)
        throw value::Error(value::err::ApplicationDefined);
    application->setActiveChart(shared_from_this());
}

void ChartObject::Delete()
{
    const auto sheet = m_sheet.lock();
    if (!sheet || !sheet->isAlive())
        throw value::Error(value::err::ObjectRequired);
    // remove() drops the collection's pointer, which may be the last one, so this copy keeps the
    // object alive until Delete returns.
    const auto keep = shared_from_this();
    sheet->ChartObjects().remove(this);
    sheet->markChanged();
}

}  // namespace xl
