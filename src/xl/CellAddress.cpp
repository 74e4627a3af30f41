#include "xl/CellAddress.h"

#include <QRegularExpression>
#include <algorithm>

namespace xl {

namespace {

// One reference of an address: a row, a column or both, each absolute or relative.
struct Part {
    bool hasRow = false;
    bool hasColumn = false;
    int row = 0;
    int column = 0;
};

bool inSheet(const Part& p)
{
    return (!p.hasRow || (p.row >= 1 && p.row <= MaxRows))
        && (!p.hasColumn || (p.column >= 1 && p.column <= MaxColumns));
}

std::optional<Part> parseA1Part(const QString& text)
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
    Part p;
    if (!m.captured(2).isEmpty()) {
        p.hasColumn = true;
        p.column = ColumnNumber(m.captured(2));
        if (p.column == 0)
            return std::nullopt;
    }
    if (!m.captured(4).isEmpty()) {
        p.hasRow = true;
        bool ok = false;
        p.row = m.captured(4).toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return p;
}

// "5", "[-1]", "[+2]" or "" after R or C: the absolute number or the offset from base.
bool parseR1C1Number(const QString& digits, int base, int& out)
{
    if (digits.isEmpty()) {
        out = base;
        return true;
    }
    bool ok = false;
    if (digits.startsWith('[')) {
        const int offset = digits.mid(1, digits.size() - 2).toInt(&ok);
        out = base + offset;
    } else {
        out = digits.toInt(&ok);
    }
    return ok;
}

std::optional<Part> parseR1C1Part(const QString& text, int baseRow, int baseColumn)
{
    static const QRegularExpression re(
        QStringLiteral("^(?:([Rr])(\\[[+-]?[0-9]+\\]|[0-9]+)?)?(?:([Cc])(\\[[+-]?[0-9]+\\]|[0-9]+)?)?$"));
    const auto m = re.match(text);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    Part p;
    if (!m.captured(1).isEmpty()) {
        p.hasRow = true;
        if (!parseR1C1Number(m.captured(2), baseRow, p.row))
            return std::nullopt;
    }
    if (!m.captured(3).isEmpty()) {
        p.hasColumn = true;
        if (!parseR1C1Number(m.captured(4), baseColumn, p.column))
            return std::nullopt;
    }
    return p;
}

std::optional<Area> parseArea(const QString& text, Notation notation, int baseRow, int baseColumn)
{
    const QStringList corners = text.split(':');
    if (corners.size() > 2)
        return std::nullopt;
    std::vector<Part> parts;
    for (const QString& corner : corners) {
        const auto p = notation == Notation::A1 ? parseA1Part(corner.trimmed())
                                                : parseR1C1Part(corner.trimmed(), baseRow, baseColumn);
        if (!p || !inSheet(*p))
            return std::nullopt;
        parts.push_back(*p);
    }
    const Part& a = parts.front();
    const Part& b = parts.back();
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
