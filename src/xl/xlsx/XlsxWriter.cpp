/*
 * Saves a workbook as an .xlsx or .xltx file. save() first rejects passwords and write-protected
 * targets, then opens a ReplacementFile beside the target and runs a Session that builds the
 * workbook with libxlsxwriter, and finally commits the replacement over the target. In streamed
 * mode the library writes its parts to a scratch file in the temporary folder, and package()
 * assembles the final file from them. Otherwise the library writes the temporary file directly,
 * and markAsTemplate patches its content types afterwards. Every failure becomes a value::Error
 * whose German text names the file and its cause, taken from errno or the library's error code.
 */
#include "xl/xlsx/XlsxWriter.h"

#include "platform/Clock.h"
#include "platform/OwnTemporaryFile.h"
#include "platform/ReplacementFile.h"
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
#include <cerrno>
#include <exception>
#include <system_error>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace xl {

// Every save failure carries the ApplicationDefined code; shownName is the name as the request
// gave it, with backslashes turned into slashes.
value::Error saveError(const QString& shownName, const QString& reason)
{
    return value::Error(value::err::ApplicationDefined,
        QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: %2").arg(shownName, reason));
}

// Turns an errno value into a German reason; a code not listed keeps its number in the text.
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

// A full disk or exhausted quota gets advice to free space or move TMPDIR; any other code is
// named, and 0 reads as an unknown cause.
QString temporaryFolderReason(int error)
{
    const QString folder = QDir::toNativeSeparators(platform::OwnTemporaryFile::temporaryFolder());
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("Der Ordner für temporäre Dateien %1 (TMPDIR) ist voll. Schaffen Sie dort Platz oder "
                              "setzen Sie TMPDIR auf einen Ordner mit genug Platz")
            .arg(folder);
    return QStringLiteral("Zwischendatei im Ordner für temporäre Dateien %1 (TMPDIR) nicht nutzbar: %2")
        .arg(folder, error ? systemReason(error) : QStringLiteral("unbekannte Ursache"));
}

// Replaces every occurrence of the workbook content type; if the text holds none, nothing changes.
// Both markAsTemplate and package use it.
void typeAsTemplate(QByteArray& contentTypes)
{
    contentTypes.replace("spreadsheetml.sheet.main+xml", "spreadsheetml.template.main+xml");
}

namespace {

// Whether the permission bits let the file's user write it: a write-protected file stays so,
// whoever saves (the superuser too).
bool writeProtected(const struct stat& file)
{
    // As in POSIX permission checks, only the first matching class counts: a file owned by the
    // saving user with mode 0466 is protected even though group and others may write it.
    if (file.st_uid == geteuid())
        return !(file.st_mode & S_IWUSR);
    if (file.st_gid == getegid())
        return !(file.st_mode & S_IWGRP);
    return !(file.st_mode & S_IWOTH);
}

bool givenText(const value::Variant& v)
{
    // A Variant without a value, or one whose text is empty, counts as not given, so an empty
    // password does not block saving.
    return v.hasValue() && !value::CStr(v).isEmpty();
}

// A template carries another content type for its workbook part than a workbook does.
void markAsTemplate(const QString& path, const QString& shownName)
{
    static const char* const ContentTypes = "[Content_Types].xml";
    int code = 0;
    // Opens the finished temporary archive in place to rewrite one entry.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), 0, &code);
    if (!archive)
        throw saveError(shownName, QStringLiteral("Vorlagenkennung nicht setzbar"));
    QByteArray types;
    // If the entry cannot be opened, types stays empty and the empty text is what gets written
    // back.
    if (zip_file_t* entry = zip_fopen(archive, ContentTypes, 0)) {
        char buffer[4096];
        zip_int64_t n = 0;
        while ((n = zip_fread(entry, buffer, sizeof buffer)) > 0)
            types.append(buffer, qsizetype(n));
        zip_fclose(entry);
    }
    typeAsTemplate(types);
    // With freep 0, libzip does not take the buffer and reads it only at zip_close, so types must
    // live until then; it does, as a local of this function.
    zip_source_t* source = zip_source_buffer(archive, types.constData(), zip_uint64_t(types.size()), 0);
    if (!source || zip_file_add(archive, ContentTypes, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        // When zip_file_add fails, the source still belongs to the caller and must be freed here.
        if (source)
            zip_source_free(source);
        zip_discard(archive);
        throw saveError(shownName, QStringLiteral("Vorlagenkennung nicht setzbar"));
    }
    // zip_close writes the change; when it fails the archive stays open, so it is discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw saveError(shownName, QStringLiteral("Vorlagenkennung nicht setzbar"));
    }
}

} // namespace

void XlsxWriter::save(const Workbook& workbook, const SaveRequest& request, Cells cells)
{
    QString fileName = request.fileName;
    // Backslashes become slashes so that QFileInfo finds the suffix and folder, e.g.
    // "dir\book.xltx" gives the suffix "xltx".
    fileName.replace(u'\\', u'/');
    const QFileInfo target(fileName);
    // Checked before anything touches the disk.
    if (givenText(request.password) || givenText(request.writeResPassword))
        throw saveError(fileName, QStringLiteral("Kennwortschutz wird nicht unterstützt"));
    // The suffix is compared without case, so "Book.XLTX" is written as a template.
    const bool asTemplate = target.suffix().compare(QLatin1String("xltx"), Qt::CaseInsensitive) == 0;
    struct stat existing {};
    // If stat fails (for example, no file exists yet), the check is skipped and a new file may be
    // created.
    if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &existing) == 0 && writeProtected(existing))
        throw saveError(fileName,
            QStringLiteral("Die vorhandene Datei ist schreibgeschützt. Speichern Sie unter einem anderen Namen "
                           "oder heben Sie den Schreibschutz auf"));

    // Written beside the target and renamed over it when complete, keeping its mode.
    platform::ReplacementFile replacement(target.absoluteFilePath());
    // A nonzero errno from creating the file beside the target aborts before any workbook data is
    // written.
    if (const int error = replacement.create())
        throw saveError(fileName, systemReason(error));
    const QString temporary = replacement.temporaryPath();

    // Session is built with inTemporaryFolder true, so library file errors blame TMPDIR rather
    // than the target's folder. The inner block ends the session before the commit.
    if (cells == Cells::Streamed) {
        // libxlsxwriter's parts go to a file of their own in the temporary folder, the final file is
        // packaged from them.
        platform::OwnTemporaryFile parts;
        if (const int error = parts.create(platform::OwnTemporaryFile::temporaryFolder(), target.fileName()))
            throw saveError(fileName, temporaryFolderReason(error));
        {
            Session session(workbook, parts.path(), fileName, cells, true);
            session.writeWorkbook();
            // The recommendation is set only when the request has a value and it converts to true.
            if (request.readOnlyRecommended.hasValue() && value::CBool(request.readOnlyRecommended))
                session.recommendReadOnly();
            // close() comes before package() because package reads the archive that close
            // finishes.
            session.close();
            session.package(temporary, asTemplate);
        }
    } else {
        // Here the library writes straight to the temporary path, so file errors belong to the
        // target's folder.
        Session session(workbook, temporary, fileName, cells, false);
        session.writeWorkbook();
        if (request.readOnlyRecommended.hasValue() && value::CBool(request.readOnlyRecommended))
            session.recommendReadOnly();
        session.close();
        // The template mark is set after close(), by patching the finished archive.
        if (asTemplate)
            markAsTemplate(temporary, fileName);
    }

    // Reached only if no earlier step threw; only then is the temporary file moved over the
    // target.
    if (const int error = replacement.commit())
        throw saveError(fileName, systemReason(error));
}

