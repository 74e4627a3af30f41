#pragma once
// The custom document properties of a workbook, kept with the workbook and in its file.
// Names are compared without regard to case.

#include "xl/DocumentProperty.h"

#include <memory>
#include <vector>

namespace xl {

class Workbook;

class CustomDocumentProperties {
public:
    explicit CustomDocumentProperties(Workbook& workbook)
        : m_workbook(workbook)
    {
    }

    int Count() const { return int(m_items.size()); }
    // By position from 1 or by name; Error 5 when there is none.
    std::shared_ptr<DocumentProperty> Item(const value::Variant& index) const;
    // Error 5 when a property of that name exists, the type is not 1 to 5, or linkToContent is True
    // (linked properties are not kept).
    std::shared_ptr<DocumentProperty> Add(const QString& name, bool linkToContent, int type, const value::Variant& v,
        const value::Variant& linkSource = value::Variant::missing());
    const std::vector<std::shared_ptr<DocumentProperty>>& items() const { return m_items; }
    void remove(const DocumentProperty* property);
    void changed();

private:
    Workbook& m_workbook;
    std::vector<std::shared_ptr<DocumentProperty>> m_items;
};

}  // namespace xl
