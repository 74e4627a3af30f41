#include "suite/billing/EsrBookingRun.h"

#include "jet/WriteProtection.h"
#include "suite/billing/ClientAccounts.h"
#include "suite/billing/EsrHold.h"
#include "suite/billing/EsrInvoiceRule.h"
#include "suite/billing/ReversedPayment.h"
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
    long invoiceId = 0; // 0: no invoice, or several and the account does not decide (EsrInvoiceRule)
    QString nameClient;
    QString accountBank;
    QString accountNoClient;
    QString invoiceAccount; // the invoice's client account, as billed
    EsrHold::Holding holding; // whether the run holds it, and the upgraded record it names (EsrHold)
};

// The rule over the records d of the time-and-fee database attached as "rp".
const EsrInvoiceRule Rule(QStringLiteral("rp."));

// The open payments of the time-and-fee database attached as "rp" (all, or the one with that ID):
// the payments in the order of their import, then the reversals, each with what the hold decides for
// it when active. The bank account is the one of the invoice's settings set.
QList<OpenPayment> openPayments(SqliteDb& db, long id, EsrHold& hold)
{
    SqliteStatement s = db.prepare(QStringLiteral(
        "SELECT d.ID, d.BillingNr, d.BookDate, d.PaymentDate, d.Amount, COALESCE(d.AccountClient, ''), i.ID, "
        "i.NameClient, COALESCE(st.AccountBank, ''), COALESCE(st.AccountNoClient, ''), "
        "COALESCE(i.AccountClient, '')%2 FROM rp.BesrData d LEFT JOIN "
        "rp.BesrItem i ON i.ID = %1 LEFT JOIN rp.BesrSet st ON st.ID = i.BesrSetID WHERE d.BookingState = 0 AND "
        "(?1 = 0 OR d.ID = ?1) ORDER BY d.Amount < 0, d.ID")
                                       .arg(Rule.invoiceOf(), hold.columns()));
    s.bind(1, std::int64_t(id));
    QList<OpenPayment> payments;
    std::vector<int> candidates; // each payment's candidate of the hold, -1 for none
    constexpr int HoldColumns = 11; // the hold's columns follow the eleven above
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
        p.invoiceAccount = s.text(10).trimmed();
        payments.append(p);
        candidates.push_back(hold.active() ? hold.consider(s, HoldColumns) : -1);
    }
    const std::vector<EsrHold::Holding> holdings = hold.decide();
    for (qsizetype n = 0; n < payments.size(); ++n)
        if (const int c = candidates[std::size_t(n)]; c >= 0)
            payments[n].holding = holdings[std::size_t(c)];
    return payments;
}

// Why a record without an invoice stays open: none of its number, the only one billed to another
// account than the reference's, or several that its account does not decide between, each named. One
// statement serves the whole run.
class NoInvoiceReason {
public:
    explicit NoInvoiceReason(SqliteDb& db)
        : m_candidates(db.prepare(QStringLiteral("SELECT i.ID, COALESCE(i.AccountClient, ''), COALESCE(i.NameClient, "
                                                 "'') FROM rp.BesrData d JOIN %1 WHERE d.ID = ?1 ORDER BY i.ID")
                                      .arg(Rule.candidates())))
    {
    }

    QString operator()(const OpenPayment& p)
    {
        m_candidates.reset();
        m_candidates.bind(1, std::int64_t(p.id));
        QStringList invoices;
        while (m_candidates.step()) {
            const QString account = m_candidates.text(1).isEmpty() ? QStringLiteral("ohne Konto")
                                                                   : QStringLiteral("Konto ") + m_candidates.text(1);
            invoices << QStringLiteral("ID %1 (%2)")
                            .arg(m_candidates.int64(0))
                            .arg(m_candidates.text(2).isEmpty()
                                    ? account
                                    : account + QStringLiteral(", ") + m_candidates.text(2));
        }
        const QString paymentAccount = p.accountClient.isEmpty()
            ? QStringLiteral("die Zahlung ohne Konto")
            : QStringLiteral("das Konto %1 der Zahlung").arg(p.accountClient);
        if (invoices.isEmpty())
            return QStringLiteral("keine passende Rechnung");
        if (invoices.size() == 1)
            return QStringLiteral("die einzige Rechnung dieser Nummer, %1, lautet nicht auf %2")
                .arg(invoices.first(), paymentAccount);
        return QStringLiteral("%1 Rechnungen tragen diese Nummer, und %2 bestimmt keine davon allein: %3")
            .arg(invoices.size())
            .arg(paymentAccount, invoices.join(QStringLiteral(", ")));
    }

private:
    SqliteStatement m_candidates;
};

