/*
 * Builds the command object from a fixed table. Each listed name gets its guard, a
 * case-insensitive position in m_byName, and a default body that raises MethodNotSupported naming
 * the command. The constructor then binds M_Main and hands the object to the add-in wiring, whose
 * binder replaces defaults through bind. Every by-name call goes through position, so an unlisted
 * name raises MethodNotSupported before any guard is checked. Invoke copies the entry it finds,
 * asks notReady about its guard and only then runs the body, letting any error of the body pass to
 * the caller.
 */
#include "core/OnAction.h"

#include "core/AddInWiring.h"
#include "core/Globals.h"
#include "core/LauncherWindow.h"
#include "core/modOnAction.h"
#include "value/Error.h"
#include "value/Required.h"
#include "xl/Application.h"

namespace core {

namespace {

// One row of the static table: the command's spelling as listed and the guard checked before its
// body runs.
struct Listed {
    const char* name;
    OnAction::Guard guard;
};

using Guard = OnAction::Guard;

// Every command, in the order of the command object, with its guard.
const Listed Commands[] = {
    {"M_Main", Guard::None},
    {"F_DatabaseOpenPrevious", Guard::Finance},
    {"F_DatabaseOpenFirst", Guard::Finance},
    {"F_DatabaseOpenYear", Guard::Finance},
    {"F_DatabaseOpenNext", Guard::Finance},
    {"F_DatabaseOpenLast", Guard::Finance},
    {"F_Test", Guard::None},
    {"F_EditEntryEdit", Guard::Finance},
    {"F_EditEntryGoto", Guard::Finance},
    {"F_EditEntryClipboard", Guard::Finance},
    {"F_EditAccounts", Guard::Finance},
    {"F_CreateClient", Guard::Finance},
    {"F_EditOpenBalances", Guard::Finance},
    {"F_EditJournals", Guard::Finance},
    {"F_EditPeriods", Guard::Finance},
    {"F_EditVat", Guard::Finance},
    {"F_EditTaxes", Guard::Finance},
    {"F_EditForeignCurrencies", Guard::Finance},
    {"F_EditForeignCurrenciesAdjust", Guard::Finance},
    {"F_AccountsAnalyze", Guard::Finance},
    {"F_ViewAccountStatement", Guard::None},
    {"F_ViewAccountDetail", Guard::None},
    {"F_ViewBalanceEvolution", Guard::None},
    {"F_ViewAccountsRange", Guard::Finance},
    {"F_ViewSum", Guard::Finance},
    {"F_ViewEntrySearch", Guard::Finance},
    {"F_ViewEntryJournalLimited", Guard::Finance},
    {"F_ViewEntryJournalComplete", Guard::Finance},
    {"F_ViewChooseJournal", Guard::Finance},
    {"F_ViewChooseDefinitive", Guard::Finance},
    {"F_ViewResult", Guard::Finance},
    {"F_ViewBalanceAndIncomeEx", Guard::Finance},
    {"F_ViewOpenBalances", Guard::Finance},
    {"F_ViewClotureBalance", Guard::Finance},
    {"F_ViewAccountPlan", Guard::Finance},
    {"F_ViewAccountCatalog", Guard::Finance},
    {"F_ViewVat", Guard::Finance},
    {"F_ViewTaxes", Guard::Finance},
    {"F_ClotureExecute", Guard::Finance},
    {"F_ClotureManage", Guard::Finance},
    {"F_CloturePrintDeleted", Guard::Finance},
    {"F_ClotureDoDefinitive", Guard::Finance},
    {"F_ViewRefresh", Guard::Finance},
    {"R_PersonsView", Guard::Reporting},
    {"R_PersonsEdit", Guard::Reporting},
    {"R_PersonsDefault", Guard::Reporting},
    {"R_PersonsClear", Guard::Reporting},
    {"R_ProjectTypesView", Guard::Reporting},
    {"R_ProjectTypesEdit", Guard::Reporting},
    {"R_DepartmentsView", Guard::Reporting},
    {"R_DepartmentsEdit", Guard::Reporting},
    {"R_TemplatesView", Guard::Reporting},
    {"R_TemplatesEdit", Guard::Reporting},
    {"R_TemplatesFinanceView", Guard::Reporting},
    {"R_TemplatesFinanceEdit", Guard::Reporting},
    {"R_TypeChargesView", Guard::Reporting},
    {"R_TypeChargesEdit", Guard::Reporting},
    {"R_TypeExpensesView", Guard::Reporting},
    {"R_TypeExpensesEdit", Guard::Reporting},
    {"R_EntriesNew", Guard::Reporting},
    {"R_EntriesChargesSelect", Guard::Reporting},
    {"R_EntriesChargesLast", Guard::Reporting},
    {"R_EntriesChargesProjectAll", Guard::Reporting},
    {"R_EntriesChargesProject", Guard::Reporting},
    {"R_EntriesChargesPersonProjects", Guard::Reporting},
    {"R_EntriesChargesPersonEntries", Guard::Reporting},
    {"R_EntriesChargesDepartment", Guard::Reporting},
    {"R_EntriesChargesProjectType", Guard::Reporting},
    {"R_EntriesChargesTypeCharges", Guard::Reporting},
    {"R_EntriesChargesTypeExpenses", Guard::Reporting},
    {"R_EntriesStructuredProjectAll", Guard::Reporting},
    {"R_EntriesStructuredProject", Guard::Reporting},
    {"R_EntriesWorkSelect", Guard::Reporting},
    {"R_EntriesWorkProjectAll", Guard::Reporting},
    {"R_EntriesWorkProject", Guard::Reporting},
    {"R_EntriesWorkPersonProjects", Guard::Reporting},
    {"R_EntriesWorkPersonEntries", Guard::Reporting},
    {"R_EntriesWorkDepartment", Guard::Reporting},
    {"R_EntriesWorkProjectType", Guard::Reporting},
    {"R_Project", Guard::Reporting},
    {"R_Project3", Guard::Reporting},
    {"R_ProjectsEdit", Guard::Reporting},
    {"R_ProjectsChargesProjectAll", Guard::Reporting},
    {"R_ProjectsChargesPersonProjects", Guard::Reporting},
    {"R_ProjectsChargesPersonEntries", Guard::Reporting},
    {"R_ProjectsChargesDepartment", Guard::Reporting},
    {"R_ProjectsChargesProjectType", Guard::Reporting},
    {"R_ProjectsWorkProjectAll", Guard::Reporting},
    {"R_ProjectsWorkPersonProjects", Guard::Reporting},
    {"R_ProjectsWorkPersonEntries", Guard::Reporting},
    {"R_ProjectsWorkDepartment", Guard::Reporting},
    {"R_ProjectsWorkProjectType", Guard::Reporting},
    {"R_ProjectsAll", Guard::Reporting},
    {"R_ClientsAll", Guard::Reporting},
    {"R_ClientsEdit", Guard::Reporting},
    {"R_ClientsNew", Guard::Reporting},
    {"R_ExtrasTransfer", Guard::Reporting},
    {"R_ExtrasArchive", Guard::Reporting},
    {"R_ExtrasArchiveDelete", Guard::Reporting},
    {"R_ExtrasCalculatorShow", Guard::Reporting},
    {"R_ExportList", Guard::Reporting},
    {"R_ExportEdit", Guard::Reporting},
    {"B_SetsView", Guard::Reporting},
    {"B_SetsEditChoose", Guard::Reporting},
    {"B_SetsNew", Guard::Reporting},
    {"B_RunsEditChoose", Guard::Reporting},
    {"B_RunsNew", Guard::Reporting},
    {"B_RunsExecute", Guard::Reporting},
    {"B_RunsWordExecute", Guard::Reporting},
    {"B_RunsMergerExecute", Guard::Reporting},
    {"B_RunsWordFields", Guard::Reporting},
    {"B_RunsList", Guard::Reporting},
    {"B_EntriesEditChoose", Guard::Reporting},
    {"B_EntriesNew", Guard::Reporting},
    {"B_EntriesList", Guard::Reporting},
    {"B_ImportExecute", Guard::Reporting},
    {"B_ImportBook", Guard::Reporting},
    {"B_ImportClear", Guard::Reporting},
    {"B_ImportList", Guard::Reporting},
    {"B_ControlExec", Guard::Reporting},
    {"B_TestRun", Guard::Reporting},
    {"X_Import", Guard::Remitex},
    {"X_Analyze", Guard::Remitex},
    {"X_Transfer", Guard::Remitex},
    {"X_Book", Guard::Remitex},
    {"X_EditImportData", Guard::Remitex},
    {"X_EditSender", Guard::Remitex},
    {"X_EditReceiver", Guard::Remitex},
    {"X_EditReceiverDefault", Guard::Remitex},
    {"X_ViewSender", Guard::None},
    {"X_ViewReceiver", Guard::None},
    {"X_ViewImportData", Guard::None},
    {"X_ViewPayData", Guard::None},
    {"X_ViewBookedData", Guard::None},
    {"X_BookingText", Guard::None},
    {"T_Main", Guard::None},
    {"L_Main", Guard::None},
    {"L_EditAccounts", Guard::None},
    {"L_EditObjects", Guard::None},
    {"L_OwnerViewStatement", Guard::None},
    {"L_ImmoViewStatement", Guard::None},
    {"L_AllViewBalance", Guard::None},
    {"L_GroupViewBalance", Guard::None},
    {"L_OwnerViewBalance", Guard::None},
    {"L_ImmoViewBalance", Guard::None},
    {"L_TenantViewBalance", Guard::None},
    {"L_OwnerTransferResult", Guard::None},
    {"L_ImmoTransferResult", Guard::None},
    {"L_AllViewResult", Guard::None},
    {"L_GroupViewResult", Guard::None},
    {"L_OwnerViewResult", Guard::None},
    {"L_ImmoViewResult", Guard::None},
    {"L_AllViewTenant", Guard::None},
    {"L_GroupViewTenant", Guard::None},
    {"L_OwnerViewTenant", Guard::None},
    {"L_ImmoViewTenant", Guard::None},
    {"L_TenantViewDetails", Guard::None},
    {"L_TenantMakeBill", Guard::None},
};

// Maps a guard to its module's readiness check, so None never refuses. The return after the switch
// covers a value outside the enum and treats it as not ready.
bool notReady(Guard guard)
{
    switch (guard) {
    case Guard::None: return false;
    case Guard::Finance: return FinanceNotReady();
    case Guard::Reporting: return ReportingNotReady();
    case Guard::Remitex: return RemitexNotReady();
    }
    return true;
}

// The default body of every listed command; the message carries the listed spelling, e.g. "Befehl
// noch nicht verfügbar: F_Test".
[[noreturn]] void notYetAvailable(const QString& name)
{
    throw value::Error(value::err::MethodNotSupported, QStringLiteral("Befehl noch nicht verfügbar: ") + name);
}

} // namespace

// Order matters: every name must be in m_byName before any bind, because bind finds its slot
// through position. Later binds replace earlier ones, so the wiring may also replace M_Main's
// body. If the table held the same name twice, insert would keep the later position, and the
// earlier entry would still appear in CommandNames but could not be reached by name.
OnAction::OnAction()
{
    m_commands.reserve(std::size(Commands));
    for (const Listed& listed : Commands) {
        const QString name = QString::fromLatin1(listed.name);
        // The position is taken before push_back, so it equals the new entry's index; e.g.
        // "F_EditVat" is stored as "f_editvat" -> 15. The lower-case key is what makes lookups
        // ignore letter case.
        m_byName.insert(name.toLower(), int(m_commands.size()));
        // The lambda captures name by value, so the default body still names the command after the
        // loop variable is gone.
        m_commands.push_back({name, listed.guard, [name] { notYetAvailable(name); }});
    }
    bind(QStringLiteral("M_Main"), [this] { M_Main(); });
    // Without a binder, every command except M_Main keeps its default body and raises once its
    // guard passes.
    if (addInWiring().bindCommands)
        addInWiring().bindCommands(*this);
}

// Lower-cases the name before the lookup, so "F_EDITVAT" and "f_editvat" both give 15. A miss
// raises MethodNotSupported with no message text.
std::size_t OnAction::position(const QString& name) const
{
    const auto found = m_byName.constFind(name.toLower());
    if (found == m_byName.constEnd())
        throw value::Error(value::err::MethodNotSupported);
    return std::size_t(*found);
}

// The reference points into m_commands. It stays valid after construction because bind only
// replaces a body and never resizes the vector.
const OnAction::Command& OnAction::command(const QString& name) const
{
    return m_commands[position(name)];
}

// Replaces whatever body the slot held, including the default, so the last bind for a name wins.
void OnAction::bind(const QString& name, std::function<void()> body)
{
    m_commands[position(name)].body = std::move(body);
}

void OnAction::Invoke(const QString& name)
{
    // A copy: the command may run while the command object is replaced.
    const Command entry = command(name);
    // A refused command returns quietly; the unknown-name error has already been raised by command
    // before this point.
    if (notReady(entry.guard))
        return;
    entry.body();
}

// The order is the table's, because the constructor appends entries in table order.
QStringList OnAction::CommandNames() const
{
    QStringList names;
    for (const Command& entry : m_commands)
        names << entry.name;
    return names;
}

OnAction::Guard OnAction::CommandGuard(const QString& name) const
{
    return command(name).guard;
}

// The module named is Finance whenever Finance is not ready, even for a Reporting or Remitex
// guard. Otherwise it is Reporting for a Reporting guard and Remitex for any other refused guard.
// A Finance guard refuses only when FinanceNotReady is true, so it always names Finance. Example:
// a Reporting guard with Finance open but Reporting not ready gives "Keine Reporting Datenbank
// geöffnet.".
QString OnAction::CommandRefusal(const QString& name) const
{
    const Guard guard = command(name).guard;
    if (!notReady(guard))
        return QString();
    const QString module = FinanceNotReady() ? QStringLiteral("Finance")
        : guard == Guard::Reporting          ? QStringLiteral("Reporting")
                                             : QStringLiteral("Remitex");
    return QStringLiteral("Keine %1 Datenbank geöffnet.").arg(module);
}

// Going through Invoke gives a direct call the same guard and the same currently bound body as a
// menu call.
void OnAction::F_EditVat()
{
    Invoke(QStringLiteral("F_EditVat"));
}

// Required raises before anything else happens when no spreadsheet application exists, so the
// launcher is then not shown. Otherwise the application is hidden first and the launcher shown
// after.
void OnAction::M_Main()
{
    value::Required(goXLApp).setVisible(false);
    LauncherRequired()->Show();
}

} // namespace core
