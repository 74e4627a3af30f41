#pragma once
// What the billing records of a time-and-fee database hold on to, asked by the run, invoice and ESR
// settings editors before they store or delete.
//
// A payment record (BesrData) finds its invoice by the key of its reference number: the settings
// set of its system ID and ESR index, and the invoice of that set (BesrItem.BesrSetID) with its
// invoice number. Sets that share system ID and ESR index are one to the payments: an invoice number
// is taken when any invoice of any of them holds it. Which records stand on an invoice is the booking
// run's own rule (EsrInvoiceRule): of a number repeated by an earlier version, a record stands only on
// the invoice it pays.

#include "value/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace suite {

class SqliteDb;
class SqliteStatement;

class BillingReferences {
public:
    explicit BillingReferences(SqliteDb& db)
        : m_db(db)
    {
    }

    // The first lines of a longer list, and how many there are in all.
    struct Listed {
        qint64 count = 0;
        QStringList first;
        // The lines, one a line, and "und 1 weitere <one>" or "und N weitere <many>" for those left out.
        QString text(const QString& one, const QString& many) const;
    };
    // How many lines a Listed names at most.
    static constexpr int ListedLines = 5;

    bool runExists(long runId);
    bool setExists(long setId);

    // An invoice as the billing lists show it: "Rechnung 3 (11005 - 1.3, Praxis Dr. Odermatt, Lauf 2)".
    QString invoice(long invoiceId);
    // The set with its name: "ESR-Einstellung 1 (ESR UBS)".
    QString set(long setId);

    // An invoice's set (0 for none) and number; none when there is no such invoice.
    struct InvoiceKey {
        long setId = 0;
        long billingNr = 0;
        bool operator==(const InvoiceKey&) const = default;
    };
    std::optional<InvoiceKey> keyOfInvoice(long invoiceId);
    // An invoice's client account as stored, "" for none.
    QString accountOfInvoice(long invoiceId);
    // The invoice other than exceptId that holds the number in the set or in a set of the same key
    // (the set itself first), with its set; none for a set that does not exist.
    struct Holder {
        long invoiceId = 0;
        long setId = 0;
    };
    std::optional<Holder> invoiceHolding(long setId, long billingNr, long exceptId);
    // One above the highest number that an invoice or a payment record of the set's key holds; for
    // set 0 one above the highest of the invoices without a set. Numbers beyond those a reference
    // carries (older books may hold one) do not count. When the highest it carries is taken, the
    // lowest that none holds; 0 when every number is taken (the set has no number left).
    long nextFreeNumber(long setId);
    // The set a new invoice of the run starts with: that of the run's newest invoice whose set is not
    // archived, else the first set not archived; 0 when every set is archived.
    long presetSet(long runId);
    // The run a new invoice starts with when none is given: the newest not archived; 0 for none.
    long presetRun();
    qint64 setCount();
    // The set holding that key other than exceptId; 0 for none.
    long setWithKey(long systemId, long besrIndex, long exceptId);

    // What a payment relies on in the invoice, each payment once: the payment records that stand on it,
    // and its payment ("bezahlt 546.95 am 15.04.2026") when no booked record made it up, else what it
    // holds beyond the booked records ("von Hand bezahlt 100.00"), one line each.
    QStringList paymentsOfInvoice(long invoiceId);
    // The booked records among those listed: how many, and their amount.
    struct Booked {
        qint64 count = 0;
        value::Currency amount;
    };
    // The payment records that stand on the invoice (found by the index of their key and number);
    // booked, when given, receives the booked ones.
    Listed recordsOfInvoice(long invoiceId, Booked* booked = nullptr);
    // The booked payment records that would stand on another invoice, or on none, were the invoice
    // given that set, number and client account: with a number repeated by an earlier version, an edit
    // of one invoice can take a payment from the other.
    Listed bookedRecordsMovedBy(long invoiceId, const InvoiceKey& key, const QString& account);
    // The run's invoices that carry a payment or payment records, each with its payments.
    Listed paidInvoicesOfRun(long runId);
    qint64 invoiceCountOfRun(long runId);
    // The invoices of the set.
    Listed invoicesOfSet(long setId);
    // The payment records that find the set: those of its key while no other set has that key, and
    // those that stand on one of its invoices.
    Listed recordsOfSet(long setId);

private:
    Listed records(const QString& where, long id);
    // The records the statement gives (ID, amount, date, booking state), one line each; booked, when
    // given, receives the booked ones.
    static Listed records(SqliteStatement& s, Booked* booked = nullptr);
    // The invoices whose IDs the query (bound to the ID) gives, with their payments when asked.
    Listed invoices(const QString& sql, long id, bool withPayments);

    SqliteDb& m_db;
};

} // namespace suite
