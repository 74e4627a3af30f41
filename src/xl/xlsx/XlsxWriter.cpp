#include "xl/xlsx/XlsxWriter.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/CustomDocumentProperties.h"
#include "xl/DocumentProperty.h"
#include "xl/Names.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/XlsxWriterSession.h"

#include <zip.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <exception>
#include <system_error>
#include <cstdio>
#include <cstring>

namespace xl {

value::Error saveError(const QString& shownName, const QString& reason)
{
    return value::Error(value::err::ApplicationDefined,
        QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: %2").arg(shownName, reason));
}

QString systemReason(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("Auf dem Datenträger ist nicht genug Platz frei");
    case EDQUOT: return QStringLiteral("Der Speicherplatz des Benutzers ist aufgebraucht");
    case EACCES:
    case EPERM: return QStringLiteral("Keine Berechtigung zum Schreiben in diesen Ordner oder diese Datei");
    case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt");
    case ENOENT: return QStringLiteral("Der Ordner existiert nicht");
    case EIO: return QStringLiteral("Ein- oder Ausgabefehler beim Schreiben");
    case EFBIG: return QStringLiteral("Die Datei wird zu gross");
    default: return QStringLiteral("Systemfehler %1").arg(error);
    }
}

void typeAsTemplate(QByteArray& contentTypes)
{
    contentTypes.replace("spreadsheetml.sheet.main+xml", "spreadsheetml.template.main+xml");
}

namespace {

bool givenText(const value::Variant& v)
{
    return v.hasValue() && !value::CStr(v).isEmpty();
}

// A template carries another content type for its workbook part than a workbook does.
void markAsTemplate(const QString& path, const QString& shownName)
{
    static const char* const ContentTypes = "[Content_Types].xml";
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), 0, &code);
    if (!archive)
        throw saveError(shownName, QStringLiteral("Vorlagenkennung nicht setzbar"));
    QByteArray types;
    if (zip_file_t* entry = zip_fopen(archive, ContentTypes, 0)) {
        char buffer[4096];
        zip_int64_t n = 0;
        while ((n = zip_fread(entry, buffer, sizeof buffer)) > 0)
            types.append(buffer, qsizetype(n));
        zip_fclose(entry);
    }
    typeAsTemplate(types);
    zip_source_t* source = zip_source_buffer(archive, types.constData(), zip_uint64_t(types.size()), 0);
    if (!source || zip_file_add(archive, ContentTypes, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        if (source)
            zip_source_free(source);
        zip_discard(archive);
        throw saveError(shownName, QStringLiteral("Vorlagenkennung nicht setzbar"));
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw saveError(shownName, QStringLiteral("Vorlagenkennung nicht setzbar"));
    }
}

} // namespace

void XlsxWriter::save(const Workbook& workbook, const SaveRequest& request, Cells cells)
{
    QString fileName = request.fileName;
    fileName.replace(u'\\', u'/');
    const QFileInfo target(fileName);
    if (givenText(request.password) || givenText(request.writeResPassword))
        throw saveError(fileName, QStringLiteral("Kennwortschutz wird nicht unterstützt"));
    const bool asTemplate = target.suffix().compare(QLatin1String("xltx"), Qt::CaseInsensitive) == 0;

    QTemporaryFile temporary(
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw saveError(fileName, systemReason(errno));
    temporary.close();

    if (cells == Cells::Streamed) {
        // libxlsxwriter's parts go to a file of their own, the final file is packaged from them.
        QTemporaryFile parts;
        if (!parts.open())
            throw saveError(fileName, systemReason(errno));
        parts.close();
        Session session(workbook, parts.fileName(), fileName, cells);
        session.writeWorkbook();
        if (request.readOnlyRecommended.hasValue() && value::CBool(request.readOnlyRecommended))
            session.recommendReadOnly();
        session.close();
        session.package(temporary.fileName(), asTemplate);
    } else {
        Session session(workbook, temporary.fileName(), fileName, cells);
        session.writeWorkbook();
        if (request.readOnlyRecommended.hasValue() && value::CBool(request.readOnlyRecommended))
            session.recommendReadOnly();
        session.close();
        if (asTemplate)
            markAsTemplate(temporary.fileName(), fileName);
    }

    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
            QFile::encodeName(target.absoluteFilePath()).constData())
        != 0)
        throw saveError(fileName, systemReason(errno));
    temporary.setAutoRemove(false);
}

