#pragma once
// BillingModule.EsrImport: the bank's ESR payment file read into BesrData, the records edited and
// deleted, and the matched payments booked into the open Finance year.
//
// A record matches when a settings set has its system ID and ESR index and that set has an invoice
// of its invoice number (BesrItem.BesrSetID, BillingNr). Booking a match debits the set's bank
// account and credits the client account (the set's AccountNoClient when the record's account is no
// Finance account), dated on the credit date; the invoice gets the payment date and the paid amount
// added. All bookings of one call are one Finance transaction; inside it each record books on its own:
// a record that cannot be booked (no invoice, a missing or collective account, a date outside the
// year or in a definitive journal's period, an amount of fractions of a Rappen or not above zero) is
// listed by invoice number, amount and reason, and the others are booked. A run whose sum leaves the
// currency type is refused whole (Error 6).

#include "suite/billing/BillingTable.h"

#include <memory>

namespace suite {

class FinanceEngine;

class EsrImport : public value::Object {
public:
    using EnginePath = std::function<std::shared_ptr<FinanceEngine>()>;
    EsrImport(BillingPath path, EnginePath engine);

    // Asks the file (form kind "BillingEsrImport"; the newest ".v11" file beside the database is
    // offered, a bare name is looked for there) and imports its payments. A file that cannot be read
    // (ImportFile), holds a faulty record or is damaged (EsrRecordFile::Parse) is refused with the
    // reason, and nothing is imported. Tells how many payments were read.
    //
    // Duplicates: a record is skipped when an earlier import holds a payment of the same reference,
    // dates, amount and account (as often as it holds one), or when it repeats the bank's own
    // identification (submission reference and microfilm number) of an earlier record of the file.
    // Two equal records without that identification are two payments.
    void Execute();
    // Edits a record (form kind "BillingEsrData").
    void Edit(long id, long& out);
    // Books the record (0: every open record) when it matches; tells what was booked and what not.
    void Book(long id);
    void Delete(long id);
    // Lists every record to tick those to delete (form kind "BillingEsrDataAll").
    void EditAll();
    // Deletes every imported record after the question.
    void Clear();

    // The payments imported by the last Execute, and those skipped as already imported.
    int imported() const { return m_imported; }
    int skipped() const { return m_skipped; }

private:
    BillingTable m_table;
    EnginePath m_engine;
    int m_imported = 0;
    int m_skipped = 0;
};

} // namespace suite
