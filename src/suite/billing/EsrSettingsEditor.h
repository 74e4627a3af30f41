#pragma once
// BillingModule.EsrSettings: the editor of the ESR settings sets (table BesrSet). Every window goes
// through the current SuiteUi (form kind "BillingEsrSet"); each change is one transaction.
//
// Payments find their set by system ID and ESR index (BillingReferences), so New and Edit refuse,
// naming the other record: a pair another set holds; a changed pair of a set that invoices use
// (their slips carry it) or that payment records use; a substitute account (AccountNoClient) that
// the open Finance year cannot book, being no account of it, a group or a collective account.
// Without an open year the account cannot be checked: a new or changed one is refused, one that
// stays as it was is kept. An empty substitute account is allowed.
//
// Before those, a new or changed system ID or ESR index that the slip's reference cannot carry is
// refused, naming what the field may hold (EsrReferenceRanges); one kept as it was stays.

#include "suite/billing/BillingTable.h"

#include <memory>

namespace suite {

class EsrSettingsRecord;

class EsrSettingsEditor : public value::Object {
public:
    EsrSettingsEditor(BillingPath path, BillingEngine engine);

    void New(long& id);
    void Edit(long id, long& out);
    // Deletes the set; one that invoices or payment records use is refused ("wird noch verwendet"),
    // naming them.
    void Delete(long id);
    void EditChoose(long& id);
    // The set as a record (Error 3021 when there is none).
    std::shared_ptr<EsrSettingsRecord> Item(long id);

    // The sets that share a system ID, one line each ("SystemID 1: Einstellungen 1, 2"); "" when
    // every set has a system ID of its own.
    QString DuplicateSystemIdText();

private:
    // The check of the answers for the set (0 for a new one).
    std::function<QString(const DialogForm&)> check(long id);
    // A new or changed system ID or ESR index that the slip's reference cannot carry.
    QString rangeProblem(long id, const DialogForm& form);
    QString keyProblem(long id, const DialogForm& form);
    QString substituteProblem(long id, const DialogForm& form);

    BillingTable m_table;
    BillingEngine m_engine;
};

} // namespace suite
