#include "value/Error.h"
#include "xl/CellErrors.h"
#include "xl/HPageBreaks.h"
#include "xl/Hyperlinks.h"
#include "xl/PageSetup.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/XlsxCodes.h"
#include "xl/xlsx/XlsxReader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <array>
#include <cmath>

namespace xl {

namespace {

constexpr double PointsPerInch = 72;

struct CellRef {
    int row = 0;
    int column = 0;
};

// "AB12" (dollars allowed); row or column 0 for a part that is missing. Every cell of a sheet
// names itself so: read here by hand, as parseAddress serves formulas rather than millions of cells.
CellRef parseCellRef(QStringView text)
{
    CellRef ref;
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'$')
        ++i;
    for (; i < text.size() && text[i].isLetter(); ++i)
        ref.column = ref.column * 26 + (text[i].toUpper().unicode() - u'A' + 1);
    if (i < text.size() && text[i] == u'$')
        ++i;
    for (; i < text.size() && text[i].isDigit(); ++i)
        ref.row = ref.row * 10 + (text[i].unicode() - u'0');
    if (ref.column > MaxColumns || ref.row > MaxRows)
        return {};
    return ref;
}

// "A1:C3" or "A1"; nullopt for a text that is no area.
std::optional<Area> parseAreaRef(QStringView text)
{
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
    std::size_t current = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            const QChar code = text[i + 1];
            if (code == u'L' || code == u'C' || code == u'R') {
                current = code == u'L' ? 0 : code == u'C' ? 1 : 2;
                ++i;
                continue;
            }
            if (code == u'&') {
                sections[current] += QStringLiteral("&&");
                ++i;
                continue;
            }
        }
        sections[current] += text[i];
    }
    return sections;
}

// The code of a text that is exactly an error literal ("#N/A"); 0 for any other text.
int errorCode(QStringView text)
{
    int length = 0;
    const int code = errorLiteralAt(text, length);
    return length == text.size() ? code : 0;
}

bool isOn(QStringView v)
{
    return v == QLatin1String("1") || v == QLatin1String("true");
}

double attributeNumber(const QXmlStreamAttributes& attributes, const char* name, double otherwise)
{
    bool ok = false;
    const double v = attributes.value(QLatin1String(name)).toDouble(&ok);
    return ok ? v : otherwise;
}

// Print titles as the file names them: "'Sheet'!$1:$3,'Sheet'!$A:$C". False when they do not read.
bool applyPrintTitles(PageSetup& setup, const QString& titles)
{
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
        return false;
    }
    return true;
}

struct PendingLink {
    Area cell;
    QString relationship;
    QString location;
    QString tooltip;
    QString display;
};

// What one <c> element holds.
struct CellContent {
    QString type;
    QString value;
    bool hasValue = false;
    QString formula;
    bool hasFormula = false;
    QString formulaType;
    QString sharedIndex;
    bool sharedMaster = false;
};

} // namespace

