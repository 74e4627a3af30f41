#pragma once
// Reading the view tests' sheets: cells as texts, and as amounts where a text or an empty cell reads 0;
// the newest registered view of a class.

#include "core/Globals.h"
#include "core/ReportView.h"
#include "core/Reports.h"
#include "value/Conversions.h"
#include "value/Currency.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

#include <QString>
#include <memory>

namespace addintest {

inline QString cellText(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
{
    const value::Variant v = sheet->Cells(row, column).Value();
    return v.hasValue() ? value::CStr(v) : QString();
}

inline value::Currency cellAmount(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
{
    const value::Variant v = sheet->Cells(row, column).Value();
    return v.hasValue() && !v.isString() ? value::CCur(v) : value::Currency();
}

// The view of that class registered last; null when there is none.
template <typename View> std::shared_ptr<View> lastView()
{
    const auto& views = core::goReports->ReportSheets();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (auto view = std::dynamic_pointer_cast<View>(*it))
            return view;
    return nullptr;
}

} // namespace addintest
