/*
 * Implements the property commands through one shared sequence of steps. Each entry point calls
 * ready() first, which gates every later use of the module. It then gets a ';'-separated list of
 * account IDs from a module list member through chosen(), or takes it from the module directly.
 * Next it shows the settings dialog, and finally launches one report per parsed ID through
 * core::LaunchReport wrapped in core::LaunchTrapped. The file-level gSettings is the only state
 * the steps share: an Ask*Settings function fills it and the TLWrite* writers that follow read it,
 * so the ask must come first. The closing transfers instead run a ClosingBookings member and write
 * a tag-filtered journal per closed account.
 */
#include "views/property/modLiegen.h"

#include "core/Globals.h"
#include "core/ReportLaunch.h"
#include "foundation/Keyboard.h"
#include "foundation/SqlText.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/PropertyModule.h"
#include "suite/property/ClosingBookings.h"
#include "suite/property/GroupAccountList.h"
#include "suite/property/PropertyGroupAccount.h"
#include "suite/property/PropertyOwner.h"
#include "suite/property/PropertySetup.h"
#include "suite/property/RealEstate.h"
#include "suite/property/TenantChooser.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/billing/BillingLaunchers.h"
#include "views/finance/JournalLaunchers.h"
#include "views/finance/TreeLaunchers.h"
#include "views/property/TLViewResult.h"
#include "views/property/TLViewTenant.h"
#include "views/property/TLViewTenantBalance.h"
#include "views/property/TLViewTenantDetails.h"

#include <cmath>

