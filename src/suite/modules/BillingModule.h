#pragma once
// The billing module object, joined to the time-and-fees module it works with. Its tables lie in the
// time-and-fee database: the module's database is the Reporting module's. Its editors and dialogs are
// made at their first use and work on the database open at each call.

#include "suite/modules/ReportingModule.h"

namespace suite {

class ControlDialog;
class EsrImport;
class EsrSettingsEditor;
class FinanceEngine;
class InvoiceEditor;
class MergeFieldList;
class RunChooser;
class RunEditor;

class BillingModule : public ModuleObject {
public:
    std::shared_ptr<ReportingModule> Reporting() const { return m_reporting; }
    void setReporting(std::shared_ptr<ReportingModule> reporting) { m_reporting = std::move(reporting); }

    std::shared_ptr<jet::Database> Database() const override { return m_reporting ? m_reporting->Database() : nullptr; }
    QString DatabaseName() const override { return m_reporting ? m_reporting->DatabaseName() : QString(); }
    bool DatabaseIsOpen() const override { return Database() != nullptr; }

    void Terminate() override
    {
        ModuleObject::Terminate();
        m_reporting.reset();
    }

    virtual std::shared_ptr<RunEditor> Runs();
    virtual std::shared_ptr<InvoiceEditor> Invoices();
    virtual std::shared_ptr<suite::EsrImport> EsrImport();
    virtual std::shared_ptr<EsrSettingsEditor> EsrSettings();
    virtual std::shared_ptr<MergeFieldList> MergeFields();
    virtual std::shared_ptr<suite::ControlDialog> ControlDialog();
    virtual std::shared_ptr<suite::RunChooser> RunChooser();
    // The settings sets sharing a system ID, one line each; "" when there are none.
    virtual QString DuplicateSystemIdText();

private:
    // The suite interface of the time-and-fees module, and its Finance engine; null while there is none.
    std::shared_ptr<SuiteInterface> suiteInterface() const;
    std::shared_ptr<FinanceEngine> financeEngine() const;

    std::shared_ptr<ReportingModule> m_reporting;
    std::shared_ptr<RunEditor> m_runs;
    std::shared_ptr<InvoiceEditor> m_invoices;
    std::shared_ptr<suite::EsrImport> m_esrImport;
    std::shared_ptr<EsrSettingsEditor> m_esrSettings;
    std::shared_ptr<MergeFieldList> m_mergeFields;
    std::shared_ptr<suite::ControlDialog> m_controlDialog;
    std::shared_ptr<suite::RunChooser> m_runChooser;
};

} // namespace suite
