#pragma once
// A workbook-level name (the object model's Name) referring to cells (or to a constant formula). References in the name
// are fixed to the sheet that was active when it was defined, unless the text names another sheet.

#include "xl/Range.h"

#include <QString>
#include <memory>

namespace xl {

namespace formula {
class Formula;
}
class Workbook;

class WorkbookName {
public:
    WorkbookName(Workbook& workbook, const QString& name, std::shared_ptr<const formula::Formula> refersTo,
        std::uint64_t sheetId, int baseRow, int baseColumn);

    QString Name() const { return m_name; }
    // "=Sheet!$M$12" (A1) and "=Sheet!R12C13" (R1C1).
    QString RefersTo() const;
    QString RefersToR1C1() const;
    // The cells referred to; Error 1004 when the name does not refer to cells of an open sheet.
    Range RefersToRange() const;
    // As RefersTo.
    QString Value() const { return RefersTo(); }
    void Delete();

    // For the formula engine and the workbook.
    const std::shared_ptr<const formula::Formula>& formula() const { return m_formula; }
    void setFormula(std::shared_ptr<const formula::Formula> formula) { m_formula = std::move(formula); }
    std::uint64_t sheetId() const { return m_sheetId; }
    int baseRow() const { return m_baseRow; }
    int baseColumn() const { return m_baseColumn; }

private:
    Workbook& m_workbook;
    QString m_name;
    std::shared_ptr<const formula::Formula> m_formula;
    std::uint64_t m_sheetId;
    int m_baseRow;
    int m_baseColumn;
};

}  // namespace xl
