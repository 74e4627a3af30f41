#include "suite/modules/DatabaseModule.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "suite/dialogs/FileRequest.h"
#include "suite/dialogs/SuiteUi.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/DatabaseUsers.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/DatabaseMaintenance.h"
#include "ui/MessageBox.h"
#include "ui/ProgressWindow.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/ErrorTraps.h"
#include "xl/Application.h"

#include <QFileInfo>
#include <optional>

namespace suite {

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString givenPath(const value::Variant& path)
{
    return path.hasValue() ? value::CStr(path).trimmed() : QString();
}

// What the open is doing while it takes long is told where the user looks: on the status bar while
// the spreadsheet shows, which shows again what it showed before once the guard ends; else (the
// launcher windows show) in a progress window titled with the module's name, closed when it ends.
class StatusText {
public:
    StatusText(std::shared_ptr<xl::Application> application, QString title)
        : m_application(std::move(application))
        , m_title(std::move(title))
    {
    }
    ~StatusText()
    {
        if (m_before)
            value::ErrorsIgnored([&] { m_application->setStatusBar(*m_before); });
        if (m_progressShown)
            ui::progressWindow().close();
    }
    StatusText(const StatusText&) = delete;
    StatusText& operator=(const StatusText&) = delete;

    void show(const QString& text)
    {
        if (m_application && m_application->Visible()) {
            if (!m_before)
                m_before = m_application->StatusBar();
            m_application->setStatusBar(text);
        } else {
            ui::progressWindow().show(m_title, text);
            m_progressShown = true;
        }
        // The spreadsheet's window follows the application every tenth of a second, and a window
        // paints what changed when events are processed again: the text shows before the file keeps
        // this thread busy.
        platform::eventPump().processEvents();
        platform::clock().sleepMs(WindowFollowsMs);
        platform::eventPump().processEvents();
        platform::eventPump().processEvents();
    }

private:
    static constexpr int WindowFollowsMs = 150;
    std::shared_ptr<xl::Application> m_application;
    QString m_title;
    std::optional<value::Variant> m_before;
    bool m_progressShown = false;
};

} // namespace

DatabaseModule::DatabaseModule(QString moduleName, QString fileFilter)
    : m_moduleName(std::move(moduleName))
    , m_fileFilter(std::move(fileFilter))
{
}

void DatabaseModule::DatabaseOpen(const value::Variant& path)
{
    QString file = givenPath(path);
    if (file.isEmpty()) {
        file = suiteUi().askFile(
            {m_moduleName + QStringLiteral("DatabaseOpen"), m_moduleName + QStringLiteral(" Datenbank öffnen"),
                QFileInfo(DatabaseName()).absolutePath(), m_fileFilter, false});
        if (file.isEmpty())
            return;
    }
    QString upgraded;
    try {
        StatusText status(Interface() ? Interface()->ExcelApp() : nullptr, m_moduleName);
        upgraded = ModuleSchema::checkFile(file, m_moduleName, [&status](const QString& text) { status.show(text); });
        databaseOpen(file);
    } catch (const value::Error& e) {
        ui::MsgBox(QStringLiteral("Die Datenbankdatei konnte nicht geöffnet werden:") + CRLF + file + CRLF + CRLF
                + e.description(),
            ui::style::Critical, m_moduleName);
    }
    if (upgraded.isEmpty() || !Interface())
        return;
    try {
        Interface()->Trace(m_moduleName, upgraded);
    } catch (const value::Error&) {
        // The file is open all the same: a trace file that cannot be written does not undo that.
    }
}

void DatabaseModule::DatabaseClose()
{
    databaseClose();
}

void DatabaseModule::DatabaseNew(const value::Variant& path)
{
    QString file = givenPath(path);
    if (file.isEmpty()) {
        file = suiteUi().askFile({m_moduleName + QStringLiteral("DatabaseNew"),
            QStringLiteral("Neue ") + m_moduleName + QStringLiteral(" Datenbank"),
            QFileInfo(DatabaseName()).absolutePath(), m_fileFilter, true});
        if (file.isEmpty())
            return;
    }
    const QString extension = ModuleSchema::fileExtension(m_moduleName);
    if (!file.endsWith(extension, Qt::CaseInsensitive))
        file += extension;
    try {
        ModuleSchema::createFile(QFileInfo(file).absoluteFilePath(), m_moduleName);
    } catch (const value::Error& e) {
        ui::MsgBox(QStringLiteral("Die neue Datenbank konnte nicht erstellt werden:") + CRLF + file + CRLF + CRLF
                + e.description(),
            ui::style::Critical, m_moduleName);
        return;
    }
    DatabaseOpen(file);
}

void DatabaseModule::DatabaseVerify()
{
    const QString file = DatabaseName();
    if (!file.isEmpty())
        DatabaseMaintenance::verifyAndReport(file, m_moduleName);
}

bool DatabaseModule::DatabaseCompact(const value::Variant&)
{
    const QString file = DatabaseName();
    if (file.isEmpty())
        return false;
    databaseClose();
    const bool compacted = DatabaseMaintenance::compactAndReport(file, m_moduleName);
    DatabaseOpen(file);
    return compacted && DatabaseIsOpen();
}

std::shared_ptr<DatabaseUsers> DatabaseModule::Users() const
{
    QString user;
    try {
        if (Interface())
            user = Interface()->FinanceEngine()->UserName();
    } catch (const value::Error&) {
        // A suite that is not started has no user yet.
    }
    return std::make_shared<DatabaseUsers>(DatabaseName(), user);
}

} // namespace suite
