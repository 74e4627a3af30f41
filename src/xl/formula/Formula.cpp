/*
 * Turns parsed formula trees back into text and builds the data a Formula derives from its tree.
 * Writer walks a Node tree recursively and prints each node; references print in R1C1 from their
 * stored parts alone, or in A1 after being resolved against a host cell. The sheet prefix comes
 * from SheetNames, or is the numeric sheet id when no SheetNames is given. The Formula constructor
 * uses that id form in R1C1 as its key, and withSheet clones a tree, fills in the sheet of
 * references that name none, and wraps the copy in a new Formula.
 */
#include "xl/formula/Formula.h"

#include "xl/CellErrors.h"

#include <QRegularExpression>

namespace xl::formula {

namespace {

// 15 significant digits with an upper-case exponent: 1e20 prints as "1E+20".
QString numberLiteral(double x)
{
    QString s = QString::number(x, 'g', 15);
    return s.replace('e', 'E');
}

// A name that matches the plain pattern and is rejected by looksLikeReference is written bare; any
// other is quoted with its inner quotes doubled, so "It's" becomes "'It''s'!".
QString sheetPrefix(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_.]*$"));
    if (plain.match(name).hasMatch() && !looksLikeReference(name))
        return name + '!';
    QString quoted = name;
    quoted.replace('\'', QStringLiteral("''"));
    return '\'' + quoted + QStringLiteral("'!");
}

struct Writer {
    Notation notation;
    int hostRow;
    int hostColumn;
    const SheetNames* sheets; // null: the key form with sheet ids

    // When nameOf gives an empty name, the whole reference turns into "#REF!". In A1 a reference
    // that does not resolve inside the sheet prints its prefix and "#REF!"; a Cell prints its
    // resolved cell, and the other kinds print each stored part resolved on its own.
    QString reference(const Reference& ref) const
    {
        QString prefix;
        if (ref.sheetId != 0) {
            if (!sheets)
                prefix = QStringLiteral("[%1]!").arg(ref.sheetId);
            else {
                const QString name = sheets->nameOf ? sheets->nameOf(ref.sheetId) : QString();
                if (name.isEmpty())
                    return errorLiteral(cellError::Ref);
                prefix = sheetPrefix(name);
            }
        }
        if (notation == Notation::R1C1)
            return prefix + r1c1(ref);
        Area area;
        if (!ref.resolve(hostRow, hostColumn, area))
            return prefix + errorLiteral(cellError::Ref);
        auto row
            = [](int r, bool absolute) { return (absolute ? QStringLiteral("$") : QString()) + QString::number(r); };
        auto column
            = [](int c, bool absolute) { return (absolute ? QStringLiteral("$") : QString()) + ColumnLetters(c); };
        switch (ref.kind) {
        case Reference::Kind::Cell:
            return prefix + column(area.left, ref.column1.absolute) + row(area.top, ref.row1.absolute);
        case Reference::Kind::Area:
            return prefix + column(ref.column1.resolve(hostColumn), ref.column1.absolute)
                + row(ref.row1.resolve(hostRow), ref.row1.absolute) + ':'
                + column(ref.column2.resolve(hostColumn), ref.column2.absolute)
                + row(ref.row2.resolve(hostRow), ref.row2.absolute);
        case Reference::Kind::Rows:
            return prefix + row(ref.row1.resolve(hostRow), ref.row1.absolute) + ':'
                + row(ref.row2.resolve(hostRow), ref.row2.absolute);
        case Reference::Kind::Columns:
            return prefix + column(ref.column1.resolve(hostColumn), ref.column1.absolute) + ':'
                + column(ref.column2.resolve(hostColumn), ref.column2.absolute);
        }
        return {};
    }

    // Absolute row 5 gives "R5", offset -1 gives "R[-1]", and offset 0 gives just "R".
    static QString part(QChar letter, const RefPart& p)
    {
        if (p.absolute)
            return letter + QString::number(p.value);
        return p.value == 0 ? QString(letter) : QStringLiteral("%1[%2]").arg(letter).arg(p.value);
    }

    // A Rows or Columns reference whose two ends are equal prints once: rows both at offset 0 give
    // "R", not "R:R".
    static QString r1c1(const Reference& ref)
    {
        switch (ref.kind) {
        case Reference::Kind::Cell: return part('R', ref.row1) + part('C', ref.column1);
        case Reference::Kind::Area:
            return part('R', ref.row1) + part('C', ref.column1) + ':' + part('R', ref.row2) + part('C', ref.column2);
        case Reference::Kind::Rows:
            return ref.row1 == ref.row2 ? part('R', ref.row1) : part('R', ref.row1) + ':' + part('R', ref.row2);
        case Reference::Kind::Columns:
            return ref.column1 == ref.column2 ? part('C', ref.column1)
                                              : part('C', ref.column1) + ':' + part('C', ref.column2);
        }
        return {};
    }

