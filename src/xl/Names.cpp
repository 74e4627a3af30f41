#include "xl/Names.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QRegularExpression>

namespace xl {

using value::Error;
using value::Variant;
namespace err = value::err;

namespace {

bool validName(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^[\\p{L}_\\\\][\\p{L}\\p{N}_.\\\\?]*$"));
    static const QRegularExpression a1(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]+)$"));
    static const QRegularExpression r1c1(QStringLiteral("^([Rr][0-9]*)?([Cc][0-9]*)?$"));
    if (name.isEmpty() || name.size() > 255 || !form.match(name).hasMatch() || r1c1.match(name).hasMatch())
        return false;
    if (const auto m = a1.match(name); m.hasMatch())
        return ColumnNumber(m.captured(1)) == 0 || m.captured(2).toLongLong() > MaxRows;
    return true;
}

}  // namespace

std::shared_ptr<WorkbookName> Names::Add(const QString& name, const Variant& refersTo, const Variant& refersToR1C1)
{
    if (!validName(name))
        throw Error(err::ApplicationDefined);
    Notation notation = Notation::A1;
    QString text;
    if (!refersTo.isMissing()) {
        text = value::CStr(refersTo);
    } else if (!refersToR1C1.isMissing()) {
        text = value::CStr(refersToR1C1);
        notation = Notation::R1C1;
    } else {
        throw Error(err::ApplicationDefined);
    }
    const auto sheet = m_workbook.ActiveSheet();
    if (!sheet)
        throw Error(err::ApplicationDefined);
    // A text without "=" names that text.
    QString expression
        = text.startsWith('=') ? text.mid(1) : '"' + QString(text).replace('"', QStringLiteral("\"\"")) + '"';
    std::shared_ptr<const formula::Formula> parsed;
    try {
        parsed = formula::withSheet(*formula::Formula::parse(expression, notation, sheet->activeRow(),
                                        sheet->activeColumn(), m_workbook.sheetNames()),
            sheet->id());
    } catch (const formula::ParseError&) {
        throw Error(err::ApplicationDefined);
    }
    m_workbook.markChanged();
    m_workbook.invalidateResults();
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
    if (index.isString()) {
        if (auto name = find(index.stringValue()))
            return name;
        throw Error(err::ApplicationDefined);
    }
    const int i = value::CLng(index);
    if (i < 1 || i > Count())
        throw Error(err::ApplicationDefined);
    return m_names[std::size_t(i - 1)];
}

std::shared_ptr<WorkbookName> Names::find(const QString& name) const
{
    for (const auto& n : m_names)
        if (n->Name().compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return nullptr;
}

void Names::remove(const WorkbookName* name)
{
    std::erase_if(m_names, [&](const auto& n) { return n.get() == name; });
}

}  // namespace xl
