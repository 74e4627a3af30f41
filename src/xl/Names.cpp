/*
 * Keeps the defined names of a workbook in definition order. Add checks the name, turns the text
 * into a formula parsed at the active sheet's active cell and bound to that sheet, then replaces
 * any name of the same name by appending a new one. Every definition marks the workbook changed
 * and invalidates computed results.
 */
#include "xl/Names.h"
#include "xl/Collection.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

namespace xl {

using value::Error;
using value::Variant;
namespace err = value::err;

namespace {

bool validName(const QString& name)
{
    // The name must be 1 to 255 characters, have a name's form and not read as a cell reference.
    return !name.isEmpty() && name.size() <= 255 && hasNameForm(name) && !looksLikeReference(name);
}

}  // namespace

std::shared_ptr<WorkbookName> Names::Add(const QString& name, const Variant& refersTo, const Variant& refersToR1C1)
{
    if (!validName(name))
        throw Error(err::ApplicationDefined);
    Notation notation = Notation::A1;
    QString text;
    // refersTo wins when both are given; with neither the call raises 1004.
    if (!refersTo.isMissing()) {
        text = value::CStr(refersTo);
    } else if (!refersToR1C1.isMissing()) {
        text = value::CStr(refersToR1C1);
        notation = Notation::R1C1;
    } else {
        throw Error(err::ApplicationDefined);
    }
    // Relative references and references without a sheet are resolved against the active sheet and
    // its active cell, so a workbook without an active sheet cannot define a name.
    const auto sheet = m_workbook.ActiveSheet();
    if (!sheet)
        throw Error(err::ApplicationDefined);
    // A text without "=" names that text.
    QString expression
        = text.startsWith('=') ? text.mid(1) : '"' + QString(text).replace('"', QStringLiteral("\"\"")) + '"';
    // For text without "=", the quotes are doubled and the whole is quoted, e.g. ab"c becomes the
    // string literal "ab""c".
    std::shared_ptr<const formula::Formula> parsed;
    try {
        parsed = formula::withSheet(*formula::Formula::parse(expression, notation, sheet->activeRow(),
                                        sheet->activeColumn(), m_workbook.sheetNames()),
            sheet->id());
    } catch (const formula::ParseError&) {
        // A formula that does not parse is reported as 1004, like an invalid name.
        throw Error(err::ApplicationDefined);
    }
    m_workbook.markChanged();
    m_workbook.invalidateResults();
    // A replaced name is erased and the new one appended, so it moves to the end of items().
    if (auto existing = find(name)) {
        m_names.erase(std::find(m_names.begin(), m_names.end(), existing));
    }
    auto defined = std::make_shared<WorkbookName>(
        m_workbook, name, parsed, sheet->id(), sheet->activeRow(), sheet->activeColumn());
    m_names.push_back(defined);
    return defined;
}

std::shared_ptr<WorkbookName> Names::Item(const Variant& index) const
{
    // A missing position or name raises 1004 rather than 9.
    return itemOf(
        m_names, index, [](const WorkbookName& n) { return n.Name(); }, err::ApplicationDefined);
}

std::shared_ptr<WorkbookName> Names::find(const QString& name) const
{
    return findByName(m_names, name, [](const WorkbookName& n) { return n.Name(); });
}

void Names::remove(const WorkbookName* name)
{
    // Matches by object identity; a pointer not in the list leaves it unchanged.
    std::erase_if(m_names, [&](const auto& n) { return n.get() == name; });
}

}  // namespace xl