namespace views {

using value::Variant;

namespace {

// Written by AskArrearsSettings, AskRosterSettings and AskDetailsSettings, and read by the
// TLWrite* writers. Each ask sets only some fields, and the others keep whatever an earlier ask
// left. Each writer reads only the fields its own ask sets: the roster writer reads DueDate, Mode
// and Description, which are exactly what AskRosterSettings sets.
LiegenSettings gSettings;

// Caption of the message box that ready() shows.
const QString Title = QStringLiteral("Liegenschaften");

// Callers reach this only after ready() has confirmed that core::goPropertyModule is set.
suite::PropertyModule& module()
{
    return value::Required(core::goPropertyModule);
}

// False, after the message, when the module cannot work.
bool ready()
{
    // An empty refusal means that every check in PropertyRefusal passed.
    const QString refusal = PropertyRefusal();
    if (refusal.isEmpty())
        return true;
    ui::MsgBox(refusal, ui::style::Exclamation, Title);
    return false;
}

// The caption is set before the list member is called, so the choice it shows carries this prompt.
// Callers treat an empty result as no choice and parse the rest with AccountListItems.
QString chosen(const QString& prompt, QString (suite::PropertyModule::*list)() const)
{
    module().setSelectionCaption(prompt);
    return (module().*list)();
}

std::shared_ptr<suite::PropertySettingsDialog> settingsDialog()
{
    // Fetched anew from the module's Setup on each call. Each ask reads its values right after
    // showing it.
    return value::Required(module().Setup()).SettingsDialog();
}

// Copies all five fields into gSettings even when the dialog was cancelled. The false return on
// cancel is what keeps callers from writing any report. Tolerance goes through a Variant and CInt
// to become an int.
bool AskArrearsSettings(const QString& kind)
{
    const auto dialog = settingsDialog();
    dialog->ShowForBalance(kind, 0);
    gSettings.DueDate = dialog->DueDate();
    gSettings.CashDate = dialog->CashDate();
    gSettings.Mode = dialog->Mode();
    gSettings.Tolerance = value::CInt(Variant(dialog->Tolerance()));
    gSettings.Description = dialog->Description();
    return !dialog->Canceled();
}

// Sets only DueDate, Mode and Description. CashDate and Tolerance keep their earlier values, and
// TLWriteTenant does not read them.
bool AskRosterSettings(const QString& kind)
{
    const auto dialog = settingsDialog();
    dialog->ShowForTenant(kind);
    gSettings.DueDate = dialog->DueDate();
    gSettings.Mode = dialog->Mode();
    gSettings.Description = dialog->Description();
    return !dialog->Canceled();
}

// The tenants below an account of the record's kind; "" when it has no record.
template <class R> QString TenantIDsOf(long id)
{
    // The record of type R is built on the module's Books and positioned on the account. An empty
    // Name means the account has no record of that type, so the balance report gets an empty
    // tenant list rather than the IDs of another record.
    R record(module().Books());
    record.setAccount(Variant(std::int32_t(id)));
    return record.Name().isEmpty() ? QString() : record.TenantIDs();
}

// Runs one balance report. The account is null when the command covers the chosen tenants as a
// whole, and is the account's EngineAccount when one report is written per account.
void TLWriteTenantBalance(const QString& tenants, const std::shared_ptr<suite::EngineAccount>& account)
{
    core::LaunchTrapped([&] {
        core::LaunchReport<TLViewTenantBalance>(QStringLiteral("TLTenantViewBalance"), [&](TLViewTenantBalance& v) {
            v.AccIDs = tenants;
            v.DueDate = gSettings.DueDate;
            v.CashDate = gSettings.CashDate;
            v.Account = account;
            v.Mode = gSettings.Mode;
            v.Description = gSettings.Description;
            v.Tolerance = gSettings.Tolerance;
        });
    });
}

// ShowAllTenantRoster calls this with account 0 and kind "Alle"; the per-account commands pass
// each parsed ID.
void TLWriteTenant(long id, const QString& kind)
{
    core::LaunchTrapped([&] {
        core::LaunchReport<TLViewTenant>(QStringLiteral("TLViewTenant"), [&](TLViewTenant& v) {
            v.AccID = id;
            v.TypeName = kind;
            v.Mode = gSettings.Mode;
            v.DueDate = gSettings.DueDate;
            v.Description = gSettings.Description;
        });
    });
}

// Sets only DueDate and Description, the two values TLWriteTenantDetails reads.
bool AskDetailsSettings()
{
    const auto dialog = settingsDialog();
    dialog->ShowForDetails();
    gSettings.DueDate = dialog->DueDate();
    gSettings.Description = dialog->Description();
    return !dialog->Canceled();
}

void TLWriteTenantDetails(long id)
{
    core::LaunchTrapped([&] {
        core::LaunchReport<TLViewTenantDetails>(QStringLiteral("TL_TenantViewDetails"), [&](TLViewTenantDetails& v) {
            v.AccID = id;
            v.DueDate = gSettings.DueDate;
            v.Description = gSettings.Description;
        });
    });
}

// Order of steps: ready, choose, ask once, then one balance report per account. The dialog is
// shown once for the whole list. An empty choice ends before the dialog appears. The loop runs to
// the end of the list.
template <class R>
void ShowArrearsPer(const QString& prompt, QString (suite::PropertyModule::*list)() const, const QString& kind)
{
    if (!ready())
        return;
    const QString ids = chosen(prompt, list);
    if (ids.isEmpty() || !AskArrearsSettings(kind))
        return;
    // The list is parsed completely before the loop body runs, so an item that is not a number
    // throws before any report is written.
    for (const long id : AccountListItems(ids)) {
        const QString tenants = TenantIDsOf<R>(id);
        TLWriteTenantBalance(
            tenants, value::Required(core::goFinanceEngine).Accounts()->Item(Variant(std::int32_t(id))));
    }
}

// An empty ID string parses to an empty list, so no roster is written.
void WriteTenantRosters(const QString& ids, const QString& kind)
{
    for (const long id : AccountListItems(ids))
        TLWriteTenant(id, kind);
}

void ShowRostersPer(const QString& prompt, QString (suite::PropertyModule::*list)() const, const QString& kind)
{
    if (!ready())
        return;
    // Unlike the arrears commands, an empty choice is not checked here: the dialog is still shown,
    // and WriteTenantRosters then writes nothing.
    const QString ids = chosen(prompt, list);
    if (AskRosterSettings(kind))
        WriteTenantRosters(ids, kind);
}

// Takes the dates, mode and description as parameters rather than from gSettings, so the balance
// sheets leave the shared settings untouched.
void TLWriteResult(long id, const QString& kind, value::Date endDate, int mode, const QString& description)
{
    core::LaunchTrapped([&] {
        core::LaunchReport<TLViewResult>(QStringLiteral("TLViewResult"), [&](TLViewResult& v) {
            v.AccountInfo = Variant(std::int32_t(id));
            v.TypeText = kind;
            v.EndDate = endDate;
            v.Mode = mode;
            v.Description = description;
        });
    });
}

// One balance sheet per account of the list, with the values of one showing of the settings.
void WriteBalanceSheets(const QString& ids, const QString& kind)
{
    // An empty list returns before the dialog is shown.
    if (ids.isEmpty())
        return;
    const auto dialog = settingsDialog();
    dialog->ShowForResult();
    if (dialog->Canceled())
        return;
    // The dialog's CashDate becomes each sheet's EndDate. All accounts get the values from the
    // same single showing.
    for (const long id : AccountListItems(ids))
        TLWriteResult(id, kind, dialog->CashDate(), dialog->Mode(), dialog->Description());
}

void ShowBalanceSheetsPer(const QString& prompt, QString (suite::PropertyModule::*list)() const, const QString& kind)
{
    if (ready())
        WriteBalanceSheets(chosen(prompt, list), kind);
}

// The result report (master/detail sheet of a collective account) of each account over the whole
// year. Esc stops the list after the statement being written.
void WriteStatements(const QString& ids)
{
    for (const long id : AccountListItems(ids)) {
        // The ID is turned back into decimal text because WriteResult takes the account as a
        // string.
        views::WriteResult(QString::number(id),
            {.JournalsToExclude = QString(), .DateBeg = Variant::null(), .DateEnd = Variant::null()});
        if (foundation::EscapePressed())
            break;
    }
}

// No settings dialog is shown; an empty choice parses to no statements.
void ShowStatementsPer(const QString& prompt, QString (suite::PropertyModule::*list)() const)
{
    if (ready())
        WriteStatements(chosen(prompt, list));
}

// The module's closing bookings, then the journal of each closed account's closing bookings.
void TransferResults(void (suite::ClosingBookings::*close)(), const QString& titleText, const QString& sheetText)
{
    if (!ready())
        return;
    // The member pointer chooses CloseOwners or CloseProperties, and the chosen member runs before
    // the accounts are read.
    const auto closing = module().ClosingBookings();
    (value::Required(closing).*close)();
    const auto accounts = closing->Accounts();
    // A null account list means there is nothing to show, so no journal is written.
    if (!accounts)
        return;
    for (auto account : *accounts) {
        if (foundation::EscapePressed())
            break;
        // Tag may set Canceled. Cancelling skips only this account's journal, and the walk goes on
        // to the next account.
        const QString tag = closing->Tag(account);
        if (closing->Canceled())
            continue;
        views::ShowAfterBooking(QStringLiteral("Die Abschlussbuchungen sind gebucht."), [&] {
            // Worked example: sheetText "Abschluss(E) " and account code "1020" give the sheet
            // name "Abschluss(E) 1020". The title joins titleText with the account's display name
            // in the same way.
            views::WriteJournal({.Where = ClosingJournalWhere(tag),
                .WhereTxt = titleText + account->DisplayName(),
                .LastEntriesCount = 0,
                .SortMode = 0,
                .OwnersEntriesOnly = false,
                .EntryJournalOnly = false,
                .SheetName = sheetText + account->Code()});
        });
    }
}

} // namespace

// Read-only access to the settings the last ask stored.
const LiegenSettings& KeptSettings()
{
    return gSettings;
}

// Worked example: "3; 7;;12" splits into "3", " 7", "" and "12". Walked from the back and trimmed,
// this gives 12, then skips "", then 7 and 3, so the result is [12, 7, 3]. An empty string gives
// an empty list. An item toLong rejects, including one too large for a long, throws.
QList<long> AccountListItems(const QString& list)
{
    QList<long> items;
    const QStringList parts = list.split(QLatin1Char(';'));
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        const QString item = part->trimmed();
        if (item.isEmpty())
            continue;
        bool ok = false;
        const long id = item.toLong(&ok);
        if (!ok)
            throw value::Error(value::err::TypeMismatch, QStringLiteral("Keine Kontonummer: ") + item);
        items << id;
    }
    return items;
}

