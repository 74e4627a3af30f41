#pragma once
// Which invoice an ESR payment record pays: the one rule that the booking run, the hold and every
// billing editor ask, so that "the records of this invoice" are the same records everywhere.
//
// A record's candidates are the invoices of its invoice number in every settings set of its system
// ID and ESR index (sets that share a key are one to the payments). A record whose reference carries
// a client account pays only an invoice billed to that account, compared as the slip carries it
// (leading zeros do not count: the reference carries the account zero-padded; nor do spaces around
// it, which earlier versions stored), and only when exactly one candidate is. A record
// without an account pays its only candidate, or of several the only one without an account. Never
// one of several by its order: otherwise the record pays none and stays open.

#include <QString>

namespace suite {

class EsrInvoiceRule {
public:
    // `schema` prefixes the tables ("rp." when the time-and-fee database is attached, else empty);
    // `record` is the alias of the BesrData row the SQL is evaluated for. `invoices`, when given, is an
    // SQL source standing for BesrItem (ID, BesrSetID, BillingNr, AccountClient): the invoices as an edit
    // would leave them, so that the rule tells which records the edit would move.
    explicit EsrInvoiceRule(
        QString schema = QString(), QString record = QStringLiteral("d"), QString invoices = QString());

    // Whether the invoice `invoice` (an alias of BesrItem) is billed to the record's client account.
    QString sameAccount(const QString& invoice = QStringLiteral("i")) const;
    // The candidates, as `invoice` (BesrItem) joined to `set` (BesrSet), for a FROM clause.
    QString candidates(const QString& invoice = QStringLiteral("i"), const QString& set = QStringLiteral("st")) const;
    // A scalar subquery: the ID of the invoice the record pays, Null for none.
    QString invoiceOf() const;

    // A client account as the slip carries it: without the spaces around it and its leading zeros.
    static QString slipAccount(const QString& account);

private:
    // The same of the row `alias` (BesrItem or BesrData), SQL; "" for none.
    static QString slipAccountOf(const QString& alias);
    QString table(const char* name) const;

    QString m_schema;
    QString m_record;
    QString m_invoices;
};

} // namespace suite
