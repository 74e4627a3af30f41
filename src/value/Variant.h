#pragma once
// Variant: the dynamically typed value of the system's code, with the kinds the platform had.
// Empty (never assigned), Null (no data, as from a database) and Missing (an optional argument left
// out) are distinct kinds; Object holds a shared reference or Nothing. ErrorValue is a cell error
// such as #DIV/0! (the platform's CVErr), Array a two-dimensional array with lower bounds.
// Conversions with the platform's rules live in Conversions.h.

#include "value/Currency.h"
#include "value/Date.h"

#include <QString>
#include <iosfwd>
#include <memory>
#include <variant>
#include <vector>

namespace value {

// Base of every object a Variant can hold.
class Object {
public:
    virtual ~Object() = default;
};

class VariantArray;

class Variant {
public:
    enum class Kind : unsigned char {
        Empty,
        Null,
        Missing,
        Boolean,
        Byte,
        Integer,  // 16-bit
        Long,     // 32-bit
        Single,
        Double,
        Currency,
        Date,
        String,
        Object,
        ErrorValue,
        Array,
    };

    Variant() = default;
    Variant(bool b) : m_kind(Kind::Boolean), m_data(b) {}
    Variant(int l) : m_kind(Kind::Long), m_data(std::int32_t(l)) {}
    Variant(double d) : m_kind(Kind::Double), m_data(d) {}
    Variant(float f) : m_kind(Kind::Single), m_data(f) {}
    Variant(Currency c) : m_kind(Kind::Currency), m_data(c) {}
    Variant(Date d) : m_kind(Kind::Date), m_data(d) {}
    Variant(const QString& s) : m_kind(Kind::String), m_data(s) {}
    Variant(QString&& s) : m_kind(Kind::String), m_data(std::move(s)) {}
    Variant(const char* utf8) : Variant(QString::fromUtf8(utf8)) {}
    Variant(const char16_t* s) : Variant(QString::fromUtf16(s)) {}
    Variant(std::shared_ptr<Object> object) : m_kind(Kind::Object), m_data(std::move(object)) {}
    Variant(std::shared_ptr<VariantArray> array) : m_kind(Kind::Array), m_data(std::move(array)) {}
    Variant(const Variant&) = default;
    Variant(Variant&&) noexcept = default;
    Variant& operator=(const Variant&) = default;
    Variant& operator=(Variant&&) noexcept = default;
    // Pointer arguments other than texts would silently become Booleans.
    template <typename T> Variant(const T*) = delete;

    static Variant null() { return Variant(Kind::Null); }
    static Variant missing() { return Variant(Kind::Missing); }
    static Variant empty() { return Variant(); }
    static Variant nothing() { return Variant(std::shared_ptr<Object>()); }
    static Variant byte(std::uint8_t b) { return Variant(Kind::Byte, b); }
    static Variant integer(std::int16_t i) { return Variant(Kind::Integer, i); }
    static Variant longValue(std::int32_t l) { return Variant(Kind::Long, l); }
    // A cell error value by its code (2007 #DIV/0!, 2042 #N/A, 2029 #NAME?, 2036 #NUM!,
    // 2023 #REF!, 2015 #VALUE!, 2000 #NULL!).
    static Variant errorValue(int code) { return Variant(Kind::ErrorValue, ErrorCode{code}); }

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isMissing() const { return m_kind == Kind::Missing; }
    bool isObject() const { return m_kind == Kind::Object; }
    bool isNothing() const { return m_kind == Kind::Object && !std::get<ObjectPtr>(m_data); }
    bool isString() const { return m_kind == Kind::String; }
    bool isError() const { return m_kind == Kind::ErrorValue; }
    bool isArray() const { return m_kind == Kind::Array; }
    // Boolean, Byte, Integer, Long, Single, Double, Currency (not Date).
    bool isNumber() const;
    // Neither Empty, Null nor Missing.
    bool hasValue() const { return m_kind > Kind::Missing; }

    // Raw access to the stored value; the kind must match (checked with Error 13).
    bool boolValue() const;
    std::int32_t integralValue() const;  // Byte, Integer or Long
    double floatValue() const;           // Single or Double
    Currency currencyValue() const;
    Date dateValue() const;
    const QString& stringValue() const;
    const std::shared_ptr<Object>& objectValue() const;
    int errorCode() const;
    const std::shared_ptr<VariantArray>& arrayValue() const;

    // The platform's type name: "Empty", "Null", "Boolean", "Byte", "Integer", "Long", "Single",
    // "Double", "Currency", "Date", "String", "Object", "Nothing", "Error", "Variant()".
    QString typeName() const;
    // The platform's VarType number (0 Empty, 1 Null, 2 Integer, 3 Long, ... 17 Byte, 8204 array).
    int varType() const;

    // Same kind and same value (texts compare exactly); for tests and containers, not the
    // platform's comparison (see compareValues in Conversions.h).
    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct ErrorCode {
        int code;
        bool operator==(const ErrorCode&) const = default;
    };
    using ObjectPtr = std::shared_ptr<Object>;
    using ArrayPtr = std::shared_ptr<VariantArray>;
    using Data = std::variant<std::monostate, bool, std::uint8_t, std::int16_t, std::int32_t, float, double,
                              Currency, Date, QString, ObjectPtr, ErrorCode, ArrayPtr>;

    explicit Variant(Kind kind) : m_kind(kind) {}
    template <typename T> Variant(Kind kind, T v) : m_kind(kind), m_data(v) {}

    Kind m_kind = Kind::Empty;
    Data m_data;
};

// A two-dimensional array of Variants with lower bounds per dimension (GetRows, Range.Value).
// A one-dimensional array has one column.
class VariantArray {
public:
    VariantArray(int rows, int columns, int rowLowerBound = 0, int columnLowerBound = 0);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int rowLowerBound() const { return m_rowBase; }
    int columnLowerBound() const { return m_columnBase; }
    // Indices count from the lower bounds; Error 9 outside.
    Variant& at(int row, int column);
    const Variant& at(int row, int column) const;

private:
    int m_rows;
    int m_columns;
    int m_rowBase;
    int m_columnBase;
    std::vector<Variant> m_items;
};

// Readable output in test failures: kind and value.
std::ostream& operator<<(std::ostream& out, const Variant& v);
void PrintTo(const Variant& v, std::ostream* out);
std::ostream& operator<<(std::ostream& out, const Currency& c);
std::ostream& operator<<(std::ostream& out, const Date& d);

}  // namespace value
