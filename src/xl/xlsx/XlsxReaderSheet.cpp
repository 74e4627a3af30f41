/*
 * Reads one worksheet part into a Worksheet in a single forward pass. readSheet takes each start
 * element from the XmlScanner and hands it to a SheetSession, which keeps the current row and
 * column, the shared formulas met so far and the hyperlinks found. Cell values, formulas and
 * formats go into the sheet as they are met. Hyperlinks are only collected during the pass and are
 * added by addLinks afterwards, once the cells' values are known. Print titles and the print area
 * come from the workbook part's names and are applied last.
 */
#include "value/Error.h"
#include "xl/CellErrors.h"
#include "xl/HPageBreaks.h"
#include "xl/Hyperlinks.h"
#include "xl/PageSetup.h"
#include "xl/StringPool.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/XlsxCodes.h"
#include "xl/xlsx/XlsxReader.h"
#include "xl/xlsx/XmlScanner.h"

#include <QDateTime>
#include <QFileInfo>
#include <array>
#include <charconv>
#include <cmath>

namespace xl {

namespace {

// Margins are stored in points but written in inches, so 0.75 in the file becomes 54.
constexpr double PointsPerInch = 72;

struct CellRef {
    int row = 0;
    int column = 0;
};

// "AB12" (dollars allowed); row or column 0 for a part that is missing. Every cell of a sheet
// names itself so: read here by hand, as parseAddress serves formulas rather than millions of cells.
CellRef parseCellRef(QByteArrayView text)
{
    CellRef ref;
    qsizetype i = 0;
    if (i < text.size() && text[i] == '$')
        ++i;
    // Example: "$AB$12" gives A = 1, then B gives 1 * 26 + 2 = 28, then row 12. Both loops stop
    // once a value passes its maximum, so a long run of letters or digits cannot overflow int, and
    // such a reference yields row and column 0.
    for (; i < text.size() && ref.column <= MaxColumns; ++i) {
        const char c = text[i];
        if (c >= 'A' && c <= 'Z')
            ref.column = ref.column * 26 + (c - 'A' + 1);
        else if (c >= 'a' && c <= 'z')
            ref.column = ref.column * 26 + (c - 'a' + 1);
        else
            break;
    }
    if (i < text.size() && text[i] == '$')
        ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && ref.row <= MaxRows; ++i)
        ref.row = ref.row * 10 + (text[i] - '0');
    if (ref.column > MaxColumns || ref.row > MaxRows)
        return {};
    return ref;
}

// A whole number of an attribute; false when it is none.
bool readInt(QByteArrayView text, int& number)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars takes no leading plus, so one is skipped. An empty text, a text with
    // anything after the number, or a number outside int's range gives false.
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, number);
    return first != last && error == std::errc() && end == last;
}

int intOf(QByteArrayView text)
{
    // A missing or malformed attribute reads as 0.
    int number = 0;
    return readInt(text, number) ? number : 0;
}

bool readDouble(QByteArrayView text, double& number)
{
    // Blanks around the number are dropped before parsing, unlike in readInt.
    const QByteArrayView trimmed = text.trimmed();
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, number);
    return first != last && error == std::errc() && end == last;
}

// "A1:C3" or "A1"; nullopt for a text that is no area.
std::optional<Area> parseAreaRef(QStringView text)
{
    // parseAddress is the formula engine's reader. A list of several areas ("A1:B2,C3") counts as
    // no area.
    const auto areas = parseAddress(text.toString());
    if (!areas || areas->size() != 1)
        return std::nullopt;
    return areas->front();
}

// The left, centre and right sections of a header or footer text ("&L...&C...&R..."); text before
// any section code is the centre's. "&&" (a literal ampersand) and the other codes stay as written.
std::array<QString, 3> splitHeaderText(const QString& text)
{
    std::array<QString, 3> sections;
    // Index 1 is the centre, so text before any &L, &C or &R goes there. Example:
    // "Top&LLeft&RRight" gives "Left", "Top", "Right".
    std::size_t current = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            const QChar code = text[i + 1];
            if (code == u'L' || code == u'C' || code == u'R') {
                current = code == u'L' ? 0 : code == u'C' ? 1 : 2;
                ++i;
                continue;
            }
            // The pair is consumed together, so its second '&' cannot start a code: "&&L" is a
            // literal ampersand followed by the letter L, not a switch to the left section.
            if (code == u'&') {
                sections[current] += QStringLiteral("&&");
                ++i;
                continue;
            }
        }
        // Any other code, such as "&P", and a lone '&' at the end are copied unchanged, one
        // character at a time.
        sections[current] += text[i];
    }
    return sections;
}

