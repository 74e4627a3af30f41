/*
 * Builds the Reporting module's editors and dialogs over a path function that reads DatabaseName
 * at each call. Objects created while no database is open therefore follow a database opened
 * later. The entry editor, project editor and list chooser are created once and kept; the
 * code-table editors and the project selection dialog are new on each call. The Finance side is
 * reached through the suite interface: its database path for project selection, and its database
 * plus an add-in service for entry search.
 */
#include "suite/modules/ReportingModule.h"

#include "suite/dialogs/AskForm.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/ReportingEntryEditor.h"
#include "suite/reporting/CodeTableEditor.h"
#include "suite/reporting/AddInEntrySearch.h"
#include "suite/reporting/EntrySelectionDialog.h"
#include "suite/reporting/ListChooser.h"
#include "suite/reporting/ProjectEditor.h"
#include "suite/reporting/ProjectSelectionDialog.h"
#include "suite/reporting/RecordTable.h"
#include "ui/MessageBox.h"

namespace suite {

ReportingModule::ReportingModule()
    : DatabaseModule(QStringLiteral("Reporting"), QStringLiteral("Reporting (*.tdb5r)"))
{
}

ReportingModule::~ReportingModule() = default;

// The path, billing and property arguments are ignored; only the module's own open file is
// checked.
void ReportingModule::DatabaseVerify(
    const value::Variant&, std::shared_ptr<BillingModule>&, std::shared_ptr<PropertyModule>&)
{
    DatabaseModule::DatabaseVerify();
}

void ReportingModule::DatabaseConvert(const value::Variant&)
{
    // Without an open database nothing is shown; with one, the message says the format is already
    // current.
    if (DatabaseName().isEmpty())
        return;
    ui::MsgBox(QStringLiteral("Die Datenbank hat bereits das aktuelle Format."), ui::style::Information, moduleName());
}

void ReportingModule::CalculatorShow(const value::Variant&)
{
    DialogForm form(QStringLiteral("Calculator"), QStringLiteral("Tarifrechner Notariatsgebühren"));
    // The form starts from a default Currency amount, and its answer is not read.
    form.add(QStringLiteral("Amount"), QStringLiteral("Geschäftswert"), FieldKind::Amount, value::Currency());
    askForm(form);
}

void ReportingModule::ExtrasTransfer()
{
    ui::MsgBox(QStringLiteral("Keine Einträge zu übertragen."), ui::style::Information, moduleName());
}

std::function<QString()> ReportingModule::databasePath() const
{
    // The lambda captures this, so it must not outlive the module; it returns "" while no database
    // is open.
    return [this] { return DatabaseName(); };
}

std::shared_ptr<ReportingEntryEditor> ReportingModule::EntryEditor()
{
    if (!m_entryEditor) {
        m_entryEditor = std::make_shared<ReportingEntryEditor>(databasePath());
        // The search source is put together at each search, not when the editor is created. It
        // therefore sees the interface, Finance year and database that are current at that time.
        m_entryEditor->SelectionDialog()->setSearchSource([this] {
            EntrySearchSource source;
            const auto suiteInterface = Interface();
            // Without an interface, the source stays empty.
            if (!suiteInterface)
                return source;
            const value::Variant dialog = suiteInterface->AddInService(value::Variant(QStringLiteral("MultiSelect")));
            // The dynamic cast decides: a result that is no object, or an object of another class,
            // leaves dialog null.
            if (dialog.isObject())
                source.dialog = std::dynamic_pointer_cast<AddInEntrySearch>(dialog.objectValue());
            if (const auto engine = suiteInterface->FinanceEngine())
                source.finance = engine->Database();
            source.reporting = Database();
            return source;
        });
    }
    return m_entryEditor;
}

std::shared_ptr<ProjectEditor> ReportingModule::ProjectEditor()
{
    if (!m_projectEditor)
        m_projectEditor = std::make_shared<suite::ProjectEditor>(databasePath());
    return m_projectEditor;
}

std::shared_ptr<CodeTableEditor> ReportingModule::TableEditor(const QString& table)
{
    // RecordTable::of maps the name to its RecordTable, and only its table member goes to the
    // editor.
    return std::make_shared<CodeTableEditor>(databasePath(), RecordTable::of(table).table);
}

std::shared_ptr<CodeTableEditor> ReportingModule::ClientEditor()
{
    return TableEditor(QStringLiteral("Client"));
}
std::shared_ptr<CodeTableEditor> ReportingModule::Persons()
{
    return TableEditor(QStringLiteral("Person"));
}
std::shared_ptr<CodeTableEditor> ReportingModule::ProjectTypes()
{
    return TableEditor(QStringLiteral("ProjectType"));
}
std::shared_ptr<CodeTableEditor> ReportingModule::Departments()
{
    return TableEditor(QStringLiteral("Department"));
}
std::shared_ptr<CodeTableEditor> ReportingModule::Templates()
{
    return TableEditor(QStringLiteral("Template"));
}
std::shared_ptr<CodeTableEditor> ReportingModule::FinanceTemplates()
{
    return TableEditor(QStringLiteral("TemplateFinance"));
}
std::shared_ptr<CodeTableEditor> ReportingModule::ChargeTypes()
{
    return TableEditor(QStringLiteral("TypeCharges"));
}
std::shared_ptr<CodeTableEditor> ReportingModule::ExpenseTypes()
{
    return TableEditor(QStringLiteral("TypeExpenses"));
}

std::shared_ptr<ListChooser> ReportingModule::ListChooser()
{
    if (!m_listChooser)
        m_listChooser = std::make_shared<suite::ListChooser>(databasePath());
    return m_listChooser;
}

std::shared_ptr<ProjectSelectionDialog> ReportingModule::ProjectSelectionDialog()
{
    // The Finance path is passed as a function too, so it is read when the dialog needs it.
    return std::make_shared<suite::ProjectSelectionDialog>(databasePath(), [this] { return FinanceDatabasePath(); });
}

QString ReportingModule::FinanceDatabasePath() const
{
    const auto suiteInterface = Interface();
    const auto engine = suiteInterface ? suiteInterface->FinanceEngine() : nullptr;
    // Empty when there is no interface or no Finance engine.
    return engine ? engine->DatabaseName() : QString();
}

} // namespace suite
