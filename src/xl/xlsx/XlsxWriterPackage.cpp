/*
 * Builds the final file in streamed mode from the archive libxlsxwriter finished in close(). Every
 * entry is copied, with the shared-string part added to the content types and to the workbook's
 * relationships. In each streamed sheet part, the sheetData is replaced by cells from
 * SheetDataWriter, and the dimension is recomputed from the used range. The shared-string table
 * fills as the sheets are written and is emitted last. Before any failure becomes a value::Error,
 * the parts archive is discarded.
 */
#include "xl/CellAddress.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/SharedStringTable.h"
#include "xl/xlsx/XlsxWriterSession.h"
#include "xl/xlsx/ZipWriter.h"

#include <zip.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace xl {

namespace {

// libdeflate's level of the sheet parts, which are most of the file.
constexpr int StreamLevel = 1;
// The path inside the archive; the workbook relationship refers to it relatively, as
// "sharedStrings.xml".
constexpr char SharedStringsPart[] = "xl/sharedStrings.xml";

// Returns an empty array when the entry cannot be opened; it reads in 64 KiB chunks, and a read
// error ends the loop with the data read so far.
QByteArray readEntry(zip_t* archive, zip_uint64_t index)
{
    QByteArray data;
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry)
        return {};
    char buffer[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(entry, buffer, sizeof buffer)) > 0)
        data.append(buffer, qsizetype(n));
    zip_fclose(entry);
    return data;
}

// The span of an element in a part: from "<name" to the end of "<name .../>" or of "</name>".
struct Span {
    qsizetype begin = -1;
    qsizetype end = -1;
};

Span elementSpan(const QByteArray& part, const char* name)
{
    const QByteArray open = QByteArray("<") + name;
    // The character after the name keeps "<dimensionX" from matching "<dimension". The three forms
    // are tried in order, so a space form wins even if it comes later in the part.
    qsizetype begin = part.indexOf(open + ' ');
    if (begin < 0)
        begin = part.indexOf(open + '>');
    if (begin < 0)
        begin = part.indexOf(open + '/');
    if (begin < 0)
        return {};
    const qsizetype tagEnd = part.indexOf('>', begin);
    if (tagEnd < 0)
        return {};
    // In a self-closing tag such as "<dimension ref=\"A1\"/>", the span ends just after "/>".
    if (part[tagEnd - 1] == '/')
        return {begin, tagEnd + 1};
    const QByteArray close = QByteArray("</") + name + '>';
    const qsizetype closeAt = part.indexOf(close, tagEnd);
    // A start tag with no matching close tag gives the empty Span.
    return closeAt < 0 ? Span {} : Span {begin, closeAt + close.size()};
}

// The shared-string part entered in the content types and the workbook's relationships; false when
// either part has no place for it.
bool typeSharedStrings(QByteArray& contentTypes)
{
    // The override goes in just before the last "</Types>".
    const qsizetype end = contentTypes.lastIndexOf("</Types>");
    if (end < 0)
        return false;
    contentTypes.insert(end,
        QByteArray("<Override PartName=\"/") + SharedStringsPart
            + "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>");
    return true;
}

bool relateSharedStrings(QByteArray& relationships)
{
    // The new Id is one above the highest present, so rId1 to rId3 give rId4.
    static const QRegularExpression Id(QStringLiteral("Id=\"rId(\\d+)\""));
    int last = 0;
    for (const auto& match : Id.globalMatch(QString::fromUtf8(relationships)))
        last = std::max(last, match.captured(1).toInt());
    const qsizetype end = relationships.lastIndexOf("</Relationships>");
    if (end < 0)
        return false;
    relationships.insert(end,
        "<Relationship Id=\"rId" + QByteArray::number(last + 1)
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
              "Target=\"sharedStrings.xml\"/>");
    return true;
}

} // namespace

