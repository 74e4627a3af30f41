/*
 * Sets up the shared fixture for the launcher window tests and the RecordingCore, which records
 * each launcher call to the core and then carries it out on the suite interface. SetUp installs
 * the clock, the core and the window factory, copies the demo years into the temporary folder,
 * starts a suite interface over settings held in memory and fills the core's global slots.
 * TearDown undoes this in the reverse order: windows first, then modules, engine and suite.
 * whenModal waits through the event loop for a modal dialog and answers it, and click presses a
 * named button.
 */
#include "launcher/LauncherTest.h"

#include "core/Globals.h"
#include "core/LauncherWindow.h"
#include "foundation/Config.h"
#include "launcher/LauncherWindows.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SettingsStorage.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/BillingModule.h"
#include "suite/modules/PropertyModule.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "value/Conversions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace launchertest {

void RecordingCore::FinanceDatabaseOpen(const value::Variant& path, bool noRecentFiles)
{
    // The call is recorded before it acts, so it is listed even when the open fails; a missing
    // path records "(ask)", and opening a year with noRecentFiles set records "Open <path> True".
    calls << QStringLiteral("Open %1 %2")
                 .arg(path.isMissing() ? QStringLiteral("(ask)") : value::CStr(path))
                 .arg(noRecentFiles ? QStringLiteral("True") : QStringLiteral("False"));
    const auto& suite = core::goSuiteInterface;
    // Taken before the open, because a failed open can leave no database and no name to go back
    // to. With nothing open beforehand, previous is empty and the no-database state stays.
    const QString previous = core::goFinanceEngine->DatabaseName();
    suite->DatabaseOpen(path, noRecentFiles);
    if (!core::goFinanceEngine->Database() && !previous.isEmpty())
        suite->DatabaseOpen(previous, true);
}

void RecordingCore::FinanceDatabaseNew()
{
    calls << QStringLiteral("New");
    // The open year is closed before the new one is made.
    core::goSuiteInterface->DatabaseClose();
    core::goSuiteInterface->DatabaseNew();
}

void RecordingCore::FinanceDatabaseClose()
{
    calls << QStringLiteral("Close");
    // The call is recorded even when no database is open, but only an open one is closed.
    if (core::goFinanceEngine->Database())
        core::goSuiteInterface->DatabaseClose();
}

void RecordingCore::MainFormHide()
{
    calls << QStringLiteral("MainFormHide");
    if (const auto window = core::LauncherInUse())
        window->Hide();
}

void RecordingCore::HandlerKill()
{
    calls << QStringLiteral("Kill");
    // Only the first call unloads. An unloading window calls HandlerKill again, and that call is
    // recorded and returns here.
    if (m_killed)
        return;
    m_killed = true;
    // gbUseNew decides which global slot holds the window in use. std::exchange empties the slot
    // before Unload, so the global no longer points at a window that is unloading.
    auto& slot = core::gbUseNew ? core::gfrmMain : core::gfrmMainOld;
    if (const auto window = std::exchange(slot, nullptr))
        window->Unload();
}

void LauncherTest::SetUp()
{
    platform::setClock(&clock);
    launcher::setLauncherCore(&core);
    launcher::InstallLauncherWindows();
    ui::setPopupMenuFactory([this] { return popup; });
    // Private copies, so a test may change or protect a year without touching the demo originals.
    files = testsupport::copyDemo(addintest::demoFiles(), folder.path());
    auto storage = std::make_shared<suite::MemorySettingsStorage>();
    storage->write(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("String>Luca D'Angelo"));
    core::goSuiteInterface = std::make_shared<suite::SuiteInterface>(suite::SuiteInterface::Services {
        storage, folder.filePath(QStringLiteral("trace.log")), folder.filePath(QStringLiteral("templates")), QString()});
    core::goSuiteInterface->Start();
    // The engine comes from the started suite, so Start must run first.
    core::goFinanceEngine = core::goSuiteInterface->FinanceEngine();
    core::goReportingModule = std::make_shared<suite::ReportingModule>();
    core::goReportingModule->setInterface(core::goSuiteInterface);
    core::goBillingModule = std::make_shared<suite::BillingModule>();
    core::goPropertyModule = std::make_shared<suite::PropertyModule>();
    core::goRemitexModule = std::make_shared<suite::RemitexModule>();
    core::goRemitexModule->setInterface(core::goSuiteInterface);
    core::goConfig = std::make_shared<foundation::Config>();
    // Selects the newer window, so HandlerKill unloads gfrmMain.
    core::gbUseNew = true;
    core::gbExcelManual = false;
    core::gsVersions = QStringLiteral("Handler (05.02.001 - 24.03.2021)");
}

void LauncherTest::TearDown()
{
    // Windows are unloaded while modules and suite still exist, and deferred deletes are flushed
    // before any global is reset.
    for (auto* slot : {&core::gfrmMain, &core::gfrmMainOld})
        if (const auto window = std::exchange(*slot, nullptr))
            window->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    core::goRemitexModule.reset();
    core::goPropertyModule.reset();
    core::goBillingModule.reset();
    core::goReportingModule.reset();
    core::goFinanceEngine.reset();
    // Terminate runs before the last reference is dropped.
    core::goSuiteInterface->Terminate();
    core::goSuiteInterface.reset();
    core::goConfig.reset();
    ui::setPopupMenuFactory({});
    launcher::setLauncherCore(nullptr);
    platform::setClock(nullptr);
}

QString LauncherTest::yearFile(int year) const
{
    // Indexed from FirstYear; for example, if FirstYear is 2025, yearFile(2026) returns files[1].
    return files[year - suite::DemoDataGenerator::FirstYear];
}

void LauncherTest::openYear(int year)
{
    // Calls the suite directly, so RecordingCore records nothing, and true keeps the year out of
    // the recent files.
    core::goSuiteInterface->DatabaseOpen(yearFile(year), true);
}

namespace {

// Waits for the modal dialog through a few turns of the event loop (the code under test may pump
// events before it opens the dialog).
void answerModal(std::function<void(QWidget*)> answer, int turnsLeft)
{
    // A zero-delay timer fires from the event loop of the dialog's exec. Each turn without a modal
    // widget schedules the next turn with one fewer, and when none are left the assertion reports
    // that no dialog opened.
    QTimer::singleShot(0, [answer = std::move(answer), turnsLeft]() mutable {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog && turnsLeft > 0) {
            answerModal(std::move(answer), turnsLeft - 1);
            return;
        }
        ASSERT_NE(dialog, nullptr) << "no modal dialog opened";
        answer(dialog);
    });
}

} // namespace

void whenModal(std::function<void(QWidget*)> answer)
{
    // Allows 50 turns of the event loop before failing.
    answerModal(std::move(answer), 50);
}

void click(QWidget* parent, const QString& name)
{
    auto* button = parent->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    // A failed assertion only leaves click; the test goes on and reports the failure.
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    button->click();
}

} // namespace launchertest
