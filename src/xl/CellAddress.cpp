#include "xl/CellAddress.h"

#include <QRegularExpression>
#include <algorithm>

namespace xl {

namespace {

// Whether the parts that are there lie in the sheet.
bool inSheet(const AddressPart& p)
{
    return (!p.hasRow || (p.row >= 1 && p.row <= MaxRows))
        && (!p.hasColumn || (p.column >= 1 && p.column <= MaxColumns));
}

// "5", "[-1]", "[+2]" or "" after R or C.
bool readR1C1Number(const QString& digits, int& value, bool& absolute)
{
    bool ok = true;
    absolute = !digits.isEmpty() && !digits.startsWith('[');
    if (digits.isEmpty())
        value = 0;
    else if (absolute)
        value = digits.toInt(&ok);
    else
        value = digits.mid(1, digits.size() - 2).toInt(&ok);
    return ok && (!absolute || value >= 1);
}

std::optional<Area> parseArea(const QString& text, Notation notation, int baseRow, int baseColumn)
{
    const QStringList corners = text.split(':');
    if (corners.size() > 2)
        return std::nullopt;
    std::vector<AddressPart> parts;
    for (const QString& corner : corners) {
        auto p = notation == Notation::A1 ? parseA1Part(corner.trimmed()) : parseR1C1Part(corner.trimmed());
        if (!p)
            return std::nullopt;
        if (!p->rowAbsolute && notation == Notation::R1C1)
            p->row += baseRow;
        if (!p->columnAbsolute && notation == Notation::R1C1)
            p->column += baseColumn;
        if (!inSheet(*p))
            return std::nullopt;
        parts.push_back(*p);
    }
    const AddressPart& a = parts.front();
    const AddressPart& b = parts.back();
    if (a.hasRow != b.hasRow || a.hasColumn != b.hasColumn)
        return std::nullopt;
    Area area;
    if (a.hasRow && a.hasColumn) {
        area = {a.row, a.column, b.row, b.column};
    } else if (a.hasRow) {
        // A1 needs "4:4" for a whole row; R1C1 writes it "R4".
        if (notation == Notation::A1 && parts.size() == 1)
            return std::nullopt;
        area = Area::rows(a.row, b.row);
    } else {
        if (notation == Notation::A1 && parts.size() == 1)
            return std::nullopt;
        area = Area::columns(a.column, b.column);
    }
    return area.normalized();
}

QString a1Row(int row, bool absolute)
{
    return (absolute ? QStringLiteral("$") : QString()) + QString::number(row);
}
QString a1Column(int column, bool absolute)
{
    return (absolute ? QStringLiteral("$") : QString()) + ColumnLetters(column);
}

QString r1c1Part(QChar letter, int value, bool absolute, int base)
{
    if (absolute)
        return letter + QString::number(value);
    const int offset = value - base;
    return offset == 0 ? QString(letter) : QStringLiteral("%1[%2]").arg(letter).arg(offset);
}

}  // namespace

Area Area::normalized() const
{
    return {std::min(top, bottom), std::min(left, right), std::max(top, bottom), std::max(left, right)};
}

bool Area::isValid() const
{
    return top >= 1 && left >= 1 && bottom <= MaxRows && right <= MaxColumns && top <= bottom && left <= right;
}

std::optional<AddressPart> parseA1Part(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\$?)([A-Za-z]{1,3})?(\\$?)([0-9]+)?$"));
    const auto m = re.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(4).isEmpty()))
        return std::nullopt;
    // "$" only stands before a column or a row number.
    if (!m.captured(1).isEmpty() && m.captured(2).isEmpty() && !m.captured(3).isEmpty())
        return std::nullopt;
    if (!m.captured(3).isEmpty() && m.captured(4).isEmpty())
        return std::nullopt;
    AddressPart p;
    if (!m.captured(2).isEmpty()) {
        p.hasColumn = true;
        p.column = ColumnNumber(m.captured(2));
        p.columnAbsolute = !m.captured(1).isEmpty();
        if (p.column == 0)
            return std::nullopt;
    }
    if (!m.captured(4).isEmpty()) {
        bool ok = false;
        p.hasRow = true;
        p.row = m.captured(4).toInt(&ok);
        p.rowAbsolute = m.captured(2).isEmpty() ? !m.captured(1).isEmpty() : !m.captured(3).isEmpty();
        if (!ok || p.row < 1 || p.row > MaxRows)
            return std::nullopt;
    }
    return p;
}

