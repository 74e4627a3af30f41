// The Finance database on behalf of the Handler and the launcher windows (see StartUp.h).

#include "value/ErrorTraps.h"
#include "core/Globals.h"
#include "core/LauncherWindow.h"
#include "core/StartUp.h"
#include "jet/Database.h"
#include "platform/EventPump.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "xl/Application.h"

namespace core {

namespace {

// Carriage return plus line feed, the line break placed between the sentences of the message boxes
// below.
const QString CRLF = QStringLiteral("\r\n");

// An amount as plain decimal text: the locale's decimal mark, no grouping, no trailing zeros.
QString amountText(value::Currency amount)
{
    return value::CStr(value::Variant(amount));
}

} // namespace

bool FinanceDatabaseIsOpen()
{
    // A local copy of the shared slot keeps the engine alive while Database() is asked; the result
    // is true only with an engine that has a database.
    const auto financeEngine = goFinanceEngine;
    return financeEngine && financeEngine->Database();
}

void FinanceDatabaseOpen(const value::Variant& DatabaseName, bool NoRecentFiles)
{
    // Taken before the attempt so that a failed open can reopen it below; empty when nothing was
    // open, and then nothing is reopened.
    const QString previous = FinanceDatabaseIsOpen() ? value::Required(goFinanceEngine).DatabaseName() : QString();
    bool statusBarShown = true;
    // Each preparatory step runs in its own value::ErrorsIgnored call; the status bar's visibility
    // before the open is kept in statusBarShown for the failure path.
    value::ErrorsIgnored([] { value::Required(goXLApp).setCursor(xl::xlWait); });
    value::ErrorsIgnored([&] {
        statusBarShown = value::Required(goXLApp).DisplayStatusBar();
        value::Required(goXLApp).setDisplayStatusBar(true);
    });
    // Pending host events run here and again right after the suite's open.
    value::ErrorsIgnored([] { platform::eventPump().processEvents(); });
    value::ErrorsIgnored([] { value::Required(goXLApp).setStatusBar(QStringLiteral("Datenbankdatei wird geöffnet...")); });
    value::ErrorsIgnored([] {
        if (!gbUseNew)
            LauncherRequired()->ControlsRefresh(true);
    });
    value::ErrorsIgnored([&] { value::Required(goSuiteInterface).DatabaseOpen(DatabaseName, NoRecentFiles); });
    value::ErrorsIgnored([] { platform::eventPump().processEvents(); });

    // Failure path: the previous database is reopened with NoRecentFiles true, so it is not added
    // to the recent files, and the status bar gets back its earlier visibility.
    if (!FinanceDatabaseIsOpen()) {
        if (!previous.isEmpty())
            value::Required(goSuiteInterface).DatabaseOpen(previous, true);
        value::Required(goXLApp).setDisplayStatusBar(statusBarShown);
        // The status bar tells what is open now, not the attempt.
        StatusBarUpdate();
        value::Required(goXLApp).setCursor(xl::xlDefault);
        return;
    }
    StatusBarUpdate();
    // Only after a successful open is a non-zero opening balance difference offered for restore.
    OpeningBalanceCheck();
    value::Required(goXLApp).setCursor(xl::xlDefault);
}

void FinanceDatabaseNew()
{
    // Any open database is closed first, so a DatabaseNew that fails leaves none open and only the
    // status bar is updated.
    value::Required(goSuiteInterface).DatabaseClose();
    value::Required(goSuiteInterface).DatabaseNew();
    if (!FinanceDatabaseIsOpen()) {
        StatusBarUpdate();
        return;
    }
    // The message names the file that DatabaseNew has just created.
    ui::MsgBox(QStringLiteral("Die erste Datenbankdatei für die gerade neu eröffnete Buchhaltung wurde erstellt: ")
            + CRLF + CRLF + value::Required(goFinanceEngine).DatabaseName(),
        ui::style::Information, QStringLiteral("Tarvel Suite 5"));
    StatusBarUpdate();
}

void FinanceDatabaseClose()
{
    if (!FinanceDatabaseIsOpen())
        return;
    // Checked while the database is still open; after DatabaseClose the engine has nothing to
    // check.
    OpeningBalanceCheck();
    value::Required(goSuiteInterface).DatabaseClose();
    StatusBarUpdate();
}

void StatusBarUpdate()
{
    // Without a database, false is passed so the add-in's text leaves the status bar.
    if (!FinanceDatabaseIsOpen()) {
        value::Required(goXLApp).setStatusBar(false);
        return;
    }
    auto& financeEngine = value::Required(goFinanceEngine);
    const auto client = financeEngine.Client();
    // Example: year end in 2021, client name " Nord ", file books.db gives "2021-Nord
    // [books.db]"; without a client the name part is empty, "2021-  [books.db]".
    QString text = QString::number(financeEngine.YearEnd().year()) + QLatin1Char('-')
        + (client ? client->Name().trimmed() : QString()) + QStringLiteral("  [") + financeEngine.DatabaseName()
        + QLatin1Char(']');
    // Year states of 3 and above get the archived suffix.
    if (financeEngine.YearState() >= 3)
        text += QStringLiteral(" (archiviert)");
    value::Required(goXLApp).setStatusBar(text);
}

void OpeningBalanceCheck()
{
    auto& financeEngine = value::Required(goFinanceEngine);
    const value::Currency difference = financeEngine.OpeningBalanceDifference();
    // A balanced opening balance asks nothing.
    if (difference.isZero())
        return;
    // Yes writes to the books: No is the default.
    const int yesNo = ui::style::YesNo + ui::style::Critical + ui::style::DefaultButton2;
    // Only Yes goes on; No or any other answer leaves the books as they are.
    if (ui::MsgBox(QStringLiteral("Eine Differenz wurde in der Eröffnungsbilanz festgestellt (")
                + amountText(difference) + QStringLiteral("). ") + CRLF
                + QStringLiteral("Wollen Sie die gesicherte Version der Eröffnungsbilanz zurückladen?"),
            yesNo, ui::HandlerTitle)
        != ui::Answer::Yes)
        return;
    const value::Currency saved = financeEngine.SavedOpeningBalanceDifference();
    // A balanced saved version is restored without a second question; an unbalanced one needs a
    // second Yes after its own difference is shown.
    if (saved.isZero()) {
        financeEngine.OpeningBalanceRestore();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Die gesicherte Eröffnungsbilanz ist ebenfalls nicht ausgeglichen (")
                + amountText(saved) + QStringLiteral(").") + CRLF
                + QStringLiteral("Wollen Sie sie trotzdem zurückladen?"),
            yesNo, ui::HandlerTitle)
        == ui::Answer::Yes)
        financeEngine.OpeningBalanceRestore();
}

bool BookingDatabaseIsOpen(const QString& DatabaseName)
{
    // Case-insensitive, so "C:\Books\A.db" matches "c:\books\a.db"; false whenever no Finance
    // database is open.
    return FinanceDatabaseIsOpen()
        && value::Required(goFinanceEngine).DatabaseName().compare(DatabaseName, Qt::CaseInsensitive) == 0;
}

void BookingDatabaseError(const QString& DatabaseName, const QString& failureDescription)
{
    // The application's name titles the two messages about a missing or different database; the
    // last message uses the suite's fixed title.
    const QString title = value::Required(goXLApp).Name();
    // Three cases: no database open, a different one open, or the named one open, where the
    // caller's failureDescription is shown as given.
    if (!FinanceDatabaseIsOpen()) {
        ui::MsgBox(
            QStringLiteral("Momentan ist keine Datenbank offen. Buchung kann nicht in Buchungsdialog geholt werden!"),
            ui::style::Exclamation, title);
        return;
    }
    if (!BookingDatabaseIsOpen(DatabaseName)) {
        ui::MsgBox(QStringLiteral("Die aktuelle Datenbank heisst ") + value::Required(goFinanceEngine).DatabaseName() + CRLF
                + CRLF + QStringLiteral("Die gewählte Buchung ist in ") + DatabaseName
                + QStringLiteral(". Diese Datenbank ist nicht offen, und die Buchung kann deswegen nicht in "
                                 "Buchungsdialog geöffnet werden."),
            ui::style::Exclamation, title);
        return;
    }
    ui::MsgBox(failureDescription, ui::style::Critical, QStringLiteral("Tarvel Suite 5"));
}

} // namespace core
