/*
 * Implements Variant's checked accessors, the platform's type names and VarType numbers,
 * kind-and-value equality, the bounded two-dimensional VariantArray, and stream printers for test
 * output. Each accessor compares m_kind before calling std::get, so a wrong kind raises Error 13,
 * or the object-required error for objectValue, instead of a library exception. Array equality
 * walks both arrays by offset from their own lower bounds; every other kind compares the stored
 * alternative directly.
 */
#include "value/Variant.h"

#include "value/Error.h"

#include <ostream>

namespace value {

namespace {
// Marked noreturn so integralValue and floatValue may end their switch without a return.
[[noreturn]] void mismatch() { throw Error(err::TypeMismatch); }
}  // namespace

bool Variant::isNumber() const
{
    switch (m_kind) {
    case Kind::Boolean:
    case Kind::Byte:
    case Kind::Integer:
    case Kind::Long:
    case Kind::Single:
    case Kind::Double:
    case Kind::Currency:
        return true;
    default:
        return false;
    }
}

bool Variant::boolValue() const
{
    if (m_kind != Kind::Boolean)
        mismatch();
    return std::get<bool>(m_data);
}

std::int32_t Variant::integralValue() const
{
    switch (m_kind) {
    // The unsigned byte widens to int32, so 255 stays 255.
    case Kind::Byte: return std::get<std::uint8_t>(m_data);
    case Kind::Integer: return std::get<std::int16_t>(m_data);
    case Kind::Long: return std::get<std::int32_t>(m_data);
    default: mismatch();
    }
}

double Variant::floatValue() const
{
    switch (m_kind) {
    case Kind::Single: return std::get<float>(m_data);
    case Kind::Double: return std::get<double>(m_data);
    default: mismatch();
    }
}

Currency Variant::currencyValue() const
{
    if (m_kind != Kind::Currency)
        mismatch();
    return std::get<Currency>(m_data);
}

Date Variant::dateValue() const
{
    if (m_kind != Kind::Date)
        mismatch();
    return std::get<Date>(m_data);
}

const QString& Variant::stringValue() const
{
    if (m_kind != Kind::String)
        mismatch();
    return std::get<QString>(m_data);
}

const std::shared_ptr<Object>& Variant::objectValue() const
{
    // Nothing passes this check and comes back as a null pointer.
    if (m_kind != Kind::Object)
        throw Error(err::ObjectRequired);
    return std::get<ObjectPtr>(m_data);
}

int Variant::errorCode() const
{
    if (m_kind != Kind::ErrorValue)
        mismatch();
    return std::get<ErrorCode>(m_data).code;
}

const std::shared_ptr<VariantArray>& Variant::arrayValue() const
{
    if (m_kind != Kind::Array)
        mismatch();
    return std::get<ArrayPtr>(m_data);
}

QString Variant::typeName() const
{
    switch (m_kind) {
    case Kind::Empty: return QStringLiteral("Empty");
    case Kind::Null: return QStringLiteral("Null");
    // Missing shares the name "Error" and VarType 10 with ErrorValue.
    case Kind::Missing: return QStringLiteral("Error");
    case Kind::Boolean: return QStringLiteral("Boolean");
    case Kind::Byte: return QStringLiteral("Byte");
    case Kind::Integer: return QStringLiteral("Integer");
    case Kind::Long: return QStringLiteral("Long");
    case Kind::Single: return QStringLiteral("Single");
    case Kind::Double: return QStringLiteral("Double");
    case Kind::Currency: return QStringLiteral("Currency");
    case Kind::Date: return QStringLiteral("Date");
    case Kind::String: return QStringLiteral("String");
    case Kind::Object: return isNothing() ? QStringLiteral("Nothing") : QStringLiteral("Object");
    case Kind::ErrorValue: return QStringLiteral("Error");
    case Kind::Array: return QStringLiteral("Variant()");
    }
    return {};
}

int Variant::varType() const
{
    switch (m_kind) {
    case Kind::Empty: return 0;
    case Kind::Null: return 1;
    case Kind::Integer: return 2;
    case Kind::Long: return 3;
    case Kind::Single: return 4;
    case Kind::Double: return 5;
    case Kind::Currency: return 6;
    case Kind::Date: return 7;
    case Kind::String: return 8;
    case Kind::Object: return 9;
    case Kind::Missing:
    case Kind::ErrorValue: return 10;
    case Kind::Boolean: return 11;
    case Kind::Byte: return 17;
    // 8204 is the array flag 8192 plus 12, the Variant element type.
    case Kind::Array: return 8204;
    }
    return 0;
}

bool operator==(const Variant& a, const Variant& b)
{
    // Different kinds never compare equal, so Long 1 and Double 1.0 differ.
    if (a.m_kind != b.m_kind)
        return false;
    if (a.m_kind == Variant::Kind::Array) {
        const auto& x = std::get<Variant::ArrayPtr>(a.m_data);
        const auto& y = std::get<Variant::ArrayPtr>(b.m_data);
        // The same array, or two null pointers, is equal without walking items.
        if (x == y)
            return true;
        if (!x || !y || x->rows() != y->rows() || x->columns() != y->columns())
            return false;
        // Items are matched by offset from each array's own lower bounds, so a 2x1 array based at
        // 1 equals one based at 0 with the same items.
        for (int r = 0; r < x->rows(); ++r)
            for (int c = 0; c < x->columns(); ++c)
                if (!(x->at(r + x->rowLowerBound(), c + x->columnLowerBound())
                      == y->at(r + y->rowLowerBound(), c + y->columnLowerBound())))
                    return false;
        return true;
    }
    // For Object this is shared_ptr equality: two references to the same object are equal, two
    // distinct objects are not.
    return a.m_data == b.m_data;
}

// Negative counts clamp to zero; the item vector is declared after m_rows and m_columns, so it is
// sized from the clamped values, with every item Empty.
VariantArray::VariantArray(int rows, int columns, int rowLowerBound, int columnLowerBound)
    : m_rows(rows < 0 ? 0 : rows),
      m_columns(columns < 0 ? 0 : columns),
      m_rowBase(rowLowerBound),
      m_columnBase(columnLowerBound),
      m_items(std::size_t(m_rows) * std::size_t(m_columns))
{
}

Variant& VariantArray::at(int row, int column)
{
    // Storage is row-major: in a 3x2 array based at 1, at(2, 2) gives r 1, c 1 and item 1 * 2 + 1
    // = 3.
    const int r = row - m_rowBase;
    const int c = column - m_columnBase;
    if (r < 0 || r >= m_rows || c < 0 || c >= m_columns)
        throw Error(err::SubscriptOutOfRange);
    return m_items[std::size_t(r) * std::size_t(m_columns) + std::size_t(c)];
}

const Variant& VariantArray::at(int row, int column) const
{
    // Reuses the bounds check of the non-const overload and hands the item back as const.
    return const_cast<VariantArray*>(this)->at(row, column);
}

std::ostream& operator<<(std::ostream& out, const Currency& c)
{
    return out << "Currency(" << c.toInvariantString().toStdString() << ")";
}

std::ostream& operator<<(std::ostream& out, const Date& d)
{
    // A serial that isValidSerial rejects prints as the raw number instead of a date-time.
    if (Date::isValidSerial(d.serial()))
        return out << "Date(" << d.toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()
                   << ")";
    return out << "Date(serial " << d.serial() << ")";
}

std::ostream& operator<<(std::ostream& out, const Variant& v)
{
    // Type name first; Empty, Null, Missing and Object add nothing after it through the default
    // case.
    out << v.typeName().toStdString();
    switch (v.kind()) {
    case Variant::Kind::Boolean: return out << "(" << (v.boolValue() ? "True" : "False") << ")";
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    case Variant::Kind::Long: return out << "(" << v.integralValue() << ")";
    case Variant::Kind::Single:
    case Variant::Kind::Double: return out << "(" << v.floatValue() << ")";
    case Variant::Kind::Currency: return out << "(" << v.currencyValue().toInvariantString().toStdString() << ")";
    case Variant::Kind::Date: return out << "(" << v.dateValue() << ")";
    case Variant::Kind::String: return out << "(\"" << v.stringValue().toStdString() << "\")";
    case Variant::Kind::ErrorValue: return out << "(" << v.errorCode() << ")";
    case Variant::Kind::Array:
        // Arrays show only their dimensions, not their items.
        return out << "(" << v.arrayValue()->rows() << "x" << v.arrayValue()->columns() << ")";
    default: return out;
    }
}

// GoogleTest looks up PrintTo for a type's readable form in failure messages.
void PrintTo(const Variant& v, std::ostream* out) { *out << v; }

}  // namespace value
