/*
 * Holds a sheet's print settings and checks each one as it is set, raising 1004 for any value it
 * refuses. Zoom and fit-to-pages values cross between Variant and int, with 0 standing for False.
 * Print titles and the print area move through the reference adjuster when rows or columns shift.
 * Header and footer texts are measured as a file would store them before they are accepted.
 */
#include "xl/PageSetup.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/CellAddress.h"
#include "xl/formula/Adjust.h"

namespace xl {

namespace {

[[noreturn]] void refuse()
{
    throw value::Error(value::err::ApplicationDefined);
}

formula::Shift shiftOf(bool rows, int at, int count)
{
    formula::Shift shift;
    shift.rows = rows;
    shift.at = at;
    shift.count = count;
    shift.first = 1;
    // A row shift covers every column, and a column shift covers every row.
    shift.last = rows ? MaxColumns : MaxRows;
    return shift;
}

// Moves a pair of rows (columns) as a range reference moves; 0, 0 when it is deleted.
void shiftPair(int pair[2], bool rows, int at, int count)
{
    // A first entry of 0 means no titles, so there is nothing to move.
    if (pair[0] == 0)
        return;
    const Area area = rows ? Area::rows(pair[0], pair[1]) : Area::columns(pair[0], pair[1]);
    const auto moved = formula::shiftedArea(shiftOf(rows, at, count), area);
    if (!moved) {
        pair[0] = pair[1] = 0;
        return;
    }
    pair[0] = rows ? moved->top : moved->left;
    pair[1] = rows ? moved->bottom : moved->right;
}

// False gives 0; a whole number from `low` to `high` gives itself; anything else Error 1004.
int numberOrFalse(const value::Variant& v, int low, int high)
{
    // False maps to 0. Any other non-number is refused, and numbers outside low to high too.
    if (v.kind() == value::Variant::Kind::Boolean && !v.boolValue())
        return 0;
    if (!v.isNumber())
        refuse();
    const double x = value::CDbl(v);
    if (x < low || x > high)
        refuse();
    return int(value::CLng(v));
}

value::Variant numberOrFalse(int n)
{
    // 0 reads back as False, any other value as a 32-bit integer.
    return n == 0 ? value::Variant(false) : value::Variant(std::int32_t(n));
}

}  // namespace

void PageSetup::setPaperSize(int paperSize)
{
    if (paperSize < 1 || paperSize > 118)
        refuse();
    m_paperSize = paperSize;
}

value::Variant PageSetup::Zoom() const
{
    return numberOrFalse(m_zoom);
}

void PageSetup::setZoom(const value::Variant& zoom)
{
    // False stores 0, which Zoom reads back as False.
    m_zoom = numberOrFalse(zoom, 10, 400);
}

value::Variant PageSetup::FitToPagesWide() const
{
    return numberOrFalse(m_fitWide);
}

void PageSetup::setFitToPagesWide(const value::Variant& pages)
{
    // False stores 0, which means no limit in that direction.
    m_fitWide = numberOrFalse(pages, 1, 32767);
}

value::Variant PageSetup::FitToPagesTall() const
{
    return numberOrFalse(m_fitTall);
}

void PageSetup::setFitToPagesTall(const value::Variant& pages)
{
    m_fitTall = numberOrFalse(pages, 1, 32767);
}

QString PageSetup::PrintTitleRows() const
{
    if (m_titleRows[0] == 0)
        return {};
    // E.g. rows 1 and 4 give "$1:$4".
    return QStringLiteral("$%1:$%2").arg(m_titleRows[0]).arg(m_titleRows[1]);
}

void PageSetup::setPrintTitleRows(const QString& rows)
{
    // Blank text, spaces included, clears the titles; text parseRowSpan cannot read raises 1004.
    if (rows.trimmed().isEmpty()) {
        m_titleRows[0] = m_titleRows[1] = 0;
        return;
    }
    const auto span = parseRowSpan(rows);
    if (!span)
        refuse();
    m_titleRows[0] = span->first;
    m_titleRows[1] = span->second;
}

QString PageSetup::PrintTitleColumns() const
{
    if (m_titleColumns[0] == 0)
        return {};
    // Column numbers become letters, e.g. 1 and 3 give "$A:$C".
    return QStringLiteral("$%1:$%2").arg(ColumnLetters(m_titleColumns[0]), ColumnLetters(m_titleColumns[1]));
}

void PageSetup::setPrintTitleColumns(const QString& columns)
{
    if (columns.trimmed().isEmpty()) {
        m_titleColumns[0] = m_titleColumns[1] = 0;
        return;
    }
    const auto span = parseColumnSpan(columns);
    if (!span)
        refuse();
    m_titleColumns[0] = span->first;
    m_titleColumns[1] = span->second;
}

QString PageSetup::PrintArea() const
{
    return m_printArea ? formatArea(*m_printArea) : QString();
}

void PageSetup::setPrintArea(const QString& area)
{
    if (area.trimmed().isEmpty()) {
        m_printArea.reset();
        return;
    }
    const auto areas = parseAddress(area);
    // A list of several areas is refused, as is text that does not parse.
    if (!areas || areas->size() != 1)
        refuse();
    m_printArea = areas->front();
}

void PageSetup::setOrientation(int orientation)
{
    if (orientation != xlPortrait && orientation != xlLandscape)
        refuse();
    m_orientation = orientation;
}

void PageSetup::shiftRows(int at, int count)
{
    shiftPair(m_titleRows, true, at, count);
    // An area whose cells are all deleted comes back empty, which clears the print area.
    if (m_printArea)
        m_printArea = formula::shiftedArea(shiftOf(true, at, count), *m_printArea);
}

void PageSetup::shiftColumns(int at, int count)
{
    shiftPair(m_titleColumns, false, at, count);
    if (m_printArea)
        m_printArea = formula::shiftedArea(shiftOf(false, at, count), *m_printArea);
}

int PageSetup::headerFooterLength(const QString& left, const QString& center, const QString& right)
{
    int length = 0;
    // Each non-empty section costs 2 for its code plus its length in code points, so a surrogate
    // pair counts once. E.g. left "&P" and right "Seite" give (2 + 2) + (2 + 5) = 11.
    for (const QString* section : {&left, &center, &right})
        if (!section->isEmpty())
            length += 2 + int(section->toUcs4().size());
    return length;
}

void PageSetup::setText(int index, const QString& text)
{
    static const char* const Properties[6]
        = {"LeftHeader", "CenterHeader", "RightHeader", "LeftFooter", "CenterFooter", "RightFooter"};
    // Indexes 0 to 2 are the header, 3 to 5 the footer; the three sections of that one are
    // measured with the new text in place.
    const int first = index < 3 ? 0 : 3;
    QString sections[3] = {m_texts[first], m_texts[first + 1], m_texts[first + 2]};
    sections[index - first] = text;
    const int length = headerFooterLength(sections[0], sections[1], sections[2]);
    // The check comes before the assignment, so a refused text leaves all six texts as they were.
    // The message names the property, header or footer, the length and the limit.
    if (length > MaxHeaderFooterLength)
        throw value::Error(value::err::ApplicationDefined,
            QStringLiteral("Die Eigenschaft %1 kann nicht festgelegt werden: die %2 hätte %3 Zeichen, eine Datei "
                           "fasst höchstens %4.")
                .arg(QLatin1String(Properties[index]), index < 3 ? QStringLiteral("Kopfzeile") : QStringLiteral("Fusszeile"))
                .arg(length)
                .arg(MaxHeaderFooterLength));
    m_texts[index] = text;
}

}  // namespace xl
