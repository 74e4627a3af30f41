#pragma once
// The time and fees module object, joined to the suite interface: its database, editors, report
// dialogs and choosers. The editors read and write the open database, asked at each use.

#include "suite/modules/DatabaseModule.h"

#include <functional>

namespace suite {

class BillingModule;
class CodeTableEditor;
class ListChooser;
class ProjectEditor;
class ProjectSelectionDialog;
class PropertyModule;
class ReportingEntryEditor;

class ReportingModule : public DatabaseModule {
public:
    ReportingModule();
    ~ReportingModule() override;

    using DatabaseModule::DatabaseVerify;
    // Verifies the database with the billing and property modules that work on it; the objects are
    // handed back (the same ones: the stand-in keeps them joined). The first argument is unused.
    virtual void DatabaseVerify(const value::Variant& options, std::shared_ptr<BillingModule>& billing,
        std::shared_ptr<PropertyModule>& property);
    // Converts the database to the current format; the stand-in's files are always current, which it
    // tells. Nothing while no database is open.
    virtual void DatabaseConvert(const value::Variant& options = value::Variant::missing());
    // The fee calculator ("Tarifrechner Notariatsgebühren") through the current SuiteUi.
    virtual void CalculatorShow(const value::Variant& options = value::Variant::missing());
    // The transfer of billed entries to Finance; the stand-in tells that there is nothing to transfer.
    virtual void ExtrasTransfer();

    virtual std::shared_ptr<ReportingEntryEditor> EntryEditor();
    virtual std::shared_ptr<suite::ProjectEditor> ProjectEditor();
    virtual std::shared_ptr<CodeTableEditor> ClientEditor();
    virtual std::shared_ptr<CodeTableEditor> Persons();
    virtual std::shared_ptr<CodeTableEditor> ProjectTypes();
    virtual std::shared_ptr<CodeTableEditor> Departments();
    virtual std::shared_ptr<CodeTableEditor> Templates();
    virtual std::shared_ptr<CodeTableEditor> FinanceTemplates();
    virtual std::shared_ptr<CodeTableEditor> ChargeTypes();
    virtual std::shared_ptr<CodeTableEditor> ExpenseTypes();
    // The code-table editor of a table ("Person", "Department", ..., "Client"); Error 5 for another.
    std::shared_ptr<CodeTableEditor> TableEditor(const QString& table);
    virtual std::shared_ptr<suite::ListChooser> ListChooser();
    virtual std::shared_ptr<suite::ProjectSelectionDialog> ProjectSelectionDialog();
    // The path of the open Finance year's file, as the module's SQL names it; "" while none is open.
    QString FinanceDatabasePath() const;

private:
    std::function<QString()> databasePath() const;

    std::shared_ptr<ReportingEntryEditor> m_entryEditor;
    std::shared_ptr<suite::ProjectEditor> m_projectEditor;
    std::shared_ptr<suite::ListChooser> m_listChooser;
};

} // namespace suite