std::optional<AddressPart> parseR1C1Part(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^(?:([Rr])(\\[[+-]?[0-9]+\\]|[0-9]+)?)?(?:([Cc])(\\[[+-]?[0-9]+\\]|[0-9]+)?)?$"));
    const auto m = re.match(text);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    AddressPart p;
    if (!m.captured(1).isEmpty()) {
        p.hasRow = true;
        if (!readR1C1Number(m.captured(2), p.row, p.rowAbsolute) || (p.rowAbsolute && p.row > MaxRows))
            return std::nullopt;
    }
    if (!m.captured(3).isEmpty()) {
        p.hasColumn = true;
        if (!readR1C1Number(m.captured(4), p.column, p.columnAbsolute) || (p.columnAbsolute && p.column > MaxColumns))
            return std::nullopt;
    }
    return p;
}

std::optional<std::pair<int, int>> parseRowSpan(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*\\$?([0-9]+)\\s*(?::\\s*\\$?([0-9]+)\\s*)?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int first = m.captured(1).toInt();
    const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
    if (first < 1 || last < 1 || first > MaxRows || last > MaxRows)
        return std::nullopt;
    return std::make_pair(std::min(first, last), std::max(first, last));
}

std::optional<std::pair<int, int>> parseColumnSpan(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*\\$?([A-Za-z]{1,3})\\s*(?::\\s*\\$?([A-Za-z]{1,3})\\s*)?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int first = ColumnNumber(m.captured(1));
    const int last = m.captured(2).isEmpty() ? first : ColumnNumber(m.captured(2));
    if (first == 0 || last == 0)
        return std::nullopt;
    return std::make_pair(std::min(first, last), std::max(first, last));
}

bool looksLikeReference(const QString& text)
{
    const auto a1 = parseA1Part(text);
    return (a1 && a1->hasRow && a1->hasColumn) || parseR1C1Part(text);
}

bool hasNameForm(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^[\\p{L}_\\\\][\\p{L}\\p{N}_.\\\\?]*$"));
    return re.match(text).hasMatch();
}

QString ColumnLetters(int column)
{
    QString letters;
    while (column > 0) {
        letters.prepend(QChar('A' + (column - 1) % 26));
        column = (column - 1) / 26;
    }
    return letters;
}

int ColumnNumber(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            return 0;
        n = n * 26 + (u - 'A' + 1);
    }
    return n <= MaxColumns ? n : 0;
}

std::optional<std::vector<Area>> parseAddress(const QString& text, Notation notation, int baseRow, int baseColumn)
{
    std::vector<Area> areas;
    for (const QString& piece : text.split(',')) {
        const auto area = parseArea(piece.trimmed(), notation, baseRow, baseColumn);
        if (!area)
            return std::nullopt;
        areas.push_back(*area);
    }
    return areas;
}

QString formatArea(
    const Area& area, Notation notation, bool rowAbsolute, bool columnAbsolute, int baseRow, int baseColumn)
{
    if (notation == Notation::A1) {
        if (area.isEntireRows())
            return a1Row(area.top, rowAbsolute) + ':' + a1Row(area.bottom, rowAbsolute);
        if (area.isEntireColumns())
            return a1Column(area.left, columnAbsolute) + ':' + a1Column(area.right, columnAbsolute);
        const QString first = a1Column(area.left, columnAbsolute) + a1Row(area.top, rowAbsolute);
        if (area.isSingleCell())
            return first;
        return first + ':' + a1Column(area.right, columnAbsolute) + a1Row(area.bottom, rowAbsolute);
    }
    if (area.isEntireRows()) {
        const QString first = r1c1Part('R', area.top, rowAbsolute, baseRow);
        return area.top == area.bottom ? first : first + ':' + r1c1Part('R', area.bottom, rowAbsolute, baseRow);
    }
    if (area.isEntireColumns()) {
        const QString first = r1c1Part('C', area.left, columnAbsolute, baseColumn);
        return area.left == area.right ? first : first + ':' + r1c1Part('C', area.right, columnAbsolute, baseColumn);
    }
    const QString first
        = r1c1Part('R', area.top, rowAbsolute, baseRow) + r1c1Part('C', area.left, columnAbsolute, baseColumn);
    if (area.isSingleCell())
        return first;
    return first + ':' + r1c1Part('R', area.bottom, rowAbsolute, baseRow)
        + r1c1Part('C', area.right, columnAbsolute, baseColumn);
}

}  // namespace xl
