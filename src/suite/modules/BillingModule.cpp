/*
 * Provides the billing module's editors and dialogs, each built on first request and kept in its
 * member slot. Those that need a database or the Finance engine receive lambdas capturing this, so
 * they ask the module at each use. DatabaseName comes from the Reporting module, and the engine
 * comes through Reporting's suite interface. Both are null or empty when Reporting or its
 * interface is absent.
 */
#include "suite/modules/BillingModule.h"

#include "suite/billing/ControlDialog.h"
#include "suite/billing/EsrImport.h"
#include "suite/billing/EsrSettingsEditor.h"
#include "suite/billing/InvoiceEditor.h"
#include "suite/billing/MergeFieldList.h"
#include "suite/billing/RunChooser.h"
#include "suite/billing/RunEditor.h"
#include "suite/interface/SuiteInterface.h"

namespace suite {

namespace {

// Builds T from the forwarded arguments only while the slot is empty. Afterwards the arguments are
// ignored and the stored instance is returned.
template <typename T, typename... Args> std::shared_ptr<T> made(std::shared_ptr<T>& slot, Args&&... args)
{
    if (!slot)
        slot = std::make_shared<T>(std::forward<Args>(args)...);
    return slot;
}

} // namespace

std::shared_ptr<RunEditor> BillingModule::Runs()
{
    return made(m_runs, [this] { return DatabaseName(); });
}

std::shared_ptr<InvoiceEditor> BillingModule::Invoices()
{
    return made(
        m_invoices, [this] { return DatabaseName(); }, [this] { return financeEngine(); });
}

std::shared_ptr<SuiteInterface> BillingModule::suiteInterface() const
{
    return m_reporting ? m_reporting->Interface() : nullptr;
}

std::shared_ptr<FinanceEngine> BillingModule::financeEngine() const
{
    const auto suiteInterface = this->suiteInterface();
    return suiteInterface ? suiteInterface->FinanceEngine() : nullptr;
}

std::shared_ptr<suite::EsrImport> BillingModule::EsrImport()
{
    return made(
        m_esrImport, [this] { return DatabaseName(); }, [this] { return financeEngine(); },
        [this] { return suiteInterface(); });
}

std::shared_ptr<EsrSettingsEditor> BillingModule::EsrSettings()
{
    return made(
        m_esrSettings, [this] { return DatabaseName(); }, [this] { return financeEngine(); });
}

std::shared_ptr<MergeFieldList> BillingModule::MergeFields()
{
    return made(m_mergeFields);
}

std::shared_ptr<suite::ControlDialog> BillingModule::ControlDialog()
{
    return made(m_controlDialog);
}

std::shared_ptr<suite::RunChooser> BillingModule::RunChooser()
{
    return made(m_runChooser, [this] { return DatabaseName(); });
}

// Goes through EsrSettings(), so the settings editor is created here if it was not requested
// before.
QString BillingModule::DuplicateSystemIdText()
{
    return EsrSettings()->DuplicateSystemIdText();
}

} // namespace suite
