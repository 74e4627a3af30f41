#pragma once
// Workbook: sheets, names, custom document properties, the file it was saved as and its Saved flag.
// Held by std::shared_ptr; after Close it stays valid as an object, but it is no longer in the
// application's Workbooks and its sheets raise Error 424.

#include "value/Variant.h"
#include "xl/CellFormat.h"
#include "xl/CellStore.h"
#include "xl/Events.h"
#include "xl/formula/Formula.h"

#include <QHash>
#include <QString>
#include <memory>

namespace xl {

class Application;
class CustomDocumentProperties;
class Names;
class Sheets;
class Worksheet;

class Workbook : public std::enable_shared_from_this<Workbook>, public value::Object {
public:
    // A workbook with one sheet "Tabelle1", not yet in the application's Workbooks (Workbooks::Add).
    static std::shared_ptr<Workbook> create(const std::shared_ptr<Application>& application, const QString& name);
    ~Workbook() override;
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // The file name ("Mappe1" before the first save, "Bericht.xlsx" after), its folder ("" before)
    // and both joined by "/".
    QString Name() const { return m_name; }
    QString Path() const { return m_path; }
    QString FullName() const;
    // True while nothing changed since the workbook was made, saved, or Saved was set.
    bool Saved() const { return m_saved; }
    void setSaved(bool saved) { m_saved = saved; }

    // Writes the workbook through the application's workbook writer; "\" counts as "/", a name
    // without extension gets ".xlsx". Afterwards Name and Path are the file's and Saved is True.
    // Error 1004 when there is no writer or writing fails (the writer's error passes through).
    // fileFormat, the passwords and the flags are handed to the writer as given.
    void SaveAs(const QString& fileName, const value::Variant& fileFormat = value::Variant::missing(),
        const value::Variant& password = value::Variant::missing(),
        const value::Variant& writeResPassword = value::Variant::missing(),
        const value::Variant& readOnlyRecommended = value::Variant::missing(),
        const value::Variant& createBackup = value::Variant::missing());
    // SaveAs to FullName; Error 1004 before the first SaveAs.
    void Save();
    // Raises the application's WorkbookBeforeClose; a subscriber's Cancel keeps it open. Otherwise:
    // saveChanges True saves first (to fileName when given), and the workbook leaves Workbooks.
    void Close(const value::Variant& saveChanges = value::Variant::missing(),
        const value::Variant& fileName = value::Variant::missing());
    // Makes it the active workbook.
    void Activate();

    xl::Sheets& Sheets() const { return *m_sheets; }
    xl::Sheets& Worksheets() const { return *m_sheets; }
    std::shared_ptr<Worksheet> ActiveSheet() const;
    xl::Names& Names() const { return *m_names; }
    xl::CustomDocumentProperties& CustomDocumentProperties() const { return *m_properties; }
    // The application; nullptr once it ended.
    std::shared_ptr<Application> Parent() const { return m_application.lock(); }

    struct Events {
        Event<bool&> BeforePrint;
    };
    Events& events() { return m_events; }
    // Raises BeforePrint; returns True when a subscriber cancelled.
    bool raiseBeforePrint();

    // --- For sheets, the formula engine and the file layer ---
    bool isOpen() const { return m_open; }
    FormatTable& formats() { return m_formats; }
    const FormatTable& formats() const { return m_formats; }
    StringPool& strings() { return m_strings; }
    const StringPool& strings() const { return m_strings; }
    void setActiveSheet(const std::shared_ptr<Worksheet>& sheet) { m_activeSheet = sheet; }
    void markChanged() { m_saved = false; }
    // Results of formulas computed at another generation are out of date.
    std::uint64_t calculationGeneration() const { return m_generation; }
    void invalidateResults() { ++m_generation; }
    // A value changed: results go out of date when calculation is automatic.
    void cellChanged()
    {
        m_saved = false;
        if (m_automatic)
            ++m_generation;
    }
    void setAutomaticCalculation(bool automatic) { m_automatic = automatic; }
    // Parses a formula text (without "=") written for a cell; equal formulas are shared. Throws
    // formula::ParseError.
    std::shared_ptr<const formula::Formula> parseFormula(const QString& text, Notation notation, int row, int column);
    // An equal formula already in use, or this one.
    std::shared_ptr<const formula::Formula> shareFormula(std::shared_ptr<const formula::Formula> formula);
    formula::SheetNames sheetNames() const;
    void close(); // leaves Workbooks without events or saving
    // The workbook is the file it was read from (an absolute path): Name, Path and FullName are its, and
    // nothing has changed since.
    void setFile(const QString& path);

private:
    Workbook(const std::shared_ptr<Application>& application, const QString& name);

    std::weak_ptr<Application> m_application;
    QString m_name;
    QString m_path;
    bool m_saved = true;
    bool m_open = true;
    bool m_automatic = true;
    std::uint64_t m_generation = 1;
    FormatTable m_formats;
    StringPool m_strings;
    std::unique_ptr<xl::Sheets> m_sheets;
    std::unique_ptr<xl::Names> m_names;
    std::unique_ptr<xl::CustomDocumentProperties> m_properties;
    std::weak_ptr<Worksheet> m_activeSheet;
    Events m_events;
    QHash<QString, std::shared_ptr<const formula::Formula>> m_r1c1Texts;
    QHash<QString, std::shared_ptr<const formula::Formula>> m_formulasByKey;
};

}  // namespace xl
