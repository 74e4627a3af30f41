/*
 * Reads a libzip archive opened read-only. A part is looked up by name, checked against size and
 * ratio limits before anything is unpacked, and handed out as a sequential device that never
 * yields more than the stated size. A part's relationships come from its "_rels" file beside it,
 * parsed with XmlScanner, with internal targets resolved to archive paths; the workbook part is
 * found through the root relationships.
 */
#include "xl/xlsx/XlsxPackage.h"

#include "value/Error.h"
#include "xl/xlsx/XmlScanner.h"

#include <zip.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace xl {

namespace {

// The most a part may unpack to, and the most it may grow by: a sheet of 1,048,576 rows of a wide
// report is about a gigabyte of XML, and sheet XML deflates by 10 to 15 times. Small parts are not
// held to the ratio.
constexpr zip_uint64_t MaxPartSize = zip_uint64_t(2) << 30;
constexpr zip_uint64_t MaxRatio = 100;
constexpr zip_uint64_t RatioFreeSize = zip_uint64_t(1) << 20;

// A part of the archive, decompressed while it is read; never more than its stated size.
class PartDevice : public QIODevice {
public:
    PartDevice(zip_file_t* file, zip_uint64_t size)
        : m_file(file)
        , m_left(size)
    {
        // Opened at once, so callers get a device ready to read.
        QIODevice::open(QIODevice::ReadOnly);
    }
    // The device owns the libzip file handle and closes it when destroyed.
    ~PartDevice() override { zip_fclose(m_file); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // One byte past the stated size shows a part that unpacks to more than it says.
        const zip_uint64_t wanted = std::min<zip_uint64_t>(zip_uint64_t(maxSize), m_left + 1);
        const zip_int64_t n = zip_fread(m_file, data, wanted);
        if (n < 0 || zip_uint64_t(n) > m_left)
            return -1;
        m_left -= zip_uint64_t(n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* m_file;
    zip_uint64_t m_left;
};

// "xl/worksheets/sheet1.xml" for target "worksheets/sheet1.xml" of a part in "xl/", or for
// "/xl/worksheets/sheet1.xml"; ".." steps up.
QString resolveTarget(const QString& sourcePart, const QString& target)
{
    // A relative target starts from the source part's folder, an absolute one from the root.
    // Example: "xl/workbook.xml" with "../docProps/x.xml" gives ["xl"], ".." empties it, and the
    // result is "docProps/x.xml".
    QStringList parts;
    if (!target.startsWith(u'/')) {
        // An empty source part splits into one empty step, which removeLast drops, leaving the
        // root.
        parts = sourcePart.split(u'/');
        parts.removeLast();
    }
    for (const QString& step : target.split(u'/', Qt::SkipEmptyParts)) {
        if (step == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (step != QLatin1String("."))
            parts.append(step);
    }
    return parts.join(u'/');
}

QString relationshipsPart(const QString& part)
{
    // Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; an empty part (slash = -1)
    // gives "_rels/.rels", the package's own relationships.
    const auto slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

} // namespace

const QString XlsxPackage::RelationshipsNamespace
    = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

XlsxPackage::XlsxPackage(const QString& path)
    : m_path(path)
{
    if (!QFileInfo(path).isFile())
        throw value::Error(value::err::ApplicationDefined,
            QStringLiteral("\"%1\" wurde nicht gefunden.").arg(QFileInfo(path).fileName()));
    int code = 0;
    // Any libzip failure here is reported as the generic unreadable-file error; the code is not
    // passed on.
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_archive)
        fail();
}

XlsxPackage::~XlsxPackage()
{
    if (m_archive)
        zip_discard(m_archive);
}

void XlsxPackage::fail() const
{
    throw value::Error(value::err::ApplicationDefined,
        QStringLiteral("Die Datei \"%1\" ist beschädigt oder keine Arbeitsmappe und kann nicht "
                       "gelesen werden.")
            .arg(QFileInfo(m_path).fileName()));
}

std::unique_ptr<QIODevice> XlsxPackage::open(const QString& part) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A part that is not in the archive is no error; callers take nullptr as absent.
    if (zip_stat(m_archive, part.toUtf8().constData(), 0, &stat) != 0)
        return nullptr;
    // Without both sizes neither the limits nor the device's bound can be applied, so the file
    // counts as damaged.
    if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
        fail();
    // Example: a 50 MiB part packed to 400 KiB is refused, as 50 MiB / 100 = 512 KiB exceeds 400
    // KiB; a part of at most 1 MiB is not held to the ratio. The message's ratio divides by at
    // least 1.
    if (stat.size > MaxPartSize || (stat.size > RatioFreeSize && stat.size / MaxRatio > stat.comp_size))
        throw value::Error(value::err::ApplicationDefined,
            QStringLiteral("Die Datei \"%1\" wird nicht gelesen: ihr Teil \"%2\" würde entpackt %3 MB gross, das "
                           "%4-fache seiner gepackten Grösse, mehr als ein Tabellenblatt braucht. Die Datei ist "
                           "beschädigt oder manipuliert.")
                .arg(QFileInfo(m_path).fileName(), part)
                .arg(stat.size / (1024 * 1024))
                .arg(stat.size / std::max<zip_uint64_t>(stat.comp_size, 1)));
    zip_file_t* file = zip_fopen_index(m_archive, stat.index, 0);
    if (!file)
        return nullptr;
    return std::make_unique<PartDevice>(file, stat.size);
}

QHash<QString, XlsxPackage::Relationship> XlsxPackage::relationships(const QString& part) const
{
    QHash<QString, Relationship> targets;
    const auto device = open(relationshipsPart(part));
    if (!device)
        return targets;
    xlsx::XmlScanner xml(device.get());
    for (auto token = xml.next(); token != xlsx::XmlScanner::Token::End; token = xml.next()) {
        if (token == xlsx::XmlScanner::Token::Error)
            fail();
        if (token != xlsx::XmlScanner::Token::StartElement || xml.name() != "Relationship")
            continue;
        const QString target = xml.decoded(xml.attribute("Target"));
        const bool external = xml.attribute("TargetMode") == "External";
        const QString type = xml.decoded(xml.attribute("Type"));
        // The type keeps only its last URI step, so a type ending in "/worksheet" becomes
        // "worksheet"; an id seen twice keeps the later entry.
        targets.insert(xml.decoded(xml.attribute("Id")),
            {type.mid(type.lastIndexOf(u'/') + 1), external ? target : resolveTarget(part, target)});
    }
    if (xml.hasError())
        fail();
    return targets;
}

QString XlsxPackage::workbookPart() const
{
    const auto device = open(QStringLiteral("_rels/.rels"));
    if (device) {
        xlsx::XmlScanner xml(device.get());
        // Unlike relationships(), a damaged or missing root part is no error here: the scan just
        // stops and the usual name is used.
        for (auto token = xml.next(); token != xlsx::XmlScanner::Token::End && token != xlsx::XmlScanner::Token::Error;
             token = xml.next()) {
            if (token == xlsx::XmlScanner::Token::StartElement && xml.name() == "Relationship"
                && xml.attribute("Type").endsWith("/officeDocument"))
                return resolveTarget(QString(), xml.decoded(xml.attribute("Target")));
        }
    }
    return QStringLiteral("xl/workbook.xml");
}

} // namespace xl
