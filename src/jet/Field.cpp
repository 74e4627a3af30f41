#include "jet/Field.h"

#include "jet/engine/RecordsetCore.h"
#include "value/Conversions.h"

namespace jet {

const QString& Field::Name() const
{
    return m_core->columns[std::size_t(m_index)].name;
}

int Field::Type() const
{
    return m_core->columns[std::size_t(m_index)].type;
}

value::Variant Field::Value() const
{
    return m_core->value(m_index);
}

const QString& Field::SourceTable() const
{
    static const QString none;
    const auto& origins = m_core->columns[std::size_t(m_index)].origins;
    return origins.isEmpty() ? none : origins.last();
}

const QString& Field::SourceField() const
{
    return m_core->columns[std::size_t(m_index)].originColumn;
}

Fields::Fields(detail::RecordsetCore* core) : m_core(core)
{
    for (int i = 0; i < int(core->columns.size()); ++i)
        m_fields.emplace_back(core, i);
}

int Fields::indexOf(const QString& name) const
{
    if (auto it = m_core->fieldIndex.constFind(name.toLower()); it != m_core->fieldIndex.constEnd())
        return it.value();
    // A qualified name resolves as in a query over these fields.
    try {
        const sql::CriteriaTranslation t = sql::translateCriteria(name, m_core->columns);
        if (t.fields.size() == 1 && t.sql == QStringLiteral("?") + QString::number(t.fields[0] + 1)) {
            m_core->fieldIndex.insert(name.toLower(), t.fields[0]);
            return t.fields[0];
        }
    } catch (const value::Error&) {
    }
    return -1;
}

Field& Fields::Item(const value::Variant& nameOrIndex)
{
    m_core->checkUsable();
    int index = -1;
    if (nameOrIndex.isString()) {
        index = indexOf(nameOrIndex.stringValue());
    } else if (nameOrIndex.isNumber()) {
        index = value::CLng(nameOrIndex);
    }
    if (index < 0 || index >= int(m_fields.size()))
        throw value::Error(value::err::ItemNotFound,
                           QStringLiteral("Element ") +
                               (nameOrIndex.isString() ? QStringLiteral("'") + nameOrIndex.stringValue() + QStringLiteral("' ")
                                                       : QString()) +
                               QStringLiteral("in dieser Auflistung nicht gefunden."));
    return m_fields[std::size_t(index)];
}

}  // namespace jet
