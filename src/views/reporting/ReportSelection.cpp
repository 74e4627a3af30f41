/*
 * ReportSelect turns a selection code into a filled TRRun. The chosen and last-entries codes take
 * SQL from the selection dialog. The list codes get one item from the list chooser. Every other
 * code then passes through the report dialog for dates, entry types and flags, and each ticked
 * project of a project report gets its own TRWriteEntries call. ReportRunForSelection walks the
 * period dialog's ticked items, looks up each code as a Finance account, and runs the ticked
 * variants for it. Both read items as tag lists with Chk, Code and Name values, skip an item whose
 * Chk is "0", and walk from the last item to the first.
 */
#include "views/reporting/ReportSelection.h"

#include "core/Globals.h"
#include "foundation/Keyboard.h"
#include "foundation/TagList.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/ReportingEntryEditor.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/EntryPeriodDialog.h"
#include "suite/reporting/EntryReportDialog.h"
#include "suite/reporting/EntrySelectionDialog.h"
#include "suite/reporting/ListChooser.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "views/finance/StatementLaunchers.h"
#include "views/reporting/ReportingLaunchers.h"
#include "views/reporting/TRRun.h"
#include "views/reporting/modReporting1.h"

namespace views {

using namespace selcode;

// WorkType and SelType are stored first but may be replaced later by the project branch of the
// report dialog.
void ReportSelect(int Kind, bool WorkType, int SelType)
{
    auto& module = value::Required(core::goReportingModule);
    const auto editor = module.EntryEditor();
    TRRun run;
    run.WorkType = WorkType;
    run.SelType = SelType;
    QString title;
    QString table;
    // Codes not listed here, such as Project and ProjectStructured, leave both title and table
    // empty and go straight to the report dialog.
    switch (SelType) {
    case Chosen:
    case LastEntries: {
        const auto dialog = editor->SelectionDialog();
        if (SelType == Chosen) {
            dialog->Show(WorkType);
            if (dialog->Canceled())
                return;
        } else {
            // Without showing the dialog, LastEntries prepares the SQL, and the item is labelled
            // "Letzte 100".
            dialog->LastEntries();
        }
        run.SQL = dialog->SQL();
        run.SelectedItem = SelType == Chosen ? QStringLiteral("Auswahl") : QStringLiteral("Letzte 100");
        run.SelectedName = dialog->Description();
        break;
    }
    case AllProjects: run.SelectedName = QStringLiteral("* Alle"), title = QStringLiteral("Geschäft"); break;
    case PersonByProject: title = QStringLiteral("Person (nach Geschäft)"); break;
    case PersonByEntry: title = QStringLiteral("Person (nach Eintrag)"); break;
    case Department: title = QStringLiteral("Abteilung"), table = QStringLiteral("Department"); break;
    case ProjectType: title = QStringLiteral("Geschäftsart"), table = QStringLiteral("ProjectType"); break;
    case ChargeType: title = QStringLiteral("Eintragsart Gebühren"), table = QStringLiteral("TypeCharges"); break;
    case ExpenseType: title = QStringLiteral("Eintragsart Auslagen"), table = QStringLiteral("TypeExpenses"); break;
    case AllStructured: run.SelectedName = QStringLiteral("* Alle"), title = QStringLiteral("Gebühren/Auslagen"); break;
    default: break;
    }
    // Only Department, ProjectType, ChargeType and ExpenseType set a table, so only they open the
    // list chooser.
    if (!table.isEmpty()) {
        const auto chooser = module.ListChooser();
        chooser->Show(table, title);
        run.SelectedItem = QString::number(chooser->ItemID());
        run.SelectedName = chooser->ItemName();
        // An ItemID of -2 ends the command without a report; -1 leaves SelectedItem empty, which
        // in turn keeps Extended true below.
        if (run.SelectedItem == QLatin1String("-2"))
            return;
        if (run.SelectedItem == QLatin1String("-1"))
            run.SelectedItem.clear();
    }

    QStringList checked;
    if (SelType != Chosen && SelType != LastEntries) {
        const auto dialog = editor->ReportDialog();
        // For the project codes, the dialog returns the item, WorkType and structure. SelType is
        // then taken from Structured(), so a Project request can come back as ProjectStructured.
        if (SelType == Project || SelType == ProjectStructured) {
            dialog->Title.clear();
            dialog->Extended = SelType == ProjectStructured;
            dialog->WorkType = WorkType;
            dialog->Show();
            if (dialog->Canceled())
                return;
            run.SelectedItem = dialog->ItemCode();
            run.SelectedName = dialog->ItemName;
            run.WorkType = dialog->WorkType;
            run.SelType = dialog->Structured() ? ProjectStructured : Project;
            checked = dialog->CheckedItems();
            // A structured run carries its code as SelectedProject, not as SelectedItem.
            if (run.SelType == ProjectStructured) {
                run.SelectedProject = run.SelectedItem;
                run.SelectedItem.clear();
            }
        } else {
            dialog->Title = title;
            dialog->ItemName = run.SelectedName;
            dialog->WorkType = WorkType;
            dialog->Extended = true;
            // Extended stays true for the codes listed here. For the other codes, for example
            // ChargeType with item 7, it becomes false, but only when an item was chosen.
            if (SelType != AllProjects && SelType != PersonByProject && SelType != PersonByEntry
                && SelType != Department && SelType != ProjectType && SelType != AllStructured
                && !run.SelectedItem.isEmpty())
                dialog->Extended = false;
            dialog->Show();
            if (dialog->Canceled())
                return;
            // An empty entry-type choice in the non-project branch shows an error and writes
            // nothing.
            if (dialog->EntryTypes().isEmpty()) {
                ui::MsgBox(QStringLiteral("Keine Einträge ausgewählt!"), ui::style::Critical,
                    QStringLiteral("Tarvel Suite 5"));
                return;
            }
        }
        // Read in both branches, after a confirmed Show.
        run.DateFrom = dialog->DateFrom();
        run.DateTo = dialog->DateTo();
        run.EntryType = dialog->EntryTypes();
        run.Archive = dialog->Archive();
        run.Proforma = dialog->Proforma();
    }

    // Only the project branch fills checked; with none checked, the run is written once as set up
    // above.
    if (checked.isEmpty()) {
        views::TRWriteEntries(Kind, run);
        return;
    }
    // The ticked projects, the last first. A structured report is one project's report: each ticked
    // project becomes the project of its own report (its code is no item of the structured passes).
    foundation::TagList tags;
    for (auto element = checked.crbegin(); element != checked.crend(); ++element) {
        tags.Clear();
        tags.setList(*element);
        if (tags.ValueString(QStringLiteral("Chk")) == QLatin1String("0"))
            continue;
        const QString code = tags.ValueString(QStringLiteral("Code"));
        (run.SelType == ProjectStructured ? run.SelectedProject : run.SelectedItem) = code;
        run.SelectedName = tags.ValueString(QStringLiteral("Name"));
        views::TRWriteEntries(Kind, run);
        // Checked after each written report, so the report in progress always completes.
        if (foundation::EscapePressed())
            break;
    }
}

void ReportRunForSelection(const value::Variant& Arg1, const value::Variant& Arg2, const value::Variant& Arg3)
{
    const auto dialog = value::Required(core::goReportingModule).EntryEditor()->PeriodDialog();
    // The three arguments are handed to the dialog unchanged.
    dialog->Show(Arg1, Arg2, Arg3);
    if (dialog->Canceled())
        return;
    foundation::TagList tags;
    const QStringList items = dialog->Items();
    for (auto element = items.crbegin(); element != items.crend(); ++element) {
        tags.Clear();
        tags.setList(*element);
        if (tags.ValueString(QStringLiteral("Chk")) == QLatin1String("0"))
            continue;
        const QString code = tags.ValueString(QStringLiteral("Code"));
        std::shared_ptr<suite::EngineAccount> account;
        // Any error in the lookup is ignored and leaves account null. A code with no account, like
        // a collective account, is then skipped.
        value::ErrorsIgnored([&] {
            account = value::Required(value::Required(value::Required(core::goSuiteInterface).FinanceEngine()).Accounts())
                          .Item(code);
        });
        if (!account || account->IsCollective())
            continue;
        // Builds a fresh TRRun for each variant, always as kind 1. Only a Project run gets the
        // code as SelectedItem; every run carries it as SelectedProject.
        const auto entries = [&](bool work, int selType) {
            TRRun run;
            run.WorkType = work;
            run.SelType = selType;
            run.SelectedItem = selType == Project ? code : QString();
            run.SelectedName = account->DisplayName();
            run.SelectedProject = code;
            run.DateFrom = dialog->DateFrom();
            run.DateTo = dialog->DateTo();
            run.EntryType = dialog->EntryTypes();
            run.Archive = dialog->Archive();
            run.Proforma = dialog->Proforma();
            views::TRWriteEntries(1, run);
        };
        // The array's order is the order in which the ticked reports are written for each project.
        const std::pair<bool, std::function<void()>> variants[] = {
            {dialog->DetailAccount(),
                [&] { views::WriteDetailAccount(account, 2, dialog->DateFrom(), dialog->DateTo()); }},
            {dialog->WorkStructured(), [&] { entries(true, ProjectStructured); }},
            {dialog->WorkChronological(), [&] { entries(true, Project); }},
            {dialog->FeesStructured(), [&] { entries(false, ProjectStructured); }},
            {dialog->FeesChronological(), [&] { entries(false, Project); }},
        };
        for (const auto& [ticked, run] : variants) {
            if (ticked)
                run();
            // Esc is checked after every variant, ticked or not. The return ends the whole walk,
            // not only the current project.
            if (foundation::EscapePressed())
                return;
        }
    }
}

} // namespace views