// The code of a text that is exactly an error literal ("#N/A"); 0 for any other text.
int errorCode(QStringView text)
{
    int length = 0;
    const int code = errorLiteralAt(text, length);
    // errorLiteralAt reports the length of the literal found at the start. Only a match of the
    // whole text counts, so "#N/A" gives its code and "#N/A+1" gives 0.
    return length == text.size() ? code : 0;
}

bool isOn(QByteArrayView v)
{
    // Only "1" and "true" are on; a missing attribute is off.
    return v == "1" || v == "true";
}

double attributeNumber(const xlsx::XmlScanner& xml, const char* name, double otherwise)
{
    double v = 0;
    // The fallback is returned both for a missing attribute and for an unreadable number.
    return readDouble(xml.attribute(name), v) ? v : otherwise;
}

// Print titles as the file names them: "'Sheet'!$1:$3,'Sheet'!$A:$C". False when they do not read.
bool applyPrintTitles(PageSetup& setup, const QString& titles)
{
    // The text is split at commas outside apostrophes, because a quoted sheet name may hold a
    // comma.
    QStringList references;
    QString current;
    bool quoted = false;
    for (const QChar c : titles) {
        if (c == u'\'')
            quoted = !quoted;
        if (c == u',' && !quoted) {
            references.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    references.append(current);
    try {
        for (const QString& reference : references) {
            // Each reference loses its sheet part: "'Sheet'!$1:$3" gives "$1:$3". A first
            // character (after an optional dollar) that is a digit marks rows; anything else marks
            // columns. An empty text yields one empty reference, which is skipped, so no titles
            // counts as success.
            const QString part = reference.mid(reference.lastIndexOf(u'!') + 1).trimmed();
            if (part.isEmpty())
                continue;
            const QChar first = part[part.startsWith(u'$') && part.size() > 1 ? 1 : 0];
            if (first.isDigit())
                setup.setPrintTitleRows(part);
            else
                setup.setPrintTitleColumns(part);
        }
    } catch (const value::Error&) {
        // One reference the page setup rejects makes the whole text unreadable; titles set before
        // it stay set.
        return false;
    }
    return true;
}

// A hyperlink as the sheet part states it. It is kept until the whole part is read, so that the
// cell's value can decide whether the display text is used.
struct PendingLink {
    Area cell;
    QString relationship;
    QString location;
    QString tooltip;
    QString display;
};

// What one <c> element holds.
struct CellContent {
    QByteArray type;
    QByteArray value; // UTF-8, entities replaced; the text of an inline string in `text`
    QString text;
    bool hasValue = false;
    bool inlineText = false;
    QString formula;
    bool hasFormula = false;
    bool sharedFormula = false;
    // sharedIndex is the si attribute that ties copies to their first cell. sharedMaster is true
    // when the f element carries ref, which marks that first cell.
    QByteArray sharedIndex;
    bool sharedMaster = false;
};

} // namespace

// One sheet part being read, element by element, as the sheet writer writes it (XlsxWriterSheet.cpp):
// cells, rows, columns, links, page settings.
struct XlsxReader::SheetSession {
    // Member order matters: sheet, setup and plainFormat are initialized from the members above
    // them. readSheet fills only the first four members, by aggregate initialization.
    XlsxReader& reader;
    Workbook& workbook;
    const std::shared_ptr<Worksheet>& target;
    xlsx::XmlScanner& xml;
    Worksheet& sheet = *target;
    PageSetup& setup = sheet.PageSetup();
    const QString fileName = QFileInfo(reader.m_package.path()).fileName();
    // The workbook index of the file's format 0, given to cells that have no s attribute.
    const int plainFormat = reader.formatIndex(workbook, 0);
    QHash<QByteArray, QString> sharedFormulas {}; // shared index: the R1C1 formula of its first cell
    std::vector<PendingLink> links {};
    // Set by the last rowBreaks or colBreaks element met, so brk elements of column breaks are
    // ignored.
    bool inRowBreaks = false;
    // Read from pageSetUpPr, which must come before pageSetup in the part. It decides whether
    // pageSetup's fit attributes or its scale apply.
    bool fitToPage = false;
    // Position of the last cell read. A row element sets row and resets column to 0, so a cell
    // without r takes the next column.
    int row = 0;
    int column = 0;
    // Reused for every cell, so readCellContent clears each field first.
    CellContent content {};

    void readCell();
    void readCellContent();
    void storeFormula();
    value::Variant constantOf(int style) const;
    void readRow();
    void readColumn();
    void readHyperlink();
    // The page settings' elements; False for another element.
    bool readPageElement(QByteArrayView name);
    void addLinks(const QString& part);

    value::Error formulaError(const QString& formula) const
    {
        // The message names the formula, the sheet, the cell in A1 form and the file name.
        return value::Error(value::err::ApplicationDefined,
            QStringLiteral("Die Formel %1 in %2!%3 der Datei \"%4\" kann nicht gelesen werden.")
                .arg(formula, sheet.Name(), ColumnLetters(column) + QString::number(row), fileName));
    }
    QString text(const char* name) { return xml.decoded(xml.attribute(name)); }
    double margin(const char* name, double current) const
    {
        // The current margin is converted to inches for the fallback and then back to points, so a
        // missing attribute keeps the current margin.
        return attributeNumber(xml, name, current / PointsPerInch) * PointsPerInch;
    }
};

void XlsxReader::SheetSession::readCellContent()
{
    content.type = xml.attribute("t").toByteArray();
    content.value.clear();
    content.text.clear();
    content.hasValue = content.inlineText = content.hasFormula = content.sharedFormula = false;
    content.sharedMaster = false;
    content.formula.clear();
    // Loops until the <c> element's own end. Each child reader consumes its child up to that
    // child's end, so the next EndElement belongs to <c>. The end of the document or a scanner
    // error inside a cell goes to m_package.fail().
    while (true) {
        const auto token = xml.next();
        if (token == xlsx::XmlScanner::Token::EndElement)
            break;
        if (token == xlsx::XmlScanner::Token::End || token == xlsx::XmlScanner::Token::Error)
            reader.m_package.fail();
        if (token != xlsx::XmlScanner::Token::StartElement)
            continue;
        if (xml.name() == "v") {
            content.value = xml.readElementBytes();
            content.hasValue = true;
        } else if (xml.name() == "is") {
            content.text = readText(xml);
            content.hasValue = content.inlineText = true;
        } else if (xml.name() == "f") {
            // The copies of a shared formula carry an empty <f t="shared" si="..."/>; only the
            // first cell has ref and the formula text.
            content.sharedFormula = xml.attribute("t") == "shared";
            content.sharedIndex = xml.attribute("si").toByteArray();
            content.sharedMaster = xml.hasAttribute("ref");
            content.formula = xml.readElementText();
            content.hasFormula = true;
        } else {
            // Other children are skipped whole, so their end elements cannot end the loop.
            xml.skipCurrentElement();
        }
    }
}

void XlsxReader::SheetSession::readCell()
{
    // A reference without a row (letters only) keeps the current row; a missing r takes the next
    // column.
    if (const auto ref = xml.attribute("r"); !ref.isEmpty()) {
        const CellRef at = parseCellRef(ref);
        column = at.column;
        if (at.row > 0)
            row = at.row;
    } else {
        ++column;
    }
    int style = 0;
    // styled records whether s was present, because a cell without it is handled differently
    // below.
    const bool styled = readInt(xml.attribute("s"), style);
    readCellContent();
    // A cell with no valid position, including an r that parseCellRef rejects, makes the part
    // broken.
    if (row < 1 || column < 1 || column > MaxColumns)
        reader.m_package.fail();

    const bool sharedCopy = content.sharedFormula && !content.sharedMaster;
    // A formula is kept when it has text or is a shared copy. An empty non-shared f falls back to
    // the cell's value, and a cell with neither keeps no content.
    if (content.hasFormula && (sharedCopy || !content.formula.isEmpty())) {
        storeFormula();
    } else if (content.hasValue) {
        const value::Variant v = constantOf(style);
        // A quote prefix marks only text values as entered with an apostrophe.
        sheet.setCellConstant(row, column, v, v.isString() && reader.m_styles.quotePrefix(style));
    }
    // A cell without a format index has the file's default format, not its row's or column's.
    if (styled)
        sheet.setCellFormatIndex(row, column, reader.formatIndex(workbook, style));
    else if (sheet.store().find(row, column) && sheet.cellFormatIndex(row, column) != plainFormat)
        sheet.setCellFormatIndex(row, column, plainFormat);
}

void XlsxReader::SheetSession::storeFormula()
{
    const bool shared = content.sharedFormula;
    // Copies reuse the first cell's formula in R1C1 form, so relative references shift with the
    // cell. Example: a first cell B1 "=A1" is kept as "=RC[-1]" and becomes "=A2" in B2.
    if (shared && !content.sharedMaster) {
        const auto master = sharedFormulas.constFind(content.sharedIndex);
        // A copy whose si has no first cell read before it makes the part broken.
        if (master == sharedFormulas.constEnd())
            reader.m_package.fail();
        try {
            sheet.setCellFormula(row, column, *master, Notation::R1C1);
        } catch (const value::Error&) {
            throw formulaError(*master);
        }
        return;
    }
    // A formula that is only an error literal, such as "#REF!", is stored as that error value
    // instead of as a formula.
    if (const int error = errorCode(content.formula.trimmed()); error != 0) {
        sheet.setCellConstant(row, column, value::Variant::errorValue(error));
        return;
    }
    // The file stores formulas without the leading equals sign that setCellFormula expects.
    const QString formula = QStringLiteral("=") + content.formula;
    try {
        sheet.setCellFormula(row, column, formula);
    } catch (const value::Error&) {
        throw formulaError(formula);
    }
    // The first cell's formula is read back in R1C1 form and kept under its si for the copies that
    // follow.
    if (shared)
        sharedFormulas.insert(content.sharedIndex, sheet.cellFormula(row, column, Notation::R1C1));
}

value::Variant XlsxReader::SheetSession::constantOf(int style) const
{
    const QByteArray& type = content.type;
    // For type s, the value is a position in the shared texts, and m_strings maps it to an index
    // in the workbook's texts. A position outside them makes the part broken.
    if (type == "s") {
        int index = 0;
        if (!readInt(content.value.trimmed(), index) || index < 0 || index >= int(reader.m_strings.size()))
            reader.m_package.fail();
        // The text without a copy: the workbook keeps it, and the cell finds it there.
        const QStringView text = workbook.strings().view(reader.m_strings[std::size_t(index)]);
        return QString::fromRawData(text.constData(), text.size());
    }
    if (type == "inlineStr" || type == "str") {
        // An inline string's text comes from <is>, and a str value from <v>; only str texts go
        // through decodeEscapes.
        const QString text = content.inlineText ? content.text : QString::fromUtf8(content.value);
        return type == "str" ? decodeEscapes(text) : text;
    }
    if (type == "b")
        return isOn(content.value.trimmed());
    if (type == "e") {
        const QString text = QString::fromUtf8(content.value);
        const int error = errorCode(text);
        // An error text that is no known literal is kept as text.
        return error != 0 ? value::Variant::errorValue(error) : value::Variant(text);
    }
    // For type d, the value is an ISO 8601 date and time text.
    if (type == "d")
        return value::Date::fromQDateTime(QDateTime::fromString(QString::fromUtf8(content.value), Qt::ISODate));
    // Any other type, including none, is a number, and a missing or unreadable <v> makes the part
    // broken. Example: 45000 in a cell whose format shows dates becomes a Date, while the same
    // number in a General cell stays Double.
    double number = 0;
    if (!readDouble(content.value, number))
        reader.m_package.fail();
    if (reader.m_styles.showsDates(style) && value::Date::isValidSerial(number))
        return value::Date(number);
    return number;
}

void XlsxReader::SheetSession::readRow()
{
    int number = 0;
    // A missing r means the row after the previous one.
    row = readInt(xml.attribute("r"), number) ? number : row + 1;
    column = 0;
    if (row < 1 || row > MaxRows)
        reader.m_package.fail();
    const double height = attributeNumber(xml, "ht", -1);
    // A height is set when it is marked custom or when it differs from the sheet's standard height
    // by more than 0.01, so rows at the standard height get none.
    if (height >= 0 && (isOn(xml.attribute("customHeight")) || std::abs(height - sheet.StandardHeight()) > 0.01))
        sheet.setRowHeight(row, row, height);
    if (isOn(xml.attribute("hidden")))
        sheet.setRowsHidden(row, row, true);
    if (const int level = intOf(xml.attribute("outlineLevel")); level > 0)
        sheet.setRowOutlineLevel(row, row, std::min(level + 1, 8));
    // A row's s counts only with customFormat; a missing s gives the file's format 0.
    if (isOn(xml.attribute("customFormat")))
        sheet.setRowFormatIndex(row, reader.formatIndex(workbook, intOf(xml.attribute("s"))));
}

void XlsxReader::SheetSession::readColumn()
{
    // min and max are clamped to the sheet's columns. A col element with max below min, or without
    // max, is skipped.
    const int first = std::max(1, intOf(xml.attribute("min")));
    const int last = std::min(MaxColumns, intOf(xml.attribute("max")));
    if (last < first)
        return;
    const double fileWidth = attributeNumber(xml, "width", -1);
    if (fileWidth >= 0) {
        // The file's width is converted to characters, and only a width at least 0.005 away from
        // the standard width is set.
        const double width = xlsx::charactersOfFileWidth(fileWidth);
        if (std::abs(width - sheet.StandardWidth()) >= 0.005)
            sheet.setColumnWidth(first, last, width);
    }
    if (isOn(xml.attribute("hidden")))
        sheet.setColumnsHidden(first, last, true);
    if (const int level = intOf(xml.attribute("outlineLevel")); level > 0)
        sheet.setColumnOutlineLevel(first, last, std::min(level + 1, 8));
    // The check is on the workbook's index, so a column whose style maps to workbook format 0 gets
    // no column format.
    if (const int format = reader.formatIndex(workbook, intOf(xml.attribute("style"))); format != 0)
        sheet.setColumnFormatIndex(first, last, format);
}

void XlsxReader::SheetSession::readHyperlink()
{
    // The id attribute lives in the relationships namespace, whose prefix the part chooses, for
    // example "r:id".
    const QByteArray idName = xml.prefixOf(XlsxPackage::RelationshipsNamespace.toUtf8()) + QByteArrayLiteral(":id");
    // A ref that is not a single area drops the link.
    if (const auto area = parseAreaRef(text("ref")))
        links.push_back(
            {*area, xml.decoded(xml.attribute(idName)), text("location"), text("tooltip"), text("display")});
}

bool XlsxReader::SheetSession::readPageElement(QByteArrayView name)
{
    if (name == "pageMargins") {
        setup.setLeftMargin(margin("left", setup.LeftMargin()));
        setup.setRightMargin(margin("right", setup.RightMargin()));
        setup.setTopMargin(margin("top", setup.TopMargin()));
        setup.setBottomMargin(margin("bottom", setup.BottomMargin()));
        setup.setHeaderMargin(margin("header", setup.HeaderMargin()));
        setup.setFooterMargin(margin("footer", setup.FooterMargin()));
    } else if (name == "pageSetUpPr") {
        fitToPage = xml.attribute("fitToPage") == "1" || xml.attribute("fitToPage") == "true";
    } else if (name == "pageSetup") {
        if (xml.attribute("orientation") == "landscape")
            setup.setOrientation(xlLandscape);
        if (const int paper = intOf(xml.attribute("paperSize")); paper >= 1 && paper <= 118)
            setup.setPaperSize(paper);
        if (fitToPage) {
            // A missing fitToWidth or fitToHeight means 1 page; a value of 0 or less sets that
            // direction to false.
            const auto pages
                = [&](const char* name) { return xml.hasAttribute(name) ? intOf(xml.attribute(name)) : 1; };
            setup.setZoom(false);
            const int wide = pages("fitToWidth");
            const int tall = pages("fitToHeight");
            setup.setFitToPagesWide(wide > 0 ? value::Variant(wide) : value::Variant(false));
            setup.setFitToPagesTall(tall > 0 ? value::Variant(tall) : value::Variant(false));
        } else if (const int scale = intOf(xml.attribute("scale")); scale >= 10 && scale <= 400) {
            setup.setZoom(scale);
        }
    } else if (name == "oddHeader" || name == "oddFooter") {
        const bool header = name == "oddHeader";
        // The element's text is split into its three sections before they are set.
        const auto sections = splitHeaderText(xml.readElementText());
        // A section longer than a file may hold (written by another program) is left out: the
        // workbook stays one that can be saved.
        const auto keep = [](const auto& set) {
            try {
                set();
            } catch (const value::Error&) {
            }
        };
        if (header) {
            keep([&] { setup.setLeftHeader(sections[0]); });
            keep([&] { setup.setCenterHeader(sections[1]); });
            keep([&] { setup.setRightHeader(sections[2]); });
        } else {
            keep([&] { setup.setLeftFooter(sections[0]); });
            keep([&] { setup.setCenterFooter(sections[1]); });
            keep([&] { setup.setRightFooter(sections[2]); });
        }
    } else if (name == "rowBreaks" || name == "colBreaks") {
        inRowBreaks = name == "rowBreaks";
    } else if (name == "brk" && inRowBreaks) {
        // id is the last row above the break, so the break is added before row id + 1. A break at
        // or below the last row is dropped.
        const int above = intOf(xml.attribute("id"));
        if (above >= 1 && above < MaxRows)
            sheet.HPageBreaks().Add(Range(target, Area::cell(above + 1, 1)));
    } else {
        // readSheet ignores this result. Unknown elements are not skipped here, so their children
        // still arrive as elements of their own.
        return false;
    }
    return true;
}

void XlsxReader::SheetSession::addLinks(const QString& part)
{
    if (links.empty())
        return;
    // Relationships are read once for the whole part. A link without an id gets an empty address
    // and keeps only its location.
    const auto relationships = reader.m_package.relationships(part);
    for (const PendingLink& link : links) {
        const QString address = link.relationship.isEmpty() ? QString() : relationships.value(link.relationship).target;
        // The display text of the file repeats the cell's own content; it only fills an empty cell.
        const bool empty = sheet.cellValue(link.cell.top, link.cell.left).isEmpty();
        // Only the top left cell of a link's area gets the hyperlink.
        sheet.Hyperlinks().Add(Range(target, Area::cell(link.cell.top, link.cell.left)), address, link.location,
            link.tooltip, empty ? link.display : QString());
    }
}

void XlsxReader::readSheet(Workbook& workbook, const std::shared_ptr<Worksheet>& target, const SheetEntry& entry)
{
    // The part is read while it is decompressed. A part that the workbook names but the package
    // cannot open makes the file broken.
    const auto device = m_package.open(entry.part);
    if (!device)
        m_package.fail();
    xlsx::XmlScanner xml(device.get());
    SheetSession session {*this, workbook, target, xml};
    for (auto token = xml.next(); token != xlsx::XmlScanner::Token::End; token = xml.next()) {
        if (token == xlsx::XmlScanner::Token::Error)
            m_package.fail();
        if (token != xlsx::XmlScanner::Token::StartElement)
            continue;
        const auto name = xml.name();
        // Every start element of the part comes through this loop, except the children of <c>,
        // which readCell consumes.
        if (name == "c") {
            session.readCell();
        } else if (name == "row") {
            session.readRow();
        } else if (name == "col") {
            session.readColumn();
        } else if (name == "mergeCell") {
            // Merge areas of a single cell are ignored.
            if (const auto area = parseAreaRef(session.text("ref")); area && !area->isSingleCell())
                target->merge(*area);
        } else if (name == "hyperlink") {
            session.readHyperlink();
        } else {
            session.readPageElement(name);
        }
    }
    if (xml.hasError())
        m_package.fail();

    // Links are added only now, after every cell's value is in place.
    session.addLinks(entry.part);
    PageSetup& setup = target->PageSetup();
    // The print titles come from the workbook part's names; titles that cannot be read make the
    // file broken.
    if (!applyPrintTitles(setup, entry.printTitles))
        m_package.fail();
    // A print area of several areas is not kept: the used range prints.
    if (!entry.printArea.isEmpty()) {
        try {
            // Only the part after the last '!' is used: "'A'!$E:$N" gives "$E:$N".
            setup.setPrintArea(entry.printArea.mid(entry.printArea.lastIndexOf(u'!') + 1));
        } catch (const value::Error&) {
            // A print area of several areas raises 1004 (see above).
        }
    }
}

} // namespace xl