void XlsxReader::readSheet(Workbook& workbook, const std::shared_ptr<Worksheet>& target, const SheetEntry& entry)
{
    Worksheet& sheet = *target;
    const auto device = m_package.open(entry.part);
    if (!device)
        m_package.fail();
    const QString fileName = QFileInfo(m_package.path()).fileName();
    const auto formulaError = [&](int row, int column, const QString& formula) {
        return value::Error(value::err::ApplicationDefined,
            QStringLiteral("Die Formel %1 in %2!%3 der Datei \"%4\" kann nicht gelesen werden.")
                .arg(formula, sheet.Name(), ColumnLetters(column) + QString::number(row), fileName));
    };

    QHash<QString, QString> sharedFormulas; // shared index: the R1C1 formula of its first cell
    std::vector<PendingLink> links;
    PageSetup& setup = sheet.PageSetup();
    bool inRowBreaks = false;
    int row = 0;
    int column = 0;

    const auto readCell = [&](QXmlStreamReader& xml) {
        const auto attributes = xml.attributes();
        if (const auto ref = attributes.value(QLatin1String("r")); !ref.isEmpty()) {
            const CellRef at = parseCellRef(ref);
            column = at.column;
            if (at.row > 0)
                row = at.row;
        } else {
            ++column;
        }
        bool styled = false;
        const int style = attributes.value(QLatin1String("s")).toInt(&styled);
        CellContent content;
        content.type = attributes.value(QLatin1String("t")).toString();
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("v")) {
                content.value = xml.readElementText();
                content.hasValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                content.value = readText(xml);
                content.hasValue = true;
            } else if (xml.name() == QLatin1String("f")) {
                const auto formula = xml.attributes();
                content.formulaType = formula.value(QLatin1String("t")).toString();
                content.sharedIndex = formula.value(QLatin1String("si")).toString();
                content.sharedMaster = formula.hasAttribute(QLatin1String("ref"));
                content.formula = xml.readElementText();
                content.hasFormula = true;
            } else {
                xml.skipCurrentElement();
            }
        }
        if (row < 1 || column < 1 || column > MaxColumns)
            m_package.fail();

        const bool shared = content.hasFormula && content.formulaType == QLatin1String("shared");
        if (shared && !content.sharedMaster) {
            const auto master = sharedFormulas.constFind(content.sharedIndex);
            if (master == sharedFormulas.constEnd())
                m_package.fail();
            try {
                sheet.setCellFormula(row, column, *master, Notation::R1C1);
            } catch (const value::Error&) {
                throw formulaError(row, column, *master);
            }
        } else if (content.hasFormula && !content.formula.isEmpty()) {
            if (const int error = errorCode(content.formula.trimmed()); error != 0) {
                sheet.setCellConstant(row, column, value::Variant::errorValue(error));
            } else {
                const QString formula = QStringLiteral("=") + content.formula;
                try {
                    sheet.setCellFormula(row, column, formula);
                } catch (const value::Error&) {
                    throw formulaError(row, column, formula);
                }
                if (shared)
                    sharedFormulas.insert(content.sharedIndex, sheet.cellFormula(row, column, Notation::R1C1));
            }
        } else if (content.hasValue) {
            value::Variant v;
            if (content.type == QLatin1String("s")) {
                bool ok = false;
                const int index = content.value.toInt(&ok);
                if (!ok || index < 0 || index >= int(m_strings.size()))
                    m_package.fail();
                v = m_strings[std::size_t(index)];
            } else if (content.type == QLatin1String("inlineStr") || content.type == QLatin1String("str")) {
                v = content.type == QLatin1String("str") ? decodeEscapes(content.value) : content.value;
            } else if (content.type == QLatin1String("b")) {
                v = isOn(content.value);
            } else if (content.type == QLatin1String("e")) {
                const int error = errorCode(content.value);
                v = error != 0 ? value::Variant::errorValue(error) : value::Variant(content.value);
            } else if (content.type == QLatin1String("d")) {
                v = value::Date::fromQDateTime(QDateTime::fromString(content.value, Qt::ISODate));
            } else {
                bool ok = false;
                const double number = content.value.toDouble(&ok);
                if (!ok)
                    m_package.fail();
                if (m_styles.showsDates(style) && value::Date::isValidSerial(number))
                    v = value::Date(number);
                else
                    v = number;
            }
            sheet.setCellConstant(row, column, v, v.isString() && m_styles.quotePrefix(style));
        }
        // A cell without a format index has the file's default format, not its row's or column's.
        if (styled)
            sheet.setCellFormatIndex(row, column, formatIndex(workbook, style));
        else if (sheet.store().find(row, column) && sheet.cellFormatIndex(row, column) != formatIndex(workbook, 0))
            sheet.setCellFormatIndex(row, column, formatIndex(workbook, 0));
    };

    const auto readRow = [&](const QXmlStreamAttributes& attributes) {
        bool numbered = false;
        const int number = attributes.value(QLatin1String("r")).toInt(&numbered);
        row = numbered ? number : row + 1;
        column = 0;
        if (row < 1 || row > MaxRows)
            m_package.fail();
        const double height = attributeNumber(attributes, "ht", -1);
        if (height >= 0
            && (isOn(attributes.value(QLatin1String("customHeight")))
                || std::abs(height - sheet.StandardHeight()) > 0.01))
            sheet.setRowHeight(row, row, height);
        if (isOn(attributes.value(QLatin1String("hidden"))))
            sheet.setRowsHidden(row, row, true);
        if (const int level = attributes.value(QLatin1String("outlineLevel")).toInt(); level > 0)
            sheet.setRowOutlineLevel(row, row, std::min(level + 1, 8));
        if (isOn(attributes.value(QLatin1String("customFormat"))))
            sheet.setRowFormatIndex(row, formatIndex(workbook, attributes.value(QLatin1String("s")).toInt()));
    };

    const auto readColumn = [&](const QXmlStreamAttributes& attributes) {
        const int first = std::max(1, attributes.value(QLatin1String("min")).toInt());
        const int last = std::min(MaxColumns, attributes.value(QLatin1String("max")).toInt());
        if (last < first)
            return;
        const double fileWidth = attributeNumber(attributes, "width", -1);
        if (fileWidth >= 0) {
            const double width = xlsx::charactersOfFileWidth(fileWidth);
            if (std::abs(width - sheet.StandardWidth()) >= 0.005)
                sheet.setColumnWidth(first, last, width);
        }
        if (isOn(attributes.value(QLatin1String("hidden"))))
            sheet.setColumnsHidden(first, last, true);
        if (const int level = attributes.value(QLatin1String("outlineLevel")).toInt(); level > 0)
            sheet.setColumnOutlineLevel(first, last, std::min(level + 1, 8));
        if (const int format = formatIndex(workbook, attributes.value(QLatin1String("style")).toInt()); format != 0) {
            for (int c = first; c <= last; ++c)
                sheet.setColumnFormatIndex(c, format);
        }
    };

    QXmlStreamReader xml(device.get());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        const auto attributes = xml.attributes();
        if (name == QLatin1String("c")) {
            readCell(xml);
        } else if (name == QLatin1String("row")) {
            readRow(attributes);
        } else if (name == QLatin1String("col")) {
            readColumn(attributes);
        } else if (name == QLatin1String("mergeCell")) {
            if (const auto area = parseAreaRef(attributes.value(QLatin1String("ref"))); area && !area->isSingleCell())
                sheet.merge(*area);
        } else if (name == QLatin1String("hyperlink")) {
            if (const auto area = parseAreaRef(attributes.value(QLatin1String("ref"))))
                links.push_back(
                    {*area, attributes.value(XlsxPackage::RelationshipsNamespace, QLatin1String("id")).toString(),
                        attributes.value(QLatin1String("location")).toString(),
                        attributes.value(QLatin1String("tooltip")).toString(),
                        attributes.value(QLatin1String("display")).toString()});
        } else if (name == QLatin1String("pageMargins")) {
            setup.setLeftMargin(
                attributeNumber(attributes, "left", setup.LeftMargin() / PointsPerInch) * PointsPerInch);
            setup.setRightMargin(
                attributeNumber(attributes, "right", setup.RightMargin() / PointsPerInch) * PointsPerInch);
            setup.setTopMargin(attributeNumber(attributes, "top", setup.TopMargin() / PointsPerInch) * PointsPerInch);
            setup.setBottomMargin(
                attributeNumber(attributes, "bottom", setup.BottomMargin() / PointsPerInch) * PointsPerInch);
            setup.setHeaderMargin(
                attributeNumber(attributes, "header", setup.HeaderMargin() / PointsPerInch) * PointsPerInch);
            setup.setFooterMargin(
                attributeNumber(attributes, "footer", setup.FooterMargin() / PointsPerInch) * PointsPerInch);
        } else if (name == QLatin1String("pageSetup")) {
            if (attributes.value(QLatin1String("orientation")) == QLatin1String("landscape"))
                setup.setOrientation(xlLandscape);
        } else if (name == QLatin1String("oddHeader")) {
            const auto sections = splitHeaderText(xml.readElementText());
            setup.setLeftHeader(sections[0]);
            setup.setCenterHeader(sections[1]);
            setup.setRightHeader(sections[2]);
        } else if (name == QLatin1String("oddFooter")) {
            const auto sections = splitHeaderText(xml.readElementText());
            setup.setLeftFooter(sections[0]);
            setup.setCenterFooter(sections[1]);
            setup.setRightFooter(sections[2]);
        } else if (name == QLatin1String("rowBreaks") || name == QLatin1String("colBreaks")) {
            inRowBreaks = name == QLatin1String("rowBreaks");
        } else if (name == QLatin1String("brk") && inRowBreaks) {
            const int above = attributes.value(QLatin1String("id")).toInt();
            if (above >= 1 && above < MaxRows)
                sheet.HPageBreaks().Add(Range(target, Area::cell(above + 1, 1)));
        }
    }
    if (xml.hasError())
        m_package.fail();

    if (!links.empty()) {
        const auto relationships = m_package.relationships(entry.part);
        for (const PendingLink& link : links) {
            const QString address
                = link.relationship.isEmpty() ? QString() : relationships.value(link.relationship).target;
            // The display text of the file repeats the cell's own content; it only fills an empty cell.
            const bool empty = sheet.cellValue(link.cell.top, link.cell.left).isEmpty();
            sheet.Hyperlinks().Add(Range(target, Area::cell(link.cell.top, link.cell.left)), address, link.location,
                link.tooltip, empty ? link.display : QString());
        }
    }
    if (!applyPrintTitles(setup, entry.printTitles))
        m_package.fail();
}

} // namespace xl
