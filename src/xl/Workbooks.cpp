#include "xl/Workbooks.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Workbook.h"

namespace xl {

using value::Error;
using value::Variant;
namespace err = value::err;

std::shared_ptr<Workbook> Workbooks::Item(const Variant& index) const
{
    if (index.isString()) {
        for (const auto& workbook : m_items)
            if (workbook->Name().compare(index.stringValue(), Qt::CaseInsensitive) == 0)
                return workbook;
        throw Error(err::SubscriptOutOfRange);
    }
    const int i = value::CLng(index);
    if (i < 1 || i > Count())
        throw Error(err::SubscriptOutOfRange);
    return m_items[std::size_t(i - 1)];
}

std::shared_ptr<Workbook> Workbooks::Add(const Variant& templateArg)
{
    const bool blank = templateArg.isMissing() || templateArg.isEmpty()
        || (templateArg.isNumber() && value::CLng(templateArg) == xlWorksheet);
    if (!blank)
        throw Error(err::ApplicationDefined);
    auto workbook = Workbook::create(m_application.shared_from_this(), QStringLiteral("Mappe%1").arg(++m_created));
    m_items.push_back(workbook);
    m_application.setActiveWorkbook(workbook);
    m_application.events().NewWorkbook.raise(workbook);
    return workbook;
}

void Workbooks::remove(const Workbook* workbook)
{
    std::erase_if(m_items, [&](const auto& w) { return w.get() == workbook; });
}

}  // namespace xl