QString ClosingJournalWhere(const QString& tag)
{
    // For example, tag AB becomes *AB*, with AB first run through LikeEscape, and the whole
    // pattern is quoted by StrQuote inside "((viewBookEntries.Tags) Like ...)".
    return QStringLiteral("((viewBookEntries.Tags) Like ")
        + foundation::StrQuote(QLatin1Char('*') + foundation::LikeEscape(tag) + QLatin1Char('*')) + QLatin1Char(')');
}

QString PropertyRefusal()
{
    // The checks run in this order because the later ones dereference the pointers the earlier
    // ones test. The first failing check decides the message.
    if (!core::goPropertyModule)
        return QStringLiteral("Liegenschaften: das Modul ist nicht geladen.");
    if (!core::goFinanceEngine || !core::goFinanceEngine->Database())
        return QStringLiteral("Liegenschaften: keine Finanzbuchhaltung geöffnet.");
    if (!core::goPropertyModule->DatabaseIsOpen())
        return QStringLiteral("Liegenschaften: keine Datenbank geöffnet (Leistungserfassung).");
    return QString();
}

void OpenAccountsEditor()
{
    // Both editor commands make the same call and differ only in the flag passed to AccountsEdit.
    if (ready())
        module().AccountsEdit(false);
}

void OpenObjectsEditor()
{
    if (ready())
        module().AccountsEdit(true);
}