// Why the record of that ID is not among the open ones: booked already, or not (any more) in the list.
QString notOpenReason(SqliteDb& db, long id)
{
    SqliteStatement s = db.prepare(QStringLiteral("SELECT 1 FROM rp.BesrData WHERE ID = ?1"));
    s.bind(1, std::int64_t(id));
    const QString text = s.step() ? QStringLiteral("Die Zahlung %1 ist bereits verbucht.")
                                  : QStringLiteral("Die Zahlung %1 gibt es in der Liste \"BESR Import\" nicht.");
    return text.arg(id);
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
            "SELECT MAX(COALESCE(d.PaymentDate, d.BookDate)) FROM rp.BesrItem inv JOIN rp.BesrSet x ON x.ID = "
            "inv.BesrSetID JOIN rp.BesrData d ON d.SystemID = x.SystemID AND d.BesrIndex = x.BesrIndex AND "
            "d.BillingNr = inv.BillingNr WHERE inv.ID = ?1 AND d.BookingState <> 0 AND d.Amount > 0 AND %1 = ?1")
                                                .arg(Rule.invoiceOf()));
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

// What the run does with a record: books it on the accounts of its bank side and its client side, or
// leaves it open or fails it for the reason.
struct Decision {
    enum class Kind { Book, LeftOpen, Failed };
    static Decision notBooked(Kind kind, const QString& reason)
    {
        Decision d;
        d.kind = kind;
        d.reason = reason;
        return d;
    }
    static Decision leftOpen(const QString& reason) { return notBooked(Kind::LeftOpen, reason); }
    static Decision failed(const QString& reason) { return notBooked(Kind::Failed, reason); }

    Kind kind = Kind::Book;
    QString reason;
    int bank = 0;
    int client = 0;
    long reversalOf = 0; // the payment record a reversal takes back; 0: none
    QStringList notes; // told once it is booked
};

} // namespace

QString EsrBookingRun::reference(int billingNr)
{
    return QStringLiteral("ESR %1").arg(billingNr);
}