void XlsxWriter::Session::package(const QString& target, bool asTemplate)
{
    int code = 0;
    zip_t* parts = zip_open(QFile::encodeName(m_partsFile).constData(), ZIP_RDONLY, &code);
    if (!parts)
        throw saveError(m_shownName, QStringLiteral("Arbeitsmappe nicht anlegbar"));
    static const QRegularExpression SheetPart(QStringLiteral("^xl/worksheets/sheet(\\d+)\\.xml$"));
    // Seeded with the workbook's strings; the sheets add their texts to it.
    xlsx::SharedStringTable strings(m_workbook.strings());
    try {
        // Deflate level 1 with the default number of threads.
        xlsx::ZipWriter zip(QFile::encodeName(target).toStdString(), StreamLevel, xlsx::DeflateStream::defaultThreads());
        const zip_int64_t count = zip_get_num_entries(parts, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const QString name = QString::fromUtf8(zip_get_name(parts, zip_uint64_t(i), 0));
            QByteArray data = readEntry(parts, zip_uint64_t(i));
            const auto sheetMatch = SheetPart.match(name);
            // The 1-based part number becomes a sheet index, e.g. "sheet3.xml" gives 2.
            const int sheetIndex = sheetMatch.hasMatch() ? sheetMatch.captured(1).toInt() - 1 : -1;
            // Parts that are not streamed sheets are copied as they are, except for the two that
            // get the shared-string entries.
            if (sheetIndex < 0 || sheetIndex >= int(m_streamed.size())) {
                bool placed = true;
                if (name == QLatin1String("[Content_Types].xml")) {
                    placed = typeSharedStrings(data);
                    if (asTemplate)
                        typeAsTemplate(data);
                } else if (name == QLatin1String("xl/_rels/workbook.xml.rels")) {
                    placed = relateSharedStrings(data);
                }
                if (!placed)
                    throw saveError(m_shownName, QStringLiteral("Textliste nicht eintragbar"));
                zip.add(name.toStdString(), data.constData(), std::size_t(data.size()));
                continue;
            }
            // libxlsxwriter's sheet part with the streamed cells in place of its own.
            StreamedSheet& streamed = m_streamed[std::size_t(sheetIndex)];
            const Span dimension = elementSpan(data, "dimension");
            const Span cells = elementSpan(data, "sheetData");
            // A dimension is required, with sheetData after it; a missing sheetData has begin -1,
            // which also fails the test.
            if (dimension.begin < 0 || cells.begin < dimension.end)
                throw saveError(m_shownName, QStringLiteral("Blatt \"%1\" nicht anlegbar").arg(streamed.sheet->Name()));
            // The sheet's links are moved into the writer, so each streamed sheet can be written
            // only once.
            xlsx::SheetDataWriter writer(*streamed.sheet, m_styles, std::move(streamed.links), strings);
            const std::optional<Area> used = writer.usedArea();
            const QByteArray reference
                = (used ? formatArea(*used, Notation::A1, false, false) : QStringLiteral("A1")).toLatin1();
            zip.begin(name.toStdString());
            // The output is the text up to the dimension, the new dimension, the text up to
            // sheetData, the streamed cells, then the rest of the part.
            zip.write(data.constData(), std::size_t(dimension.begin));
            const QByteArray dimensionElement = "<dimension ref=\"" + reference + "\"/>";
            zip.write(dimensionElement.constData(), std::size_t(dimensionElement.size()));
            zip.write(data.constData() + dimension.end, std::size_t(cells.begin - dimension.end));
            writer.write([&zip](const char* bytes, std::size_t size) { zip.write(bytes, size); });
            zip.write(data.constData() + cells.end, std::size_t(data.size() - cells.end));
            zip.end();
        }
        // After the sheets, whose cells fill it.
        zip.begin(SharedStringsPart);
        strings.write([&zip](const char* bytes, std::size_t size) { zip.write(bytes, size); });
        zip.end();
        zip.close();
    } catch (const std::system_error& failure) {
        zip_discard(parts);
        throw saveError(m_shownName, systemReason(failure.code().value()));
    } catch (const std::bad_alloc&) {
        zip_discard(parts);
        throw;
    } catch (const std::runtime_error&) {
        zip_discard(parts);
        throw saveError(m_shownName, QStringLiteral("Komprimierung fehlgeschlagen"));
    } catch (...) {
        zip_discard(parts);
        throw;
    }
    // The parts archive was opened read-only, so discarding it simply closes it.
    zip_discard(parts);
}

} // namespace xl