void ShowOwnerStatements()
{
    ShowStatementsPer(QStringLiteral("Eigentümer für Abrechnung auswählen"), &suite::PropertyModule::OwnerIDs);
}

void ShowPropertyStatements()
{
    ShowStatementsPer(QStringLiteral("Liegenschaften für Abrechnung auswählen"), &suite::PropertyModule::PropertyIDs);
}

// Writes one balance report for all chosen tenants together: the whole ID string becomes AccIDs
// and the account is null, with no per-account loop.
void ShowTenantArrears()
{
    if (!ready())
        return;
    const QString ids
        = chosen(QStringLiteral("Mieter für Ausstandsliste auswählen"), &suite::PropertyModule::TenantIDs);
    if (ids.isEmpty() || !AskArrearsSettings(QStringLiteral("Mieter")))
        return;
    TLWriteTenantBalance(ids, nullptr);
}

void ShowGroupArrears()
{
    // The record type must match the list: group accounts use PropertyGroupAccount, owners use
    // PropertyOwner and properties use RealEstate. This lets TenantIDsOf find each chosen
    // account's tenants.
    ShowArrearsPer<suite::PropertyGroupAccount>(QStringLiteral("Sammelkonto für Ausstandsliste auswählen"),
        &suite::PropertyModule::GroupAccountIDs, QStringLiteral("Sammelkonto"));
}

void ShowOwnerArrears()
{
    ShowArrearsPer<suite::PropertyOwner>(QStringLiteral("Eigentümer für Ausstandsliste auswählen"),
        &suite::PropertyModule::OwnerIDs, QStringLiteral("Eigentümer"));
}