QString EsrBookingRun::text(bool reversal, int billingNr, const QString& nameClient)
{
    return (reversal ? QStringLiteral("ESR Rückbuchung Rechnung %1 %2") : QStringLiteral("ESR Zahlung Rechnung %1 %2"))
        .arg(billingNr)
        .arg(nameClient)
        .trimmed();
}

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
    jet::WriteProtection::require(m_reportingPath); // once, not for every payment of the run
    SqliteDb& db = year->db();
    SqliteAttachment attached(db, m_reportingPath, QStringLiteral("rp"));
    SqliteTransaction change(db);
    // Only a record booked on its own books what may be a payment booked before the upgrade.
    EsrHold hold(db, id == 0);
    const QList<OpenPayment> payments = openPayments(db, id, hold);
    value::Currency runSum;
    for (const OpenPayment& p : payments) {
        const std::optional<value::Currency> sum = checkedSum(runSum, p.amount);
        if (!sum)
            throw value::Error(value::err::Overflow,
                sumOverflowProblem(payments.size()) + QStringLiteral(" Es wurde nichts verbucht."));
        runSum = *sum;
    }
    BookingStore store(*year);
    SqliteStatement booked = db.prepare(QStringLiteral(
        "UPDATE rp.BesrData SET BookingState = 1, BookedDebit = ?2, BookedCredit = ?3, ReversalOf = ?4 WHERE ID = ?1"));
    BookingRunReport report;
    if (id != 0 && payments.isEmpty())
        report.nothingToBook(notOpenReason(db, id));
    NoInvoiceReason noInvoiceReason(db);
    const ClientAccounts clientAccount(*accounts);
    ReversedPayment reversedPayment(db);
    const auto codeOf = [&](int accountId) { return accounts->Item(accountId)->Code(); };

    // What the run does with a record, by its checks in their order; `notTriedPaid` is what the records
    // before it that the run did not try would have added to its invoice's paid amount.
    const auto decide = [&](const OpenPayment& p, value::Currency notTriedPaid) {
        const bool reversal = p.amount < value::Currency();
        // A payment is above zero; a reversal below.
        if (const QString problem = amountProblem(QStringLiteral("Betrag"), p.amount, !reversal); !problem.isEmpty())
            return Decision::failed(problem);
        if (p.holding.held)
            return Decision::leftOpen(hold.reason(p.holding));
        if (p.invoiceId == 0)
            return Decision::leftOpen(noInvoiceReason(p));
        // An invoice without a client account credits the set's substitute account, as does one whose
        // account Finance lacks, which is noted.
        Decision decision;
        ClientAccounts::Found credited;
        if (!p.invoiceAccount.isEmpty())
            credited = clientAccount(p.invoiceAccount, p.accountBank);
        decision.bank = accountId(p.accountBank);
        decision.client = credited.id != 0 ? credited.id : accountId(p.accountNoClient);
        if (!credited.missing.isEmpty())
            decision.notes << credited.missing + QStringLiteral("; gebucht auf das Ersatzkonto ") + p.accountNoClient;
        // A reversal books the accounts of its payment's booking the other way round, or today's, noted.
        if (reversal) {
            const ReversedPayment::Found payment = reversedPayment(p.invoiceId, p.amount);
            decision.reversalOf = payment.paymentId;
            if (!payment.missing.isEmpty()) {
                if (decision.bank != 0 && decision.client != 0)
                    decision.notes.prepend(payment.missing
                        + QStringLiteral("; gebucht auf die heutigen Konten %1 und %2")
                              .arg(codeOf(decision.client), codeOf(decision.bank)));
            } else {
                decision.bank = accountId(payment.debited);
                decision.client = accountId(payment.credited);
                decision.notes.clear();
                if (decision.bank == 0 || decision.client == 0)
                    return Decision::failed(
                        QStringLiteral("das Konto %1 der Buchung der Zahlung %2 fehlt in der Finanzbuchhaltung")
                            .arg(decision.client == 0 ? payment.credited : payment.debited)
                            .arg(payment.paymentId));
            }
        }
        if (decision.bank == 0 || decision.client == 0)
            return Decision::failed(QStringLiteral("Konto fehlt in der Finanzbuchhaltung"));
        if (p.credited < m_engine.YearBegin() || p.credited > m_engine.YearEnd())
            return Decision::leftOpen(QStringLiteral("Datum ausserhalb des Geschäftsjahres"));
        // A reversal takes back no more than stands paid on its invoice (the run's payments come first).
        if (const value::Currency paid = paidOn(db, p.invoiceId) + notTriedPaid;
            reversal && paid + p.amount < value::Currency())
            return Decision::leftOpen(
                QStringLiteral("Rückbuchung grösser als der auf der Rechnung verbuchte Betrag von %1")
                    .arg(value::Format(paid, QStringLiteral("#,##0.00"))));
        return decision;
    };

    // After a refusal that every further write would meet, the run books nothing more; it tells what
    // the others would have come to and counts those it would have booked.
    bool stopped = false;
    int notTried = 0;
    QHash<long, value::Currency> notTriedPaid; // by invoice
    for (const OpenPayment& p : payments) {
        const QString label = QStringLiteral("Rechnung %1 über %2").arg(p.billingNr).arg(value::Format(p.amount, QStringLiteral("#,##0.00##")));
        const Decision d = decide(p, notTriedPaid.value(p.invoiceId));
        if (d.kind == Decision::Kind::Failed) {
            report.failed(label + QStringLiteral(": ") + d.reason);
            continue;
        }
        if (d.kind == Decision::Kind::LeftOpen) {
            report.leftOpen(label + QStringLiteral(": ") + d.reason);
            continue;
        }
        if (stopped) {
            ++notTried;
            notTriedPaid[p.invoiceId] += p.amount;
            continue;
        }
        const bool reversal = p.amount < value::Currency();
        BookingData booking;
        booking.date = p.credited;
        booking.documentId = store.nextDocumentNumber();
        booking.reference = reference(p.billingNr);
        const QString movementText = text(reversal, p.billingNr, p.nameClient);
        booking.movements = {{d.bank, d.client, p.amount, value::Currency(), movementText, 0},
            {d.client, d.bank, -p.amount, value::Currency(), movementText, 0}};
        try {
            SqliteTransaction one(db);
            store.save(booking);
            booked.reset();
            booked.bind(1, std::int64_t(p.id));
            booked.bind(2, codeOf(reversal ? d.client : d.bank));
            booked.bind(3, codeOf(reversal ? d.bank : d.client));
            booked.bindIdOrNull(4, d.reversalOf);
            booked.run();
            recordOnInvoice(db, p);
            one.commit();
        } catch (const value::Error& e) {
            report.failed(label + QStringLiteral(": ") + e.description());
            // A locked or write-protected file refuses each further write alike.
            if (e.number() == value::err::RecordLocked || e.number() == value::err::DatabaseReadOnly)
                stopped = true;
            continue;
        }
        report.booked(p.amount);
        for (const QString& note : d.notes)
            report.noted(label + QStringLiteral(": ") + note);
    }
    report.notTried(notTried);
    change.commit();
    return report;
}

QString EsrBookingRun::holdReason(long id)
{
    const std::shared_ptr<FinanceYear> year = m_engine.year();
    SqliteDb& db = year->db();
    SqliteAttachment attached(db, m_reportingPath, QStringLiteral("rp"));
    EsrHold hold(db, true);
    for (const OpenPayment& p : openPayments(db, 0, hold))
        if (p.id == id)
            return p.holding.held ? hold.reason(p.holding) : QString();
    return QString();
}

} // namespace suite
