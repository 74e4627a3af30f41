#pragma once
// BillingModule.EsrImport: the bank's ESR payment file read into BesrData, the records edited and
// deleted, and the matched payments booked into the open Finance year (EsrBookingRun).
//
// A booked record is kept: it is neither edited nor deleted, and clearing the import leaves it, so
// that importing the same file again finds it and books nothing twice.

#include "suite/billing/BillingTable.h"

#include <functional>
#include <memory>

namespace suite {

class FinanceEngine;
class SuiteInterface;

// The suite interface the module works in, asked at each use (null while there is none).
using EsrInterface = std::function<std::shared_ptr<SuiteInterface>()>;

class EsrImport : public value::Object {
public:
    // suiteInterface: where the booking run's lists are traced (nothing is traced without one).
    EsrImport(BillingPath path, BillingEngine engine, EsrInterface suiteInterface = {});

    // Asks the file (form kind "BillingEsrImport"; the newest ".v11" file beside the database is
    // offered, a bare name is looked for there) and imports its payments. A file that cannot be read
    // (ImportFile), holds a faulty record or is damaged (EsrRecordFile::Read) is refused with the
    // reason, and nothing is imported. Tells how many payments were read, how many an earlier import
    // held and how many came again in the file (which its total record counts).
    //
    // Duplicates: a record is skipped when an earlier import holds a payment of the same reference,
    // dates, amount and account as the bank sent it (the Sent* columns, never edited; a record
    // imported before the upgrade that added them by its present values; as often as it holds one),
    // or when it repeats an earlier record of the file in every column (reject code, reserve and
    // charges too) and carries the bank's own identification (submission reference and microfilm
    // number). Two equal records without that identification are two payments, as are two records
    // that differ in any column. A record imported that may be one from before the upgrade corrected
    // since is held by the booking run (EsrHold).
    void Execute();
    // Edits an open record (form kind "BillingEsrData"): its amount stays bookable, a reversal's below
    // zero; the booking state is shown and set by booking runs only (a change is refused); the client
    // account is stored as the slip carries it, without the spaces around it (blank: none). The bank's
    // own values stay as imported. A booked record is refused (told); out is then 0.
    void Edit(long id, long& out);
    // Books the record (0: every open record but those a run holds, see EsrBookingRun) when it matches;
    // tells in one box ("ESR Buchen") what was booked, what failed (with the error icon) and what stays
    // open, every line of its lists, which also go into the suite's trace (TracedMsgBox). A record that a
    // run of every record holds is booked on its own only after a question that shows why it is held
    // (default No; No books nothing).
    void Book(long id);
    // Deletes an open record; a booked one is refused (told).
    void Delete(long id);
    // Lists every record to tick those to delete (form kind "BillingEsrDataAll"); ticking a booked
    // one is refused.
    void EditAll();
    // Deletes every open record after the question (No is its default).
    void Clear();

    // The payments imported by the last Execute, and those skipped as already imported (repeats
    // inside the file not counted).
    int imported() const { return m_imported; }
    int skipped() const { return m_skipped; }

private:
    BillingTable m_table;
    BillingEngine m_engine;
    EsrInterface m_interface;
    int m_imported = 0;
    int m_skipped = 0;
};

} // namespace suite
