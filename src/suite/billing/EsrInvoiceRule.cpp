/*
 * Builds the SQL that decides which invoice an ESR payment record pays. candidates() gives the
 * FROM source of invoices sharing the record's system ID, ESR index and invoice number across
 * settings sets; sameAccount() compares both accounts after slip normalization; invoiceOf()
 * combines the two into one scalar subquery. slipAccount() applies in C++ the normalization that
 * slipAccountOf() writes in SQL, so values compared on either side agree.
 */
#include "suite/billing/EsrInvoiceRule.h"

namespace suite {

EsrInvoiceRule::EsrInvoiceRule(QString schema, QString record, QString invoices)
    : m_schema(std::move(schema))
    , m_record(std::move(record))
    , m_invoices(invoices.isEmpty() ? m_schema + QStringLiteral("BesrItem") : std::move(invoices))
{
}

QString EsrInvoiceRule::table(const char* name) const
{
    return m_schema + QLatin1String(name);
}

QString EsrInvoiceRule::slipAccount(const QString& account)
{
    const QString trimmed = account.trimmed();
    qsizetype zeros = 0;
    // Example: " 00420 " trims to "00420", two zeros are counted, giving "420"; "000" gives "".
    while (zeros < trimmed.size() && trimmed[zeros] == QLatin1Char('0'))
        ++zeros;
    return trimmed.mid(zeros);
}

QString EsrInvoiceRule::slipAccountOf(const QString& alias)
{
    return QStringLiteral("ltrim(trim(COALESCE(%1.AccountClient, '')), '0')").arg(alias);
}

QString EsrInvoiceRule::sameAccount(const QString& invoice) const
{
    return QStringLiteral("(%1 = %2)").arg(slipAccountOf(invoice), slipAccountOf(m_record));
}

QString EsrInvoiceRule::candidates(const QString& invoice, const QString& set) const
{
    return QStringLiteral("%1 %2 JOIN %3 %4 ON %4.BesrSetID = %2.ID AND %2.SystemID = %5.SystemID AND %2.BesrIndex = "
                          "%5.BesrIndex AND %4.BillingNr = %5.BillingNr")
        .arg(table("BesrSet"), set, m_invoices, invoice, m_record);
}

QString EsrInvoiceRule::invoiceOf() const
{
    // With an account only an invoice of that account counts; without, the only candidate, or the only
    // one without an account.
    return QStringLiteral("(SELECT CASE WHEN COUNT(*) = 1 AND %3 = '' THEN MIN(i.ID) WHEN SUM(%1) = 1 THEN MIN(CASE "
                          "WHEN %1 THEN i.ID END) END FROM %2)")
        .arg(sameAccount(), candidates(), slipAccountOf(m_record));
}

} // namespace suite