// The request holds only the name: no passwords and no read-only recommendation.
void XlsxWriter::save(const Workbook& workbook, const QString& fileName, Cells cells)
{
    SaveRequest request;
    request.fileName = fileName;
    save(workbook, request, cells);
}

XlsxWriter::Session::Session(
    const Workbook& workbook, const QString& file, const QString& shownName, Cells cells, bool inTemporaryFolder)
    : m_workbook(workbook)
    , m_shownName(shownName)
    , m_file(QFile::encodeName(file))
    , m_cells(cells)
    , m_partsFile(file)
    , m_inTemporaryFolder(inTemporaryFolder)
    , m_temporaryFolder(QFile::encodeName(platform::OwnTemporaryFile::temporaryFolder()))
{
    // options.tmpdir points into m_temporaryFolder's buffer, a member, so the pointer stays valid
    // for as long as the session lives.
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE;
    // Zip64 lets the library's archive grow past the classic zip size limits.
    options.use_zip64 = LXW_TRUE;
    // libxlsxwriter's own scratch files in the same temporary folder, not the system's default.
    options.tmpdir = m_temporaryFolder.data();
    m_book = workbook_new_opt(m_file.constData(), &options);
    if (!m_book)
        throw saveError(m_shownName, QStringLiteral("Arbeitsmappe nicht anlegbar"));
    // The creation time the file names is the clock's, as every time the system reads.
    lxw_doc_properties properties {};
    // The clock's current time is converted to whole seconds since the epoch.
    properties.created = std::time_t(platform::clock().now().toQDateTime().toSecsSinceEpoch());
    check(workbook_set_properties(m_book, &properties));
    // One slot per format index, each null and not yet made; format() fills them on demand.
    m_formats.assign(std::size_t(workbook.formats().count()), nullptr);
    m_formatMade.assign(m_formats.size(), false);
}

