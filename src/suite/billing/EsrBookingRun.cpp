#include "suite/billing/EsrBookingRun.h"

#include "suite/engine/AmountRules.h"
#include "suite/engine/BookingStore.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteAttachment.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "value/Error.h"
#include "value/Format.h"

#include <QHash>

namespace suite {

namespace {

// An open record with what booking it needs.
struct OpenPayment {
    long id = 0;
    int billingNr = 0;
    value::Date credited;
    value::Date paid;
    value::Currency amount; // below zero for a reversal
    QString accountClient;
    long invoiceId = 0; // 0: no invoice matches
    QString nameClient;
    QString accountBank;
    QString accountNoClient;
    bool marked = false; // imported before the upgrade (no Sent* values)
    QString invoice; // the invoice as the bank sent it (invoiceOf)
    QString rest; // the dates, amount and account as the bank sent them (restOf)
};

// The invoice a record pays: system ID, ESR index and invoice number in the columns from `first` on.
QString invoiceOf(const SqliteStatement& s, int first)
{
    return QStringLiteral("%1|%2|%3").arg(s.int64(first)).arg(s.int64(first + 1)).arg(s.int64(first + 2));
}

// The rest of a record: payment and credit date, amount and account in the columns from `first` on.
QString restOf(const SqliteStatement& s, int first)
{
    const auto day = [&s](int column) {
        return s.isNull(column) ? QStringLiteral("-") : QString::number(s.real(column), 'g', 17);
    };
    return day(first) + QLatin1Char('|') + day(first + 1) + QLatin1Char('|')
        + stored::currencyAt(s, first + 2).toInvariantString() + QLatin1Char('|') + s.text(first + 3);
}

// The open payments of the time-and-fee database attached as "rp" (all, or the one with that ID):
// the payments in the order of their import, then the reversals.
QList<OpenPayment> openPayments(SqliteDb& db, long id)
{
    SqliteStatement s = db.prepare(QStringLiteral(
        "SELECT d.ID, d.BillingNr, d.BookDate, d.PaymentDate, d.Amount, COALESCE(d.AccountClient, ''), "
        "(SELECT i.ID FROM rp.BesrItem i WHERE i.BesrSetID = st.ID AND i.BillingNr = d.BillingNr ORDER BY i.ID LIMIT "
        "1), "
        "(SELECT i.NameClient FROM rp.BesrItem i WHERE i.BesrSetID = st.ID AND i.BillingNr = d.BillingNr ORDER BY i.ID "
        "LIMIT 1), "
        "COALESCE(st.AccountBank, ''), COALESCE(st.AccountNoClient, ''), d.SentAmount IS NULL, d.SentSystemID, "
        "d.SentBesrIndex, d.SentBillingNr, d.SentPaymentDate, d.SentBookDate, d.SentAmount, "
        "COALESCE(d.SentAccountClient, '') "
        "FROM rp.BesrData d LEFT JOIN rp.BesrSet st ON st.ID = (SELECT MIN(ID) FROM rp.BesrSet x WHERE x.SystemID = "
        "d.SystemID "
        "AND x.BesrIndex = d.BesrIndex) WHERE d.BookingState = 0 AND (?1 = 0 OR d.ID = ?1) ORDER BY d.Amount < 0, "
        "d.ID"));
    s.bind(1, std::int64_t(id));
    QList<OpenPayment> payments;
    while (s.step()) {
        OpenPayment p;
        p.id = long(s.int64(0));
        p.billingNr = int(s.int64(1));
        p.credited = s.isNull(2) ? stored::dateAt(s, 3) : stored::dateAt(s, 2);
        p.paid = s.isNull(3) ? p.credited : stored::dateAt(s, 3);
        p.amount = stored::currencyAt(s, 4);
        p.accountClient = s.text(5);
        p.invoiceId = s.isNull(6) ? 0 : long(s.int64(6));
        p.nameClient = s.text(7);
        p.accountBank = s.text(8);
        p.accountNoClient = s.text(9);
        p.marked = s.int64(10) != 0;
        if (!p.marked) {
            p.invoice = invoiceOf(s, 11);
            p.rest = restOf(s, 14);
        }
        payments.append(p);
    }
    return payments;
}

// What stands paid on the invoice.
value::Currency paidOn(SqliteDb& db, long invoiceId)
{
    SqliteStatement s = db.prepare(QStringLiteral("SELECT PaymentAmount FROM rp.BesrItem WHERE ID = ?1"));
    s.bind(1, std::int64_t(invoiceId));
    return s.step() && !s.isNull(0) ? stored::currencyAt(s, 0) : value::Currency();
}

// Adds the payment (or takes the reversal off) to the invoice's paid amount. The payment date is the
// latest of the payments standing, a reversal taking back the earlier ones first: a payment's own
// date, or a later one of the invoice's standing date and its booked payments; an invoice a reversal
// leaves with nothing paid has neither date nor amount.
void recordOnInvoice(SqliteDb& db, const OpenPayment& p)
{
    SqliteStatement current
        = db.prepare(QStringLiteral("SELECT PaymentAmount, PaymentDate FROM rp.BesrItem WHERE ID = ?1"));
    current.bind(1, std::int64_t(p.invoiceId));
    if (!current.step())
        throw value::Error(value::err::NoCurrentRecord, QStringLiteral("Die Rechnung fehlt."));
    const value::Currency before = current.isNull(0) ? value::Currency() : stored::currencyAt(current, 0);
    const value::Currency paid = before + p.amount;
    const std::optional<value::Date> oldDate = current.isNull(1) || before <= value::Currency()
        ? std::nullopt
        : std::optional<value::Date>(stored::dateAt(current, 1));
    current.reset();
    std::optional<value::Date> date;
    if (p.amount > value::Currency()) {
        date = oldDate && p.paid < *oldDate ? *oldDate : p.paid;
        // A reversal takes back the earlier payments first: the latest booked payment stands.
        SqliteStatement latest = db.prepare(QStringLiteral(
            "SELECT MAX(COALESCE(d.PaymentDate, d.BookDate)) FROM rp.BesrData d JOIN rp.BesrItem i ON i.ID = ?1 "
            "AND i.BillingNr = d.BillingNr WHERE d.BookingState <> 0 AND d.Amount > 0 AND i.BesrSetID = (SELECT "
            "MIN(x.ID) FROM rp.BesrSet x WHERE x.SystemID = d.SystemID AND x.BesrIndex = d.BesrIndex)"));
        latest.bind(1, std::int64_t(p.invoiceId));
        if (latest.step() && !latest.isNull(0) && *date < stored::dateAt(latest, 0))
            date = stored::dateAt(latest, 0);
    } else if (paid > value::Currency())
        date = oldDate;
    SqliteStatement update
        = db.prepare(QStringLiteral("UPDATE rp.BesrItem SET PaymentDate = ?2, PaymentAmount = ?3 WHERE ID = ?1"));
    update.bind(1, std::int64_t(p.invoiceId));
    if (date)
        update.bind(2, stored::fromDate(*date));
    else
        update.bindNull(2);
    if (paid.isZero())
        update.bindNull(3);
    else
        update.bind(3, stored::fromCurrency(paid));
    update.run();
}

// The records imported before the upgrade by the invoice they pay (invoiceOf), each by its ID with its rest
// as it stands (restOf).
using MarkedRecords = QHash<QString, QList<std::pair<long, QString>>>;

MarkedRecords markedRecords(SqliteDb& db)
{
    SqliteStatement s = db.prepare(QStringLiteral(
        "SELECT ID, SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, COALESCE(AccountClient, '') FROM "
        "rp.BesrData WHERE SentAmount IS NULL ORDER BY ID"));
    MarkedRecords marked;
    while (s.step())
        marked[invoiceOf(s, 1)].append({long(s.int64(0)), restOf(s, 4)});
    return marked;
}

// The first record imported before the upgrade that pays the payment's invoice but differs in its rest;
// 0 for none.
long resembled(const MarkedRecords& marked, const OpenPayment& p)
{
    if (p.marked)
        return 0;
    for (const auto& [markedId, rest] : marked.value(p.invoice))
        if (rest != p.rest)
            return markedId;
    return 0;
}

// Why a record that resembles the upgraded record of that ID is held.
QString heldReason(SqliteDb& db, long upgradedId)
{
    SqliteStatement s = db.prepare(
        QStringLiteral("SELECT BookingState, Amount, COALESCE(PaymentDate, BookDate) FROM rp.BesrData WHERE ID = ?1"));
    s.bind(1, std::int64_t(upgradedId));
    s.step();
    return QStringLiteral("gleicht der %1 Zahlung %2 über %3%4, die vor der Umstellung der Datei eingelesen wurde "
                          "und seither geändert worden sein kann; einzeln buchen oder löschen")
        .arg(s.int64(0) != 0 ? QStringLiteral("verbuchten") : QStringLiteral("offenen"))
        .arg(upgradedId)
        .arg(value::Format(stored::currencyAt(s, 1), QStringLiteral("#,##0.00")),
            s.isNull(2)
                ? QString()
                : QStringLiteral(" vom ") + stored::dateAt(s, 2).toQDate().toString(QStringLiteral("dd.MM.yyyy")));
}

} // namespace

BookingRunReport EsrBookingRun::book(long id)
{
    const auto accounts = m_engine.Accounts();
    const auto accountId = [&](const QString& code) {
        const auto account = code.isEmpty() ? nullptr : accounts->Item(code);
        return account && !account->IsSum() ? account->ID() : 0;
    };

    // The time-and-fee database is attached to the year's connection: the bookings and the marks of the
    // booked payments are committed together or not at all.
    const std::shared_ptr<FinanceYear> year = m_engine.year();
    year->requireChangeable();
    SqliteDb& db = year->db();
    SqliteAttachment attached(db, m_reportingPath, QStringLiteral("rp"));
    SqliteTransaction change(db);
    const QList<OpenPayment> payments = openPayments(db, id);
    // Only a record booked on its own books what may be a payment booked before the upgrade.
    const MarkedRecords marked = id == 0 ? markedRecords(db) : MarkedRecords();
    value::Currency runSum;
    for (const OpenPayment& p : payments) {
        const std::optional<value::Currency> sum = checkedSum(runSum, p.amount);
        if (!sum)
            throw value::Error(value::err::Overflow,
                sumOverflowProblem(payments.size()) + QStringLiteral(" Es wurde nichts verbucht."));
        runSum = *sum;
    }
    BookingStore store(*year);
    SqliteStatement booked = db.prepare(QStringLiteral("UPDATE rp.BesrData SET BookingState = 1 WHERE ID = ?1"));
    BookingRunReport report(QStringLiteral("alle stehen offen in der Liste \"BESR Import\"."));
    QString locked; // a locked file stays locked for the rest of the run: each further try would only wait
    for (const OpenPayment& p : payments) {
        const QString label = QStringLiteral("Rechnung %1 über %2").arg(p.billingNr).arg(value::Format(p.amount, QStringLiteral("#,##0.00##")));
        const bool reversal = p.amount < value::Currency();
        const int bank = accountId(p.accountBank);
        int client = accountId(p.accountClient);
        if (client == 0)
            client = accountId(p.accountNoClient);
        // A payment is above zero; a reversal below.
        const QString problem = amountProblem(QStringLiteral("Betrag"), p.amount, !reversal);
        if (!problem.isEmpty()) {
            report.failed(label + QStringLiteral(": ") + problem);
            continue;
        }
        if (const long like = resembled(marked, p); like != 0) {
            report.leftOpen(label + QStringLiteral(": ") + heldReason(db, like));
            continue;
        }
        if (p.invoiceId == 0) {
            report.leftOpen(label + QStringLiteral(": keine passende Rechnung"));
            continue;
        }
        if (bank == 0 || client == 0) {
            report.failed(label + QStringLiteral(": Konto fehlt in der Finanzbuchhaltung"));
            continue;
        }
        if (p.credited < m_engine.YearBegin() || p.credited > m_engine.YearEnd()) {
            report.leftOpen(label + QStringLiteral(": Datum ausserhalb des Geschäftsjahres"));
            continue;
        }
        // A reversal takes back no more than stands paid on its invoice (the run's payments come first).
        if (const value::Currency paid = paidOn(db, p.invoiceId); reversal && paid + p.amount < value::Currency()) {
            report.leftOpen(label
                + QStringLiteral(": Rückbuchung grösser als der auf der Rechnung verbuchte Betrag von %1")
                      .arg(value::Format(paid, QStringLiteral("#,##0.00"))));
            continue;
        }
        if (!locked.isEmpty()) {
            report.failed(label + QStringLiteral(": ") + locked);
            continue;
        }
        BookingData booking;
        booking.date = p.credited;
        booking.documentId = store.nextDocumentNumber();
        booking.reference = QStringLiteral("ESR %1").arg(p.billingNr);
        const QString text = (reversal ? QStringLiteral("ESR Rückbuchung Rechnung %1 %2")
                                       : QStringLiteral("ESR Zahlung Rechnung %1 %2"))
                                 .arg(p.billingNr)
                                 .arg(p.nameClient)
                                 .trimmed();
        booking.movements = {{bank, client, p.amount, value::Currency(), text, 0},
            {client, bank, -p.amount, value::Currency(), text, 0}};
        try {
            SqliteTransaction one(db);
            store.save(booking);
            booked.reset();
            booked.bind(1, std::int64_t(p.id));
            booked.run();
            recordOnInvoice(db, p);
            one.commit();
        } catch (const value::Error& e) {
            report.failed(label + QStringLiteral(": ") + e.description());
            if (e.number() == value::err::RecordLocked)
                locked = e.description();
            continue;
        }
        report.booked(p.amount);
    }
    change.commit();
    return report;
}

} // namespace suite
