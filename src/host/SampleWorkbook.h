#pragma once
// A sample workbook laid out as the add-in writes its report sheets, for looking at the window and
// for screenshots: title rows kept in view as print titles, a merged title, column captions with a
// fill and a border, hidden key columns A and B, dates and amounts with number formats, monthly
// groups with totals in an outline, a wrapped note and a second sheet.

#include <memory>

namespace xl {
class Application;
class Workbook;
}  // namespace xl

namespace host {

// Adds the workbook to the application's workbooks and makes it active.
std::shared_ptr<xl::Workbook> SampleWorkbook(xl::Application& application);

}  // namespace host