XlsxWriter::Session::~Session()
{
    // close() sets m_book to null, so this frees the book only when close was never reached, e.g.
    // after an exception.
    if (m_book)
        lxw_workbook_free(m_book);
}

// File errors use errno when it is set and a generic text otherwise; scratch-file errors go to the
// TMPDIR text; unlisted codes keep the library's number.
QString libraryReason(lxw_error error, int systemError)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("Nicht genug Arbeitsspeicher");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return systemError ? systemReason(systemError) : QStringLiteral("Die Datei kann nicht geschrieben werden");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: return temporaryFolderReason(systemError);
    case LXW_ERROR_32_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_128_STRING_LENGTH_EXCEEDED:
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("Ein Text ist zu lang für die Datei (Kopf- oder Fusszeile, Name, Eigenschaft oder "
                              "Zahlenformat)");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return QStringLiteral("Ein Text ist länger als 32767 Zeichen");
    case LXW_ERROR_WORKSHEET_MAX_URL_LENGTH_EXCEEDED:
        return QStringLiteral("Eine Hyperlinkadresse ist länger als 2079 Zeichen");
    case LXW_ERROR_WORKSHEET_MAX_NUMBER_URLS_EXCEEDED:
        return QStringLiteral("Ein Blatt hat mehr als 65530 Hyperlinks");
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
        return QStringLiteral("Ein Blattname ist in der Datei nicht zulässig");
    case LXW_ERROR_IMAGE_DIMENSIONS: return QStringLiteral("Ein Bild der Kopf- oder Fusszeile ist nicht lesbar");
    default: return QStringLiteral("Interner Fehler %1 beim Schreiben der Datei").arg(int(error));
    }
}

void XlsxWriter::Session::check(lxw_error error) const
{
    if (error == LXW_NO_ERROR)
        return;
    // errno is read at once, before any further call can change it.
    const int systemError = errno;
    const bool fileFailed = error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_ZIP_FILE_OPERATION
        || error == LXW_ERROR_ZIP_FILE_ADD || error == LXW_ERROR_ZIP_CLOSE;
    // The parts file lies in the temporary folder: its failures are that folder's, not the target's.
    if (fileFailed && m_inTemporaryFolder)
        throw saveError(m_shownName, temporaryFolderReason(systemError));
    throw saveError(m_shownName, libraryReason(error, systemError));
}

void XlsxWriter::Session::writeWorkbook()
{
    const auto active = m_workbook.ActiveSheet();
    for (const auto& sheet : m_workbook.Sheets()) {
        // Sheets are added in the workbook's order; a null result, e.g. for a name the library
        // rejects, throws with that sheet's name.
        lxw_worksheet* target = workbook_add_worksheet(m_book, sheet->Name().toUtf8().constData());
        if (!target)
            throw saveError(m_shownName, QStringLiteral("Blatt \"%1\" nicht anlegbar").arg(sheet->Name()));
        writeSheet(*sheet, target);
        // The active sheet is recognised by comparing the sheet handles.
        if (sheet == active)
            worksheet_activate(target);
    }
    writeNames();
    writeProperties();
    // Only the streamed writer needs the xf indices that assignStyles collects; they go to
    // SheetDataWriter in package().
    if (m_cells == Cells::Streamed)
        assignStyles();
}

void XlsxWriter::Session::recommendReadOnly()
{
    workbook_read_only_recommended(m_book);
}

void XlsxWriter::Session::close()
{
    // Cleared so that check() reports only an errno set during workbook_close.
    errno = 0;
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
        // Type 1 is written as an integer, 2 as a Boolean, 3 as a date and time, 5 as a number,
        // and any other type as text.
        case 1: check(workbook_set_custom_property_integer(m_book, name.constData(), value::CLng(v))); break;
        case 2: check(workbook_set_custom_property_boolean(m_book, name.constData(), value::CBool(v))); break;
        case 3: {
            const QDateTime moment = value::CDate(v).toQDateTime();
            // Seconds are kept as whole values, so 12:30:45.600 is written with 45.0 seconds.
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