void ShowPropertyArrears()
{
    ShowArrearsPer<suite::RealEstate>(QStringLiteral("Liegenschaften für Ausstandsliste auswählen"),
        &suite::PropertyModule::PropertyIDs, QStringLiteral("Liegenschaften"));
}

void TransferOwnerResults()
{
    // The "(E)" prefix marks owner closings in the journal sheet names; the property transfer uses
    // "(L)".
    TransferResults(&suite::ClosingBookings::CloseOwners, QStringLiteral("Abschlussbuchungen Eigentümer: "),
        QStringLiteral("Abschluss(E) "));
}

void TransferPropertyResults()
{
    TransferResults(&suite::ClosingBookings::CloseProperties, QStringLiteral("Abschlussbuchungen Liegenschaft: "),
        QStringLiteral("Abschluss(L) "));
}

void ShowAllBalanceSheets()
{
    // No chooser is shown; every group account ID the module lists gets its own sheet, in the same
    // ';' format AccountListItems parses.
    if (ready())
        WriteBalanceSheets(module().GroupAccounts()->IDs(), QStringLiteral("Sammelkonto"));
}

void ShowGroupBalanceSheets()
{
    ShowBalanceSheetsPer(QStringLiteral("Sammelkonto für Bilanz auswählen"), &suite::PropertyModule::GroupAccountIDs,
        QStringLiteral("Sammelkonto"));
}

void ShowOwnerBalanceSheets()
{
    ShowBalanceSheetsPer(
        QStringLiteral("Eigentümer für Bilanz auswählen"), &suite::PropertyModule::OwnerIDs, QStringLiteral("Eigentümer"));
}

void ShowPropertyBalanceSheets()
{
    ShowBalanceSheetsPer(QStringLiteral("Liegenschaften für Bilanz auswählen"), &suite::PropertyModule::PropertyIDs,
        QStringLiteral("Liegenschaft"));
}

void ShowAllTenantRoster()
{
    // Writes a single roster for account 0 and kind "Alle", with no chooser.
    if (ready() && AskRosterSettings(QStringLiteral("Alle")))
        TLWriteTenant(0, QStringLiteral("Alle"));
}

void ShowGroupTenantRosters()
{
    ShowRostersPer(QStringLiteral("Sammelkonto für Mieterspiegel auswählen"), &suite::PropertyModule::GroupAccountIDs,
        QStringLiteral("Sammelkonto"));
}

void ShowOwnerTenantRosters()
{
    ShowRostersPer(QStringLiteral("Eigentümer für Mieterspiegel auswählen"), &suite::PropertyModule::OwnerIDs,
        QStringLiteral("Eigentümer"));
}

void ShowPropertyTenantRosters()
{
    ShowRostersPer(QStringLiteral("Liegenschaften für Mieterspiegel auswählen"), &suite::PropertyModule::PropertyIDs,
        QStringLiteral("Liegenschaft"));
}

void ShowTenantDataSheets()
{
    if (!ready())
        return;
    const QString ids = chosen(QStringLiteral("Mieter für Datenblatt auswählen"), &suite::PropertyModule::TenantIDs);
    if (ids.isEmpty() || !AskDetailsSettings())
        return;
    for (const long id : AccountListItems(ids)) {
        // Esc is checked before each sheet, so pressing it before the first sheet means no sheet
        // is written.
        if (foundation::EscapePressed())
            break;
        TLWriteTenantDetails(id);
    }
}

void MakeTenantBill()
{
    if (!ready())
        return;
    const auto chooser = module().TenantChooser();
    // The chooser is shown before the Canceled check; only a confirmed tenant's RecordID reaches
    // TBWriteRun, with empty strings and a null variant for the other arguments.
    value::Required(chooser).Show();
    if (chooser->Canceled())
        return;
    views::TBWriteRun(chooser->RecordID(), QString(), QString(), Variant::null());
}

} // namespace views
