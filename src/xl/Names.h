#pragma once
// The names of a workbook. Names are compared without regard to case.

#include "value/Variant.h"
#include "xl/WorkbookName.h"

#include <memory>
#include <vector>

namespace xl {

class Workbook;

class Names {
public:
    explicit Names(Workbook& workbook)
        : m_workbook(workbook)
    {
    }

    // Defines (or replaces) a name. refersTo is an A1 formula ("=$M$12", "=Tabelle1!$A$1:$B$3"),
    // refersToR1C1 the same in R1C1; references without a sheet mean the active sheet. Error 1004 for
    // an invalid name (empty, a blank or another sign than letters, digits, "_", "." and "\", a
    // digit first, or the form of a cell reference) or a formula that does not parse.
    std::shared_ptr<WorkbookName> Add(const QString& name, const value::Variant& refersTo = value::Variant::missing(),
        const value::Variant& refersToR1C1 = value::Variant::missing());
    int Count() const { return int(m_names.size()); }
    // By position from 1 or by name; Error 1004 when there is none (the object model's refusal).
    std::shared_ptr<WorkbookName> Item(const value::Variant& index) const;
    // nullptr when there is none.
    std::shared_ptr<WorkbookName> find(const QString& name) const;
    const std::vector<std::shared_ptr<WorkbookName>>& items() const { return m_names; }
    void remove(const WorkbookName* name);

private:
    Workbook& m_workbook;
    std::vector<std::shared_ptr<WorkbookName>> m_names;
};

}  // namespace xl
