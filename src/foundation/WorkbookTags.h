#pragma once
// The suite's tag on a workbook: the custom document property "TLX5" (text) holding "Active". It is
// kept in the workbook's file. Nothing here raises but WorkbookAdd: every failure inside is ignored.
// Each call lets the host process pending events before and after its work.

#include <QString>
#include <memory>

namespace xl {
class Workbook;
}

namespace foundation {

// True when the property "TLX5" reads "Active" (exact); False for a null workbook.
bool IsMarkedWorkbook(const std::shared_ptr<xl::Workbook>& Workbook);
// Sets the tag (On) or removes it; nothing for a null workbook. A property "TLX5" with another value
// stays as it is when On.
void MarkWorkbook(const std::shared_ptr<xl::Workbook>& Workbook, bool On);
// A new workbook of the spreadsheet application (goXLApp), tagged (On) or not, and Saved (unchanged);
// Error 91 without one.
std::shared_ptr<xl::Workbook> WorkbookAdd(bool On);
// True for a workbook WorkbookAdd made with the tag in this run that still carries it: the add-in's
// own. A workbook read from a file never is, whatever tag the file holds.
bool IsAddInWorkbook(const std::shared_ptr<xl::Workbook>& Workbook);
// The property's value as text; "" when the workbook is null or has no such property.
QString GetWorkbookProperty(const std::shared_ptr<xl::Workbook>& Workbook, const QString& Name);
// Adds a text property (an existing one of that name stays); an empty value removes the property.
void SetWorkbookProperty(const std::shared_ptr<xl::Workbook>& Workbook, const QString& Name, const QString& Value);

} // namespace foundation
