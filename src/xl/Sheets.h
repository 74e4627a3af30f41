#pragma once
// The worksheets of a workbook, in tab order (Workbook::Sheets and Workbook::Worksheets).

#include "value/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace xl {

class Sheets;
class Workbook;
class Worksheet;

// Error 1004 when `name` is empty, longer than 31 characters, holds one of \ / * ? : [ ], begins or
// ends with an apostrophe, or names another sheet of `sheets` than `self` (case ignored).
void checkSheetName(const QString& name, const Sheets& sheets, const Worksheet* self);

class Sheets {
public:
    explicit Sheets(Workbook& workbook)
        : m_workbook(workbook)
    {
    }

    int Count() const { return int(m_items.size()); }
    // By position from 1, or by name without regard to case; Error 9 when there is none.
    std::shared_ptr<Worksheet> Item(const value::Variant& index) const;
    // Adds `count` sheets before `before`, after `after`, or (both null) before the active sheet;
    // returns the first added, which becomes the active sheet. type Missing or xlWorksheet adds blank
    // sheets named "Tabelle" and a number; a text is a template file whose sheets the application's
    // template loader builds (Error 1004 when there is no loader or it fails). A template sheet whose
    // name is taken gets " (2)", " (3)", ... appended.
    std::shared_ptr<Worksheet> Add(const std::shared_ptr<Worksheet>& before = {},
        const std::shared_ptr<Worksheet>& after = {}, int count = 1,
        const value::Variant& type = value::Variant::missing());

    std::vector<std::shared_ptr<Worksheet>>::const_iterator begin() const { return m_items.begin(); }
    std::vector<std::shared_ptr<Worksheet>>::const_iterator end() const { return m_items.end(); }
    const std::vector<std::shared_ptr<Worksheet>>& items() const { return m_items; }

    // For Workbook and Worksheet.
    void insert(int position, std::shared_ptr<Worksheet> sheet); // position from 0
    void remove(const Worksheet* sheet);
    int indexOf(const Worksheet* sheet) const; // from 0, -1 when absent
    std::shared_ptr<Worksheet> findById(std::uint64_t id) const;
    std::shared_ptr<Worksheet> find(const QString& name) const; // nullptr when absent
    // "Tabelle" and the next number that no sheet uses.
    QString nextDefaultName();

private:
    Workbook& m_workbook;
    std::vector<std::shared_ptr<Worksheet>> m_items;
    int m_defaultNames = 0;
};

}  // namespace xl
