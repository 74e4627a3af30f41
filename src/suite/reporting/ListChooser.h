#pragma once
// ReportingModule.ListChooser: one row of a code table, or all of them.

#include "suite/reporting/RecordEditor.h"
#include "value/Variant.h"

namespace suite {

class ListChooser : public value::Object {
public:
    explicit ListChooser(DatabasePath path)
        : m_path(std::move(path))
    {
    }

    // Lists the table's rows ("Department", "ProjectType", "TypeCharges", "TypeExpenses", ...)
    // under the title. Error 5 for another table.
    virtual void Show(const QString& table, const QString& title);
    // The chosen row's ID; -1 for all rows, -2 when cancelled.
    long ItemID() const { return m_itemId; }
    // The chosen row's name; "* Alle" for all rows.
    const QString& ItemName() const { return m_itemName; }

private:
    DatabasePath m_path;
    long m_itemId = -2;
    QString m_itemName;
};

} // namespace suite
