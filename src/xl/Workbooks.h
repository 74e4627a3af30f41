#pragma once
// The open workbooks of the application, in the order they were opened.

#include "value/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace xl {

class Application;
class Workbook;

class Workbooks {
public:
    explicit Workbooks(Application& application)
        : m_application(application)
    {
    }

    int Count() const { return int(m_items.size()); }
    // By position from 1 or by name without regard to case; Error 9 when there is none.
    std::shared_ptr<Workbook> Item(const value::Variant& index) const;
    // A new workbook "Mappe" and the next number, with one sheet "Tabelle1"; it becomes the active
    // workbook and the application raises NewWorkbook. A template other than Missing or xlWorksheet
    // raises Error 1004.
    std::shared_ptr<Workbook> Add(const value::Variant& templateArg = value::Variant::missing());
    // The workbook of a file, read through the application's workbook reader: named as the file, its
    // Path the file's folder, Saved True; it becomes the active workbook. A file already open gives
    // that workbook, activated. Error 1004 without a reader; the reader's error when the file cannot be
    // read (nothing is opened then).
    std::shared_ptr<Workbook> Open(const QString& fileName);

    std::vector<std::shared_ptr<Workbook>>::const_iterator begin() const { return m_items.begin(); }
    std::vector<std::shared_ptr<Workbook>>::const_iterator end() const { return m_items.end(); }
    const std::vector<std::shared_ptr<Workbook>>& items() const { return m_items; }
    void remove(const Workbook* workbook);

private:
    Application& m_application;
    std::vector<std::shared_ptr<Workbook>> m_items;
    int m_created = 0;
};

}  // namespace xl
