#pragma once
// A parsed formula. References are kept in R1C1 form (a relative part is an offset from the cell
// that holds the formula), so one parsed formula serves every cell with the same R1C1 text and
// moving a cell does not change it. Text in A1 notation is produced for the cell it stands in.
// Formulas are immutable; a changed formula is a new object.

#include "xl/CellAddress.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace xl::formula {

// One coordinate of a reference: an absolute row (column) number, or an offset from the host cell.
struct RefPart {
    int value = 0;
    bool absolute = false;

    int resolve(int host) const { return absolute ? value : host + value; }
    friend bool operator==(const RefPart&, const RefPart&) = default;
};

struct Reference {
    enum class Kind : std::uint8_t { Cell, Area, Rows, Columns };
    Kind kind = Kind::Cell;
    std::uint64_t sheetId = 0; // 0: the sheet of the host cell
    // Cell: first only. Area: first and last corner. Rows: first.row..last.row. Columns likewise.
    RefPart row1, column1, row2, column2;

    // The cells referred to from the host cell; false when they leave the sheet.
    bool resolve(int hostRow, int hostColumn, Area& area) const;
    friend bool operator==(const Reference&, const Reference&) = default;
};

enum class NodeType : std::uint8_t {
    Number,
    Text,
    Boolean,
    Error, // code: 2007 #DIV/0!, 2042 #N/A, ...
    Missing, // an argument left out: IF(a,,b)
    Reference,
    RefError, // a reference whose cells were deleted (#REF!)
    Name, // text: the name
    Unary, // op: '+' or '-'
    Percent,
    Binary, // op: + - * / ^ & = <> < <= > >=
    Paren,
    Call, // text: the function name, upper case
};

struct Node {
    NodeType type = NodeType::Number;
    double number = 0;
    QString text;
    int code = 0;
    QString op;
    Reference ref;
    std::vector<std::unique_ptr<Node>> children;

    std::unique_ptr<Node> clone() const;
};

// Thrown by parse for a formula that is not well formed.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sheet names in formulas: the id of the sheet of a name (0 when there is none) and the name of an
// id ("" when the sheet is gone).
struct SheetNames {
    std::function<std::uint64_t(const QString& name)> idOf;
    std::function<QString(std::uint64_t id)> nameOf;
};

class Formula {
public:
    explicit Formula(std::unique_ptr<Node> root);

    // Parses a formula text without its leading "=", written for the cell (hostRow, hostColumn).
    static std::shared_ptr<const Formula> parse(
        const QString& text, Notation notation, int hostRow, int hostColumn, const SheetNames& sheets);

    const Node& root() const { return *m_root; }
    // The text without "=" for the host cell; references whose cells leave the sheet read "#REF!".
    QString text(Notation notation, int hostRow, int hostColumn, const SheetNames& sheets) const;
    // The R1C1 text with sheet ids: equal keys mean equal formulas in every cell.
    const QString& key() const { return m_key; }
    // Whether any reference or name is in the formula (a formula without is a constant expression).
    bool hasReferences() const { return m_hasReferences; }

private:
    std::unique_ptr<Node> m_root;
    QString m_key;
    bool m_hasReferences = false;
};

// The formula with every reference that names no sheet pointed at sheetId.
std::shared_ptr<const Formula> withSheet(const Formula& formula, std::uint64_t sheetId);

}  // namespace xl::formula
