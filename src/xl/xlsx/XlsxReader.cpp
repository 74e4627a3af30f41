/*
 * Reads an .xlsx package in two stages. The constructor opens the package and reads the workbook
 * part (worksheet list, active tab, defined names, per-sheet print titles and areas) and the
 * styles part once. Each readSheets call then loads the shared strings into the target workbook's
 * string pool and creates one worksheet per worksheet entry, filled by readSheet. File style
 * indexes become workbook format indexes lazily through a cache reset per call, and cell texts
 * pass through decodeEscapes.
 */
#include "xl/xlsx/XlsxReader.h"

#include "value/Error.h"
#include "xl/CustomDocumentProperties.h"
#include "xl/DocumentProperty.h"
#include "xl/Names.h"
#include "xl/StringPool.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QDateTime>
#include "xl/xlsx/XmlScanner.h"

#include <QXmlStreamReader>

namespace xl {

namespace {

// Gives the first relationship of the type in the hash's iteration order, or the fallback path
// when there is none.
QString targetOfType(
    const QHash<QString, XlsxPackage::Relationship>& relationships, const QString& type, const QString& otherwise)
{
    for (const auto& relationship : relationships) {
        if (relationship.type == type)
            return relationship.target;
    }
    return otherwise;
}

// A custom property's value and its type (1 number, 2 Boolean, 3 date, 4 text, 5 float) from its
// variant element (vt:lpwstr, vt:i4, vt:r8, vt:bool, vt:filetime, ...).
std::pair<int, value::Variant> propertyValue(QStringView kind, const QString& text)
{
    // True only for "true" or "1".
    if (kind == QLatin1String("bool"))
        return {2, value::Variant(text == QLatin1String("true") || text == QLatin1String("1"))};
    if (kind == QLatin1String("filetime") || kind == QLatin1String("date")) {
        // Parsed as ISO 8601 and converted to UTC before it becomes a Date.
        QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
        return {3, value::Variant(value::Date::fromQDateTime(moment.toUTC()))};
    }
    // Integer kinds (i1 to i8, ui1 to ui8, int, uint) become int; toInt gives 0 for text that is
    // no number or is out of int range.
    if (kind.startsWith(u'i') || kind.startsWith(QLatin1String("ui")) || kind == QLatin1String("int")
        || kind == QLatin1String("uint"))
        return {1, value::Variant(text.toInt())};
    // r4, r8, decimal and cy become doubles; every other kind, such as lpwstr, keeps its text.
    if (kind.startsWith(u'r') || kind == QLatin1String("decimal") || kind == QLatin1String("cy"))
        return {5, value::Variant(text.toDouble())};
    return {4, value::Variant(text)};
}

} // namespace

XlsxReader::XlsxReader(const QString& path)
    : m_package(path)
    , m_workbookPart(m_package.workbookPart())
    , m_workbookRelationships(m_package.relationships(m_workbookPart))
{
    // readWorkbookPart uses m_workbookRelationships, set in the initializer list, to tell
    // worksheets from other sheets.
    readWorkbookPart();
    // The workbook part's folder with its slash ("xl/"), for the default styles path when there is
    // no styles relationship.
    const QString folder = m_workbookPart.left(m_workbookPart.lastIndexOf(u'/') + 1);
    const auto styles
        = m_package.open(targetOfType(m_workbookRelationships, QStringLiteral("styles"), folder + "styles.xml"));
    if (!m_styles.read(styles.get()))
        m_package.fail();
}

XlsxReader::~XlsxReader() = default;

void XlsxReader::readWorkbookPart()
{
    const auto device = m_package.open(m_workbookPart);
    if (!device)
        m_package.fail();
    // Sheet positions in the file count chart sheets too; only worksheets are read.
    std::vector<int> worksheetOf;
    int activeTab = 0;
    xlsx::XmlScanner xml(device.get());
    QByteArray idName;
    for (auto token = xml.next(); token != xlsx::XmlScanner::Token::End; token = xml.next()) {
        if (token == xlsx::XmlScanner::Token::Error)
            m_package.fail();
        if (token != xlsx::XmlScanner::Token::StartElement)
            continue;
        if (xml.name() == "sheet") {
            // The prefix bound to the relationships namespace is looked up once, at the first
            // sheet, so the id is found whatever prefix the file uses.
            if (idName.isEmpty())
                idName = xml.prefixOf(XlsxPackage::RelationshipsNamespace.toUtf8()) + QByteArrayLiteral(":id");
            // An id without a relationship gives a default Relationship with an empty type, so
            // that sheet counts as no worksheet.
            const auto relationship = m_workbookRelationships.value(xml.decoded(xml.attribute(idName)));
            if (relationship.type == QLatin1String("worksheet")) {
                worksheetOf.push_back(int(m_sheets.size()));
                m_sheets.push_back({xml.decoded(xml.attribute("name")), relationship.target, {}, {}});
            } else {
                // -1 keeps the positions aligned with localSheetId and activeTab, which count
                // every sheet.
                worksheetOf.push_back(-1);
            }
        } else if (xml.name() == "workbookView") {
            activeTab = xml.attribute("activeTab").trimmed().toInt();
        } else if (xml.name() == "definedName") {
            const QString name = xml.decoded(xml.attribute("name"));
            bool local = false;
            const int sheet = xml.attribute("localSheetId").trimmed().toInt(&local);
            // Reading the text consumes the element up to its end tag.
            const QString text = xml.readElementText();
            const bool titles = name.compare(QLatin1String("_xlnm.Print_Titles"), Qt::CaseInsensitive) == 0;
            const bool area = name.compare(QLatin1String("_xlnm.Print_Area"), Qt::CaseInsensitive) == 0;
            // Only sheet-local print titles and areas are kept, on their worksheet; those on a
            // chart sheet or an out-of-range sheet are dropped, as are other local names and
            // workbook-level "_xlnm." names.
            if (local && (titles || area)) {
                if (sheet >= 0 && sheet < int(worksheetOf.size()) && worksheetOf[std::size_t(sheet)] >= 0) {
                    SheetEntry& entry = m_sheets[std::size_t(worksheetOf[std::size_t(sheet)])];
                    (titles ? entry.printTitles : entry.printArea) = text;
                }
            } else if (!local && !name.startsWith(QLatin1String("_xlnm."), Qt::CaseInsensitive)) {
                m_names.push_back({name, text});
            }
        }
    }
    // A workbook without any worksheet counts as unreadable.
    if (xml.hasError() || m_sheets.empty())
        m_package.fail();
    // A chart sheet as active tab maps to -1, which max turns into worksheet 0. Example: sheets
    // chart, data with activeTab 0 give worksheetOf[0] = -1, so 0.
    if (activeTab >= 0 && activeTab < int(worksheetOf.size()))
        m_activeSheet = std::max(worksheetOf[std::size_t(activeTab)], 0);
}

// Each text goes straight to the workbook's texts, where the cells that use it find it.
void XlsxReader::readSharedStrings(StringPool& into)
{
    // Cleared so each call builds its own table; entry i is the pooled text of shared-string index
    // i.
    m_strings.clear();
    const QString folder = m_workbookPart.left(m_workbookPart.lastIndexOf(u'/') + 1);
    const auto device = m_package.open(
        targetOfType(m_workbookRelationships, QStringLiteral("sharedStrings"), folder + "sharedStrings.xml"));
    if (!device)
        return;
    xlsx::XmlScanner xml(device.get());
    for (auto token = xml.next(); token != xlsx::XmlScanner::Token::End; token = xml.next()) {
        if (token == xlsx::XmlScanner::Token::Error)
            m_package.fail();
        if (token == xlsx::XmlScanner::Token::StartElement && xml.name() == "si")
            m_strings.push_back(into.intern(readText(xml)));
    }
    if (xml.hasError())
        m_package.fail();
}

std::vector<std::shared_ptr<Worksheet>> XlsxReader::readSheets(const std::shared_ptr<Workbook>& into)
{
    // Sized to the styles count and reset to -1 (not yet interned) on each call, since each call
    // may target another workbook with other format indexes.
    m_formatIndexes.assign(std::size_t(m_styles.count()), -1);
    // Shared strings are read before any sheet, since cells refer to them by index.
    readSharedStrings(into->strings());
    std::vector<std::shared_ptr<Worksheet>> sheets;
    for (const SheetEntry& entry : m_sheets) {
        auto sheet = Worksheet::create(into, entry.name);
        readSheet(*into, sheet, entry);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

int XlsxReader::formatIndex(Workbook& workbook, int fileIndex)
{
    // An index outside the styles table falls back to format 0.
    if (fileIndex < 0 || fileIndex >= int(m_formatIndexes.size()))
        return 0;
    int& index = m_formatIndexes[std::size_t(fileIndex)];
    // Interned on first use only; later cells with the same file style reuse the workbook index,
    // and unused file styles stay -1.
    if (index < 0)
        index = workbook.formats().intern(m_styles.format(fileIndex));
    return index;
}

void XlsxReader::readNames(Workbook& workbook) const
{
    for (const NameEntry& entry : m_names) {
        try {
            // The stored text has no leading "=", so one is prefixed to add it as a formula.
            workbook.Names().Add(entry.name, value::Variant(QStringLiteral("=") + entry.refersTo));
        } catch (const value::Error&) {
            // A name the formula engine cannot read (a reference into another file, say) is left out.
        }
    }
}

void XlsxReader::readProperties(Workbook& workbook) const
{
    // Custom properties are found through the root relationships (the empty part name gives
    // "_rels/.rels"), with the usual path as fallback.
    const QString part = targetOfType(
        m_package.relationships(QString()), QStringLiteral("custom-properties"), QStringLiteral("docProps/custom.xml"));
    const auto device = m_package.open(part);
    if (!device)
        return;
    QXmlStreamReader xml(device.get());
    CustomDocumentProperties& properties = workbook.CustomDocumentProperties();
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("property"))
            continue;
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        // The first child of <property> is its variant element, whose local name picks the type.
        if (!xml.readNextStartElement())
            continue;
        const QString kind = xml.name().toString();
        const auto [type, v] = propertyValue(kind, xml.readElementText());
        bool exists = false;
        // A property already present under the same name, compared without case, gets the new
        // value; only a new name is added.
        for (const auto& property : properties.items()) {
            if (property->Name().compare(name, Qt::CaseInsensitive) == 0) {
                property->setValue(v);
                exists = true;
            }
        }
        if (!exists)
            properties.Add(name, false, type, v);
    }
    if (xml.hasError())
        m_package.fail();
}

QString XlsxReader::readText(xlsx::XmlScanner& xml)
{
    // Plain text in <t>, or runs of it (<r><t>); phonetic runs (<rPh>) are not part of it.
    QByteArray text;
    // Depth counts the elements open inside the one just started, so the loop ends at its end tag;
    // <t> and <rPh> are consumed whole and leave it unchanged.
    int depth = 1;
    while (depth > 0) {
        switch (xml.next()) {
        case xlsx::XmlScanner::Token::StartElement:
            if (xml.name() == "t")
                text += xml.readElementBytes();
            else if (xml.name() == "rPh")
                xml.skipCurrentElement();
            else
                ++depth;
            break;
        case xlsx::XmlScanner::Token::EndElement: --depth; break;
        case xlsx::XmlScanner::Token::Text: break;
        // Any other token, such as the end of input or an error, gives an empty text.
        default: return {};
        }
    }
    // The bytes of all runs are joined before UTF-8 decoding, so escapes are resolved once over
    // the whole text.
    return decodeEscapes(QString::fromUtf8(text));
}

QString XlsxReader::decodeEscapes(const QString& text)
{
    // Characters XML cannot carry are written as _xHHHH_.
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString decoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        // Needs seven characters: "_x", four hex digits and "_". Example: "_x005F_x0041_" decodes
        // its first escape to "_" and, skipping past it, copies "x0041_" as is, giving "_x0041_".
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            const ushort code = QStringView(text).mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                decoded += QChar(code);
                i += 6;
                continue;
            }
        }
        // Anything else, including "_x" without four hex digits, is copied unchanged.
        decoded += text[i];
    }
    return decoded;
}

} // namespace xl