void XlsxWriter::save(const Workbook& workbook, const QString& fileName, Cells cells)
{
    SaveRequest request;
    request.fileName = fileName;
    save(workbook, request, cells);
}

XlsxWriter::Session::Session(const Workbook& workbook, const QString& file, const QString& shownName, Cells cells)
    : m_workbook(workbook)
    , m_shownName(shownName)
    , m_file(QFile::encodeName(file))
    , m_cells(cells)
    , m_partsFile(file)
{
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    m_book = workbook_new_opt(m_file.constData(), &options);
    if (!m_book)
        throw saveError(m_shownName, QStringLiteral("Arbeitsmappe nicht anlegbar"));
    m_formats.assign(std::size_t(workbook.formats().count()), nullptr);
    m_formatMade.assign(m_formats.size(), false);
}

XlsxWriter::Session::~Session()
{
    if (m_book)
        lxw_workbook_free(m_book);
}

void XlsxWriter::Session::check(lxw_error error) const
{
    if (error != LXW_NO_ERROR)
        throw saveError(m_shownName, QString::fromUtf8(lxw_strerror(error)));
}

void XlsxWriter::Session::writeWorkbook()
{
    const auto active = m_workbook.ActiveSheet();
    for (const auto& sheet : m_workbook.Sheets()) {
        lxw_worksheet* target = workbook_add_worksheet(m_book, sheet->Name().toUtf8().constData());
        if (!target)
            throw saveError(m_shownName, QStringLiteral("Blatt \"%1\" nicht anlegbar").arg(sheet->Name()));
        writeSheet(*sheet, target);
        if (sheet == active)
            worksheet_activate(target);
    }
    writeNames();
    writeProperties();
    if (m_cells == Cells::Streamed)
        assignStyles();
}

void XlsxWriter::Session::recommendReadOnly()
{
    workbook_read_only_recommended(m_book);
}

void XlsxWriter::Session::close()
{
    const lxw_error error = workbook_close(m_book);
    m_book = nullptr; // workbook_close frees it in every case
    check(error);
}

void XlsxWriter::Session::writeNames()
{
    for (const auto& name : m_workbook.Names().items())
        check(workbook_define_name(m_book, name->Name().toUtf8().constData(), name->RefersTo().toUtf8().constData()));
}

void XlsxWriter::Session::writeProperties()
{
    for (const auto& property : m_workbook.CustomDocumentProperties().items()) {
        const QByteArray name = property->Name().toUtf8();
        const value::Variant v = property->Value();
        switch (property->Type()) {
        case 1: check(workbook_set_custom_property_integer(m_book, name.constData(), value::CLng(v))); break;
        case 2: check(workbook_set_custom_property_boolean(m_book, name.constData(), value::CBool(v))); break;
        case 3: {
            const QDateTime moment = value::CDate(v).toQDateTime();
            lxw_datetime datetime {moment.date().year(), moment.date().month(), moment.date().day(),
                moment.time().hour(), moment.time().minute(), double(moment.time().second())};
            check(workbook_set_custom_property_datetime(m_book, name.constData(), &datetime));
            break;
        }
        case 5: check(workbook_set_custom_property_number(m_book, name.constData(), value::CDbl(v))); break;
        default:
            check(workbook_set_custom_property_string(m_book, name.constData(), value::CStr(v).toUtf8().constData()));
            break;
        }
    }
}

} // namespace xl