    // No spaces or parentheses are added, so grouping survives only through Paren nodes. Text
    // doubles its inner quotes, and Missing prints empty, so IF(a,,b) comes back unchanged.
    QString write(const Node& node) const
    {
        switch (node.type) {
        case NodeType::Number: return numberLiteral(node.number);
        case NodeType::Text: {
            QString t = node.text;
            return '"' + t.replace('"', QStringLiteral("\"\"")) + '"';
        }
        case NodeType::Boolean: return node.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case NodeType::Error: return errorLiteral(node.code);
        case NodeType::Missing: return {};
        case NodeType::Reference: return reference(node.ref);
        case NodeType::RefError: return errorLiteral(cellError::Ref);
        case NodeType::Name: return node.text;
        case NodeType::Unary: return node.op + write(*node.children[0]);
        case NodeType::Percent: return write(*node.children[0]) + '%';
        case NodeType::Binary: return write(*node.children[0]) + node.op + write(*node.children[1]);
        case NodeType::Paren: return '(' + write(*node.children[0]) + ')';
        case NodeType::Call: {
            QStringList args;
            for (const auto& child : node.children)
                args << write(*child);
            return node.text + '(' + args.join(',') + ')';
        }
        }
        return {};
    }
};

// Names and RefError nodes count too, so a formula holding one is not a constant expression.
bool containsReferences(const Node& node)
{
    if (node.type == NodeType::Reference || node.type == NodeType::Name || node.type == NodeType::RefError)
        return true;
    for (const auto& child : node.children)
        if (containsReferences(*child))
            return true;
    return false;
}

}  // namespace

// When false is returned, area still holds the resolved area from before normalizing.
bool Reference::resolve(int hostRow, int hostColumn, Area& area) const
{
    switch (kind) {
    case Kind::Cell: area = Area::cell(row1.resolve(hostRow), column1.resolve(hostColumn)); break;
    case Kind::Area:
        area = Area {
            row1.resolve(hostRow), column1.resolve(hostColumn), row2.resolve(hostRow), column2.resolve(hostColumn)};
        break;
    case Kind::Rows: area = Area::rows(row1.resolve(hostRow), row2.resolve(hostRow)); break;
    case Kind::Columns: area = Area::columns(column1.resolve(hostColumn), column2.resolve(hostColumn)); break;
    }
    const Area n = area.normalized();
    if (!n.isValid())
        return false;
    area = n;
    return true;
}

std::unique_ptr<Node> Node::clone() const
{
    auto copy = std::make_unique<Node>();
    copy->type = type;
    copy->number = number;
    copy->text = text;
    copy->code = code;
    copy->op = op;
    copy->ref = ref;
    for (const auto& child : children)
        copy->children.push_back(child->clone());
    return copy;
}

Formula::Formula(std::unique_ptr<Node> root)
    : m_root(std::move(root))
{
    // R1C1 output ignores the host cell, and the null sheets make prefixes print as "[id]!", so
    // the formula has the same key in every cell.
    m_key = Writer {Notation::R1C1, 1, 1, nullptr}.write(*m_root);
    m_hasReferences = containsReferences(*m_root);
}

namespace {

// Only references with sheet id 0 change; names and RefError nodes stay as they are.
void pointAt(Node& node, std::uint64_t sheetId)
{
    if (node.type == NodeType::Reference && node.ref.sheetId == 0)
        node.ref.sheetId = sheetId;
    for (auto& child : node.children)
        pointAt(*child, sheetId);
}

}  // namespace

std::shared_ptr<const Formula> withSheet(const Formula& formula, std::uint64_t sheetId)
{
    // The tree is cloned because a Formula is immutable; the new Formula computes its key with the
    // sheet id in it.
    auto root = formula.root().clone();
    pointAt(*root, sheetId);
    return std::make_shared<const Formula>(std::move(root));
}

QString Formula::text(Notation notation, int hostRow, int hostColumn, const SheetNames& sheets) const
{
    return Writer {notation, hostRow, hostColumn, &sheets}.write(*m_root);
}

}  // namespace xl::formula
