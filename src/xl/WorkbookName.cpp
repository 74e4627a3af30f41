/*
 * Keeps a defined name as a parsed formula anchored to a base cell and a sheet. The RefersTo texts
 * are rebuilt from the formula relative to that base. RefersToRange resolves the formula to cells.
 */
#include "xl/WorkbookName.h"

#include "value/Error.h"
#include "xl/Names.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

namespace xl {

WorkbookName::WorkbookName(Workbook& workbook, const QString& name, std::shared_ptr<const formula::Formula> refersTo,
    std::uint64_t sheetId, int baseRow, int baseColumn)
    : m_workbook(workbook)
    , m_name(name)
    , m_formula(std::move(refersTo))
    , m_sheetId(sheetId)
    , m_baseRow(baseRow)
    , m_baseColumn(baseColumn)
{
}

QString WorkbookName::RefersTo() const
{
    return '=' + m_formula->text(Notation::A1, m_baseRow, m_baseColumn, m_workbook.sheetNames());
}

QString WorkbookName::RefersToR1C1() const
{
    return '=' + m_formula->text(Notation::R1C1, m_baseRow, m_baseColumn, m_workbook.sheetNames());
}

Range WorkbookName::RefersToRange() const
{
    const formula::Node* node = &m_formula->root();
    // Parentheses are unwrapped, so "=((Sheet1!A1))" still yields a range; anything that is not a
    // reference throws.
    while (node->type == formula::NodeType::Paren)
        node = node->children.front().get();
    if (node->type != formula::NodeType::Reference)
        throw value::Error(value::err::ApplicationDefined);
    // A reference without a sheet (id 0) uses the sheet the name was defined on.
    const auto sheet = m_workbook.Sheets().findById(node->ref.sheetId != 0 ? node->ref.sheetId : m_sheetId);
    Area area;
    if (!sheet || !node->ref.resolve(m_baseRow, m_baseColumn, area))
        throw value::Error(value::err::ApplicationDefined);
    return Range(sheet, area);
}

void WorkbookName::Delete()
{
    m_workbook.Names().remove(this);
    m_workbook.markChanged();
    // Results go out of date even under manual calculation, unlike after a cell change.
    m_workbook.invalidateResults();
}

}  // namespace xl
