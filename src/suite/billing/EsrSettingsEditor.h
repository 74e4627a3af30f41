#pragma once
// BillingModule.EsrSettings: the editor of the ESR settings sets (table BesrSet). Every window goes
// through the current SuiteUi (form kind "BillingEsrSet"); each change is one transaction.

#include "suite/billing/BillingTable.h"

#include <memory>

namespace suite {

class EsrSettingsRecord;

class EsrSettingsEditor : public value::Object {
public:
    explicit EsrSettingsEditor(BillingPath path);

    void New(long& id);
    void Edit(long id, long& out);
    void Delete(long id);
    void EditChoose(long& id);
    // The set as a record (Error 3021 when there is none).
    std::shared_ptr<EsrSettingsRecord> Item(long id);

    // The sets that share a system ID, one line each ("SystemID 1: Einstellungen 1, 2"); "" when
    // every set has a system ID of its own.
    QString DuplicateSystemIdText();

private:
    BillingTable m_table;
};

} // namespace suite
