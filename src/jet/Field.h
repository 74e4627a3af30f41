#pragma once
// Field and Fields: the columns of a Recordset. A Field reads the value of its column in the
// recordset's current record; it lives as long as its recordset.

#include "value/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace jet {

namespace detail {
class RecordsetCore;
}

class Field {
public:
    Field(detail::RecordsetCore* core, int index)
        : m_core(core)
        , m_index(index)
    {
    }

    // The name the engine gives the column: its alias; the column name; "Table.Column" where two
    // result columns share a name; "SumOfAmount" for an aggregate of one column; "Expr1000"... for
    // other expressions.
    const QString& Name() const;
    // dbBoolean ... dbMemo (Constants.h); 0 when unknown (values then follow what is stored).
    int Type() const;
    // The value in the current record: Null for SQL NULL, otherwise a Variant of the field's type
    // (Boolean, Byte, Integer, Long, Currency, Single, Double, Date, String).
    // Errors: 3021 at BOF or EOF, 3420 when the recordset or its database is closed.
    value::Variant Value() const;
    // The table (or alias) and column the field comes from; empty for expressions.
    const QString& SourceTable() const;
    const QString& SourceField() const;

private:
    detail::RecordsetCore* m_core;
    int m_index;
};

class Fields {
public:
    explicit Fields(detail::RecordsetCore* core);

    int Count() const { return int(m_fields.size()); }
    // By position from 0, or by name without regard to case: the field's name, or a qualified name
    // that names its source ("BookEntries.Date", "viewBookEntries.BookEntries.Date"). 3265 when
    // nothing or more than one field matches. Names are found without copying them.
    Field& Item(const value::Variant& nameOrIndex);
    Field& Item(int index);
    Field& Item(QStringView name);
    Field& Item(const char* name);
    template <typename Key> Field& operator()(const Key& key) { return Item(key); }
    // The position of a field by name as Item finds it; -1 when none.
    int indexOf(QStringView name) const;

private:
    int find(QStringView name, std::size_t hash) const;
    Field& lookup(const char* name);
    int findQualified(const QString& name) const;
    [[noreturn]] void notFound(const QString& name) const;

    detail::RecordsetCore* m_core;
    std::vector<Field> m_fields;
    std::vector<int> m_buckets; // field positions by folded-name hash; -1 for none
    // Names asked for as C texts (usually literals, asked for on every row), by their address;
    // a hit is confirmed by comparing the text, so a reused buffer cannot mislead it.
    struct Recent {
        const char* address = nullptr;
        QByteArray text;
        int index = -1;
    };
    std::array<Recent, 32> m_recent;
};

} // namespace jet
