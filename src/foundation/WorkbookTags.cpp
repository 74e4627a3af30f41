#include "foundation/WorkbookTags.h"

#include "foundation/AddInSlots.h"
#include "platform/EventPump.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "xl/Application.h"
#include "xl/CustomDocumentProperties.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"

#include <algorithm>
#include <vector>

namespace foundation {

namespace {
const QString TagName = QStringLiteral("TLX5");
const QString TagValue = QStringLiteral("Active");
constexpr int PropertyTypeText = 4;

// The workbooks WorkbookAdd tagged in this run, held weakly: those no longer alive drop out at the next.
std::vector<std::weak_ptr<xl::Workbook>>& addInWorkbooks()
{
    static std::vector<std::weak_ptr<xl::Workbook>> workbooks;
    return workbooks;
}
} // namespace

bool IsMarkedWorkbook(const std::shared_ptr<xl::Workbook>& Workbook)
{
    return GetWorkbookProperty(Workbook, TagName) == TagValue;
}

void MarkWorkbook(const std::shared_ptr<xl::Workbook>& Workbook, bool On)
{
    SetWorkbookProperty(Workbook, TagName, On ? TagValue : QString());
}

std::shared_ptr<xl::Workbook> WorkbookAdd(bool On)
{
    const auto workbook = value::Required(goXLApp).Workbooks().Add();
    MarkWorkbook(workbook, On);
    // The tag is part of making it: a workbook nobody wrote into is not asked to be saved.
    workbook->setSaved(true);
    if (On) {
        auto& own = addInWorkbooks();
        std::erase_if(own, [](const std::weak_ptr<xl::Workbook>& made) { return made.expired(); });
        own.push_back(workbook);
    }
    return workbook;
}

bool IsAddInWorkbook(const std::shared_ptr<xl::Workbook>& Workbook)
{
    if (!Workbook)
        return false;
    const auto& own = addInWorkbooks();
    const bool made = std::any_of(own.begin(), own.end(),
        [&](const std::weak_ptr<xl::Workbook>& candidate) { return candidate.lock() == Workbook; });
    return made && IsMarkedWorkbook(Workbook);
}

QString GetWorkbookProperty(const std::shared_ptr<xl::Workbook>& Workbook, const QString& Name)
{
    platform::eventPump().processEvents();
    if (!Workbook)
        return QString();
    QString result;
    try {
        xl::CustomDocumentProperties& properties = Workbook->CustomDocumentProperties();
        if (properties.Count() > 0)
            result = value::CStr(properties.Item(Name)->Value());
    } catch (const value::Error&) {
        // A workbook without the property reads as an empty text.
    }
    platform::eventPump().processEvents();
    return result;
}

void SetWorkbookProperty(const std::shared_ptr<xl::Workbook>& Workbook, const QString& Name, const QString& Value)
{
    platform::eventPump().processEvents();
    if (!Workbook)
        return;
    try {
        xl::CustomDocumentProperties& properties = Workbook->CustomDocumentProperties();
        if (!Value.isEmpty())
            properties.Add(Name, false, PropertyTypeText, Value);
        else
            properties.Item(Name)->Delete();
    } catch (const value::Error&) {
        // Deleting a property that is not there changes nothing; a tag not written is read as empty.
    }
    platform::eventPump().processEvents();
}

} // namespace foundation
