// The time-and-fee commands: master data, editors, reports by selection code, extras.

#include "views/reporting/ReportingCommands.h"

#include "core/OnAction.h"

#include "core/EditorWindowForm.h"
#include "core/Globals.h"
#include "foundation/Screen.h"
#include "suite/modules/ReportingEntryEditor.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/ArchiveHelper.h"
#include "suite/reporting/CodeTableEditor.h"
#include "suite/reporting/ProjectEditor.h"
#include "ui/MessageBox.h"
#include "value/Required.h"
#include "views/reporting/ReportSelection.h"
#include "views/reporting/ReportingLaunchers.h"
#include "views/reporting/TRRun.h"
#include "views/reporting/modReporting1.h"
#include "xl/Application.h"

namespace views {

using namespace core;

namespace {

// Each bound command calls this when it runs, so core::goReportingModule is read at invocation
// rather than at binding.
suite::ReportingModule& module()
{
    return value::Required(goReportingModule);
}

// The reports by selection code: kind, work report, code.
struct Selection {
    // The command name bound; its kind, work and selType go unchanged to ReportSelect.
    const char* name;
    int kind;
    bool work;
    int selType;
};

// Two names can share one set of values: R_Project and R_EntriesChargesProject both bind kind 1,
// no work, code 102. The kind 2 rows use only codes 101 and 103 to 106.
const Selection Selections[] = {
    {"R_EntriesChargesSelect", 1, false, 100},
    {"R_EntriesChargesLast", 1, false, 112},
    {"R_EntriesChargesProjectAll", 1, false, 101},
    {"R_EntriesChargesProject", 1, false, 102},
    {"R_EntriesChargesPersonProjects", 1, false, 103},
    {"R_EntriesChargesPersonEntries", 1, false, 104},
    {"R_EntriesChargesDepartment", 1, false, 105},
    {"R_EntriesChargesProjectType", 1, false, 106},
    {"R_EntriesChargesTypeCharges", 1, false, 107},
    {"R_EntriesChargesTypeExpenses", 1, false, 108},
    {"R_EntriesStructuredProjectAll", 1, false, 110},
    {"R_EntriesStructuredProject", 1, false, 109},
    {"R_Project", 1, false, 102},
    {"R_EntriesWorkSelect", 1, true, 100},
    {"R_EntriesWorkProjectAll", 1, true, 101},
    {"R_EntriesWorkProject", 1, true, 102},
    {"R_EntriesWorkPersonProjects", 1, true, 103},
    {"R_EntriesWorkPersonEntries", 1, true, 104},
    {"R_EntriesWorkDepartment", 1, true, 105},
    {"R_EntriesWorkProjectType", 1, true, 106},
    {"R_ProjectsChargesProjectAll", 2, false, 101},
    {"R_ProjectsChargesPersonProjects", 2, false, 103},
    {"R_ProjectsChargesPersonEntries", 2, false, 104},
    {"R_ProjectsChargesDepartment", 2, false, 105},
    {"R_ProjectsChargesProjectType", 2, false, 106},
    {"R_ProjectsWorkProjectAll", 2, true, 101},
    {"R_ProjectsWorkPersonProjects", 2, true, 103},
    {"R_ProjectsWorkPersonEntries", 2, true, 104},
    {"R_ProjectsWorkDepartment", 2, true, 105},
    {"R_ProjectsWorkProjectType", 2, true, 106},
};

// The list editors of the code tables.
const std::pair<const char*, const char*> ListEditors[] = {
    {"R_PersonsEdit", "Person"},
    {"R_ProjectTypesEdit", "ProjectType"},
    {"R_DepartmentsEdit", "Department"},
    {"R_TemplatesEdit", "Template"},
    {"R_TemplatesFinanceEdit", "TemplateFinance"},
    {"R_TypeChargesEdit", "TypeCharges"},
    {"R_TypeExpensesEdit", "TypeExpenses"},
};

void entriesNew()
{
    const auto editor = module().EntryEditor();
    EditorWindowForm form(editor->Form());
    // The form is placed beside the application window before New, so the editor opens in that
    // position.
    foundation::FormPlaceBesideWindow(form, value::Variant(std::shared_ptr<value::Object>(goXLApp)), 0, 0, 0, 0,
        foundation::OuterCentred, foundation::InnerLeftEdges);
    editor->New(0, 0);
}

// Archive flags, then on request the list of the entries changed.
void extrasArchive()
{
    const auto archive = module().EntryEditor()->Archive();
    // ArchiveSet runs first; a Count of zero or less means nothing was changed, so no question is
    // asked.
    archive->ArchiveSet();
    if (archive->Count() <= 0)
        return;
    // Only Yes writes the list; No and Cancel both end the command.
    if (ui::MsgBox(QStringLiteral("Möchten Sie eine Listen mit den bearbeiteten Einträgen erstellen?"),
            ui::style::YesNoCancel | ui::style::Question, QStringLiteral("Archivflag"))
        != ui::Answer::Yes)
        return;
    TRRun run;
    run.SelType = selcode::ProjectStructured;
    run.Archive = value::Variant(true);
    run.Proforma = value::Variant(false);
    // The run is built directly from the archive's IDList through TRSqlEntries as a structured
    // kind 1 report with Archive true and Proforma false, so none of ReportSelect's dialogs are
    // shown.
    run.SQL = TRSqlEntries(archive->IDList());
    TRWriteEntries(1, run);
}

// The master-data lists: report type of TRViewData.
const std::pair<const char*, int> DataLists[] = {
    {"R_PersonsView", 4},
    {"R_ProjectTypesView", 5},
    {"R_DepartmentsView", 6},
    {"R_TemplatesView", 7},
    {"R_TemplatesFinanceView", 9},
    {"R_TypeChargesView", 20},
    {"R_TypeExpensesView", 21},
};

} // namespace

// Binds three table-driven groups first: data lists, selection reports and list editors, then the
// single commands. Each lambda keeps its own copy of its row's values, so the commands still hold
// them after the loops end.
void BindReportingCommands(OnAction& commands)
{
    for (const auto& [name, type] : DataLists)
        commands.bind(QString::fromLatin1(name), [type = type] { TRWriteData(type); });
    for (const Selection& s : Selections)
        commands.bind(QString::fromLatin1(s.name), [s] { ReportSelect(s.kind, s.work, s.selType); });
    for (const auto& [name, table] : ListEditors)
        commands.bind(QString::fromLatin1(name),
            [table = QString::fromLatin1(table)] { module().TableEditor(table)->EditList(); });
    commands.bind(QStringLiteral("R_PersonsDefault"), [] {
        long id = 0;
        module().Persons()->DefaultSet(id);
    });
    commands.bind(QStringLiteral("R_PersonsClear"), [] { module().Persons()->DefaultClear(); });
    commands.bind(QStringLiteral("R_EntriesNew"), entriesNew);
    commands.bind(QStringLiteral("R_ProjectsEdit"), [] {
        long id = 0;
        module().ProjectEditor()->New(id);
    });
    commands.bind(QStringLiteral("R_ClientsEdit"), [] {
        long id = 0;
        module().ClientEditor()->EditChoose(value::Variant::missing(), id);
    });
    commands.bind(QStringLiteral("R_ClientsNew"), [] {
        long id = 0;
        module().ClientEditor()->New(value::Variant::missing(), id);
    });
    commands.bind(QStringLiteral("R_ClientsAll"), TRWriteClients);
    commands.bind(QStringLiteral("R_ExportEdit"), [] { module().ProjectEditor()->ExportEdit(true); });
    // Called with no arguments, so all three reach the period dialog as missing.
    commands.bind(QStringLiteral("R_Project3"), [] { ReportRunForSelection(); });
    commands.bind(QStringLiteral("R_ProjectsAll"), TRWriteProjectsAll);
    commands.bind(QStringLiteral("R_ExtrasTransfer"), [] { module().ExtrasTransfer(); });
    commands.bind(QStringLiteral("R_ExtrasArchive"), extrasArchive);
    commands.bind(QStringLiteral("R_ExtrasArchiveDelete"), [] { module().EntryEditor()->ArchiveDelete(); });
    commands.bind(QStringLiteral("R_ExtrasCalculatorShow"), [] { module().CalculatorShow(); });
}

} // namespace views
