/*
 * Builds the settings-backed objects on one storage at construction and carries the life cycle and
 * the year-file members. Start reads the user name from the options and sets m_started, which
 * requireStarted checks in most members; Trace and TraceList skip that check. DatabaseOpen and
 * DatabaseNew ask for files through suiteUi() and close the engine's open year. They report a
 * failed open or creation in a message box instead of raising. DatabaseNew ends by calling
 * DatabaseOpen, so a new file passes through the same open, recent-files and trace steps.
 */
#include "suite/interface/SuiteInterface.h"

#include "platform/Clock.h"
#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/FileRequest.h"
#include "suite/dialogs/SuiteUi.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/ExcelSettings.h"
#include "suite/interface/OptionStore.h"
#include "suite/interface/PrintSettings.h"
#include "suite/interface/RecentFiles.h"
#include "suite/interface/SettingsStorage.h"
#include "suite/interface/SuiteFolderSettings.h"
#include "suite/interface/TemplateStore.h"
#include "suite/interface/TraceLog.h"
#include "suite/schema/FinanceFileBuilder.h"
#include "suite/schema/FinanceSchema.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <QDir>
#include <QFileInfo>

namespace suite {

namespace {

const QString Title = QStringLiteral("Tarvel Suite 5");
const QString FileFilter = QStringLiteral("Finanzbuchhaltung (*.tdb5f)");
const QString CRLF = QStringLiteral("\r\n");

} // namespace

SuiteInterface::SuiteInterface()
    : SuiteInterface(Services {})
{
}

SuiteInterface::SuiteInterface(Services services)
    : m_settings(services.settings ? services.settings : defaultSettingsStorage())
    , m_dataFolder(services.dataFolder)
    , m_trace(std::make_unique<TraceLog>(services.traceFile.isEmpty() ? TraceLog::defaultPath() : services.traceFile))
    , m_templates(std::make_shared<TemplateStore>(
          services.templatesFolder.isEmpty() ? TemplateStore::defaultFolder() : services.templatesFolder))
    , m_printSettings(std::make_shared<suite::PrintSettings>(m_settings))
    , m_options(std::make_shared<OptionStore>(m_settings))
    , m_recentFiles(std::make_shared<suite::RecentFiles>(m_settings))
    , m_excelSettings(std::make_shared<suite::ExcelSettings>(m_options))
    , m_engine(std::make_shared<suite::FinanceEngine>())
{
}

SuiteInterface::~SuiteInterface() = default;

void SuiteInterface::requireStarted() const
{
    if (!m_started)
        throw value::Error(value::err::ObjectVariableNotSet, QStringLiteral("Die Suite ist nicht gestartet."));
}

void SuiteInterface::Start()
{
    const value::Variant user = m_options->Get(QStringLiteral("Options"), QStringLiteral("UserName"));
    // The user name is taken from Options/UserName only when that value is a non-empty String; any
    // other type, or an empty text, falls back to the USER environment variable.
    m_engine->setUserName(
        user.isString() && !user.stringValue().isEmpty() ? user.stringValue() : qEnvironmentVariable("USER"));
    m_started = true;
    Trace(QStringLiteral("Suite"), QStringLiteral("Start"), QStringLiteral("User=") + m_engine->UserName());
}

void SuiteInterface::Terminate()
{
    // Terminate before Start, or a second time, does nothing.
    if (!m_started)
        return;
    // The year is closed before the interface drops its references to the dialogs and editors.
    m_engine->close();
    m_bookingEditor.reset();
    m_accountEditor.reset();
    m_journalChooser.reset();
    m_definitiveJournalChooser.reset();
    m_entrySearchDialog.reset();
    m_entryClipboard.reset();
    m_balanceEvolutionDialog.reset();
    m_vatDialog.reset();
    m_sumDialog.reset();
    m_resultDialog.reset();
    m_coverageDialog.reset();
    m_accountChooser.reset();
    m_accountCatalogDialog.reset();
    m_accountsAnalyzeDialog.reset();
    m_accountRangeDialog.reset();
    // From here, every member that calls requireStarted raises error 91 until Start is called
    // again.
    m_started = false;
    Trace(QStringLiteral("Suite"), QStringLiteral("Terminate"));
}

std::shared_ptr<suite::FinanceEngine> SuiteInterface::FinanceEngine() const
{
    requireStarted();
    return m_engine;
}

void SuiteInterface::Trace(const value::Variant& source, const value::Variant& v1, const value::Variant& v2,
    const value::Variant& v3, const value::Variant& v4, const value::Variant& v5, const value::Variant& v6,
    const value::Variant& v7, const value::Variant& v8, const value::Variant& v9)
{
    // All nine values are passed, missing ones included; TraceLog decides which of them are
    // written.
    m_trace->write(TraceLog::textOf(source), {v1, v2, v3, v4, v5, v6, v7, v8, v9});
}

void SuiteInterface::TraceList(const QString& source, const QString& list, const QStringList& lines)
{
    m_trace->writeList(TraceLog::textOf(source), list, lines);
}

void SuiteInterface::BeforeAction()
{
    requireStarted();
}

void SuiteInterface::DatabaseOpen(const value::Variant& path, const value::Variant& noRecentFiles)
{
    requireStarted();
    // A missing or Empty path, or one made only of blanks, counts as none and leads to the file
    // question.
    QString file = path.hasValue() ? value::CStr(path).trimmed() : QString();
    if (file.isEmpty()) {
        // m_recentFiles is null after setRecentFiles(nullptr); the question then has no recent
        // file to start from.
        const QStringList recent = m_recentFiles ? m_recentFiles->Items() : QStringList();
        QString current = m_engine->DatabaseName();
        // The question starts in the open year's folder, else in the newest recent file's folder,
        // else in the data folder; when none of these is set it starts in the working folder.
        if (current.isEmpty() && !recent.isEmpty())
            current = recent.first();
        FileRequest request {QStringLiteral("DatabaseOpen"), QStringLiteral("Finanzbuchhaltung öffnen"),
            current.isEmpty() && !m_dataFolder.isEmpty() ? m_dataFolder : QFileInfo(current).absolutePath(),
            FileFilter, false};
        file = suiteUi().askFile(request);
        if (file.isEmpty())
            return;
    }
    // A relative answer resolves against the working folder, so the engine and the recent list
    // always get a full path.
    const QString fullPath = QFileInfo(file).absoluteFilePath();
    // The year is closed before the open, so a file that fails to open leaves no year open.
    m_engine->close();
    try {
        m_engine->open(fullPath);
    } catch (const value::Error& e) {
        Trace(QStringLiteral("Suite"), QStringLiteral("DatabaseOpen"), fullPath,
            QStringLiteral("err=") + e.description());
        ui::MsgBox(QStringLiteral("Die Datenbankdatei konnte nicht geöffnet werden:") + CRLF + fullPath + CRLF + CRLF
                + e.description(),
            ui::style::Critical, Title);
        return;
    }
    const bool remember = !(noRecentFiles.hasValue() && value::CBool(noRecentFiles));
    if (remember && m_recentFiles)
        m_recentFiles->Add(fullPath);
    Trace(QStringLiteral("Suite"), QStringLiteral("DatabaseOpen"), fullPath);
}

void SuiteInterface::DatabaseNew()
{
    requireStarted();
    DialogForm form(QStringLiteral("DatabaseNew"), QStringLiteral("Neue Buchhaltung"));
    form.add(QStringLiteral("Client"), QStringLiteral("Firma"), FieldKind::Text, QString());
    form.add(QStringLiteral("Year"), QStringLiteral("Erstes Geschäftsjahr"), FieldKind::Integer,
        platform::clock().now().year());
    // The check returns the message for a rejected entry, and "" to accept the form.
    const bool confirmed = askForm(form, [](const DialogForm& f) {
        if (f.value(QStringLiteral("Client")).stringValue().trimmed().isEmpty())
            return QStringLiteral("Geben Sie den Namen der Firma an.");
        const int year = f.value(QStringLiteral("Year")).integralValue();
        // Accepted years run from 1900 to 9998.
        if (year < 1900 || year > 9998)
            return QStringLiteral("Geben Sie das Geschäftsjahr vierstellig an.");
        return QString();
    });
    if (!confirmed)
        return;
    const QString client = form.value(QStringLiteral("Client")).stringValue().trimmed();
    const int year = form.value(QStringLiteral("Year")).integralValue();
    // The proposed name is the client, a blank, the year and the Finance file extension, for
    // example "Muster AG 2024" followed by the extension.
    const QString proposed
        = QStringLiteral("%1 %2%3").arg(client).arg(year).arg(QString::fromLatin1(FinanceSchema::FileExtension));
    FileRequest request {QStringLiteral("DatabaseNewFile"), QStringLiteral("Neue Buchhaltung speichern unter"),
        m_dataFolder.isEmpty() ? proposed : QDir(m_dataFolder).filePath(proposed), FileFilter, true};
    QString file = suiteUi().askFile(request);
    if (file.isEmpty())
        return;
    // The extension is added when it is missing; the comparison ignores letter case, so an answer
    // that already ends in it in capitals is kept as it is.
    if (!file.endsWith(QString::fromLatin1(FinanceSchema::FileExtension), Qt::CaseInsensitive))
        file += QString::fromLatin1(FinanceSchema::FileExtension);
    const QString fullPath = QFileInfo(file).absoluteFilePath();
    // The open year is closed only once a file has been chosen; cancelling the form or the file
    // question returns earlier and leaves it open.
    DatabaseClose();
    try {
        // The engine's user name goes into the new file.
        FinanceFileBuilder::createNew(fullPath, client, year, m_engine->UserName());
    } catch (const value::Error& e) {
        ui::MsgBox(QStringLiteral("Die neue Buchhaltung konnte nicht angelegt werden:") + CRLF + fullPath + CRLF + CRLF
                + e.description(),
            ui::style::Critical, Title);
        return;
    }
    // Passing false for noRecentFiles puts the new file into the recent files; a failure to open
    // it is reported by DatabaseOpen itself.
    DatabaseOpen(fullPath, false);
}

void SuiteInterface::DatabaseClose()
{
    requireStarted();
    const QString name = m_engine->DatabaseName();
    m_engine->close();
    // The close is traced only when a year was open.
    if (!name.isEmpty())
        Trace(QStringLiteral("Suite"), QStringLiteral("DatabaseClose"), name);
}

QString SuiteInterface::ModuleDatabase(const QString& module) const
{
    requireStarted();
    // The folder settings are built for each call, so a change to suite.conf shows at once; an
    // empty data folder gives "".
    return SuiteFolderSettings(m_dataFolder).moduleDatabase(module);
}

std::shared_ptr<TemplateStore> SuiteInterface::Templates() const
{
    requireStarted();
    return m_templates;
}

std::shared_ptr<suite::PrintSettings> SuiteInterface::PrintSettings() const
{
    requireStarted();
    return m_printSettings;
}

std::shared_ptr<OptionStore> SuiteInterface::Options() const
{
    requireStarted();
    return m_options;
}

void SuiteInterface::setRecentFiles(std::shared_ptr<suite::RecentFiles> recentFiles)
{
    // Null is accepted and needs no Start; DatabaseOpen then skips the recent list.
    m_recentFiles = std::move(recentFiles);
}

} // namespace suite
