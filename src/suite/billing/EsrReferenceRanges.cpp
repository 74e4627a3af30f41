/*
 * Checks each part of an invoice's reference number against the range the slip can carry and
 * returns a German refusal text, or "" when the part fits. Numbers come in as doubles so that a
 * value beyond a long's range is still judged. The account is judged as text. invoiceProblem runs
 * the checks in a fixed order and reports the first refusal, and invoicesWithoutReference applies
 * it to every invoice of a run.
 */
#include "suite/billing/EsrReferenceRanges.h"

#include "suite/store/SqliteDb.h"
#include "value/Format.h"

namespace suite {

namespace {

QString rangeProblem(const QString& field, double number, qint64 low, qint64 high)
{
    // Both bounds are inclusive. For the invoice number (1 to 999'999'999), 0 and 1e9 are refused
    // and 1 passes. A NaN fails both comparisons and is refused.
    if (number >= double(low) && number <= double(high))
        return QString();
    return QStringLiteral("%1 muss eine Zahl von %2 bis %3 sein, nicht %4")
        .arg(field, value::GroupedNumber(low), value::GroupedNumber(high), value::GroupedNumber(qint64(number)));
}

} // namespace

QString EsrReferenceRanges::systemIdProblem(double systemId)
{
    return rangeProblem(QStringLiteral("die System-ID"), systemId, 0, MaxSystemId);
}

QString EsrReferenceRanges::besrIndexProblem(double besrIndex)
{
    return rangeProblem(QStringLiteral("der ESR-Index"), besrIndex, 0, MaxBesrIndex);
}

QString EsrReferenceRanges::billingNrProblem(double billingNr)
{
    return rangeProblem(QStringLiteral("die Rechnungsnummer"), billingNr, 1, MaxBillingNr);
}

namespace {

// Digits only, at most eight once trimmed; "" fits.
QString digitsProblem(const QString& account)
{
    const QString digits = account.trimmed();
    // The length test is folded into the flag, and the loop can only keep it false. "" has no
    // digits to test and passes. " 0123 " trims to "0123" and passes.
    bool numeric = digits.size() <= EsrReferenceRanges::AccountDigits;
    for (const QChar c : digits)
        numeric = numeric && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (numeric)
        return QString();
    return QStringLiteral("das Konto des Kunden muss eine Zahl von höchstens %1 Ziffern sein, nicht \"%2\"")
        .arg(EsrReferenceRanges::AccountDigits)
        .arg(account);
}

} // namespace

QString EsrReferenceRanges::accountProblem(const QString& account)
{
    if (QString problem = digitsProblem(account); !problem.isEmpty())
        return problem;
    // Zeros alone: the reference would carry no account.
    const QString digits = account.trimmed();
    // Fewer '0's than characters means some digit is not zero. "00100" has four zeros in five
    // characters and passes. "000" has three in three and is refused.
    if (digits.isEmpty() || digits.count(QLatin1Char('0')) < digits.size())
        return QString();
    return QStringLiteral("das Konto des Kunden muss eine Zahl von 1 bis %1 sein, nicht \"%2\"")
        .arg(value::GroupedNumber(MaxAccount))
        .arg(account);
}

QString EsrReferenceRanges::invoiceProblem(
    bool hasSet, qint64 systemId, qint64 besrIndex, const QString& account, qint64 billingNr)
{
    if (!hasSet)
        return QStringLiteral("keine ESR-Einstellung");
    // This uses digitsProblem, not accountProblem, so an account of zeros alone passes here and is
    // formed as no account.
    for (const QString& problem : {systemIdProblem(double(systemId)), besrIndexProblem(double(besrIndex)),
             digitsProblem(account), billingNrProblem(double(billingNr))})
        if (!problem.isEmpty())
            return problem;
    return QString();
}

BillingReferences::Listed EsrReferenceRanges::invoicesWithoutReference(SqliteDb& db, long runId)
{
    QList<std::pair<long, QString>> first;
    BillingReferences::Listed listed;
    {
        // ?1 = 0 selects every run. The LEFT JOIN keeps invoices without a set, and for them
        // column 1 gives 0, so hasSet is false. A Null account becomes "", which fits.
        SqliteStatement s = db.prepare(QStringLiteral(
            "SELECT i.ID, s.ID IS NOT NULL, s.SystemID, s.BesrIndex, COALESCE(i.AccountClient, ''), i.BillingNr "
            "FROM BesrItem i LEFT JOIN BesrSet s ON s.ID = i.BesrSetID WHERE ?1 = 0 OR i.BesrRunID = ?1 "
            "ORDER BY i.BesrRunID, i.BillingNr, i.ID"));
        s.bind(1, std::int64_t(runId));
        while (s.step()) {
            const QString problem = invoiceProblem(s.int64(1) != 0, s.int64(2), s.int64(3), s.text(4), s.int64(5));
            // The count includes every failing invoice, but only the first ListedLines are kept to
            // be named.
            if (!problem.isEmpty() && ++listed.count <= BillingReferences::ListedLines)
                first.append({long(s.int64(0)), problem});
        }
    }
    // The statement is destroyed at the end of the block above, before BillingReferences queries
    // the same database.
    BillingReferences references(db);
    for (const auto& [invoiceId, problem] : first)
        listed.first << references.invoice(invoiceId) + QStringLiteral(": ") + problem;
    return listed;
}

} // namespace suite
