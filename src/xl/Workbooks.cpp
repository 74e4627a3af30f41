/*
 * Keeps the open workbooks. Add and Open append a workbook and activate it, Item looks one up by
 * position or name, and remove drops a workbook by identity.
 */
#include "xl/Workbooks.h"
#include "xl/Collection.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Workbook.h"

#include <QFileInfo>

namespace xl {

using value::Error;
using value::Variant;
namespace err = value::err;

std::shared_ptr<Workbook> Workbooks::Item(const Variant& index) const
{
    return itemOf(
        m_items, index, [](const Workbook& w) { return w.Name(); }, err::SubscriptOutOfRange);
}

std::shared_ptr<Workbook> Workbooks::Add(const Variant& templateArg)
{
    // Missing, Empty, or a number equal to xlWorksheet makes a blank workbook; anything else is
    // refused.
    const bool blank = templateArg.isMissing() || templateArg.isEmpty()
        || (templateArg.isNumber() && value::CLng(templateArg) == xlWorksheet);
    if (!blank)
        throw Error(err::ApplicationDefined);
    // The counter never goes down: after Mappe1 and Mappe2, closing both and adding again gives
    // Mappe3.
    auto workbook = Workbook::create(m_application.shared_from_this(), QStringLiteral("Mappe%1").arg(++m_created));
    m_items.push_back(workbook);
    m_application.setActiveWorkbook(workbook);
    m_application.events().NewWorkbook.raise(workbook);
    return workbook;
}

std::shared_ptr<Workbook> Workbooks::Open(const QString& fileName)
{
    const auto& reader = m_application.workbookReader();
    QString path = fileName.trimmed();
    path.replace(u'\\', u'/');
    if (!reader || path.isEmpty())
        throw Error(err::ApplicationDefined);
    const QFileInfo file(path);
    for (const auto& open : m_items) {
        // Only workbooks with a Path, read from or saved to a file, can match; QFileInfo compares
        // the paths.
        if (!open->Path().isEmpty() && QFileInfo(open->FullName()) == file) {
            open->Activate();
            return open;
        }
    }
    auto workbook = Workbook::create(m_application.shared_from_this(), file.fileName());
    // The reader fills the workbook before it is listed, so if the reader throws, nothing is
    // added. Unlike Add, Open raises no NewWorkbook.
    reader(workbook, file.absoluteFilePath());
    workbook->setFile(file.absoluteFilePath());
    m_items.push_back(workbook);
    m_application.setActiveWorkbook(workbook);
    return workbook;
}

void Workbooks::remove(const Workbook* workbook)
{
    std::erase_if(m_items, [&](const auto& w) { return w.get() == workbook; });
}

}  // namespace xl
