#include "suite/billing/EsrHold.h"

#include "suite/billing/EsrInvoiceRule.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/DayText.h"
#include "value/Format.h"

#include <bit>
#include <cmath>
#include <limits>

namespace suite {

namespace {

// The fields compared, in the order the columns of a record come (EsrHold::columns).
enum Field { Key, BillingNr, Account, Amount, PaymentDate, CreditDate, FieldCount };

constexpr PaymentResemblance::Mask bit(Field f)
{
    return PaymentResemblance::Mask(1) << f;
}

// Where no date tells a record's day (an upgraded one whose dates were cleared): farther than any day
// from every other.
constexpr std::int64_t NoDay = std::numeric_limits<std::int64_t>::min() / 4;

std::uint64_t numberAt(const SqliteStatement& s, int column)
{
    return s.isNull(column) ? PaymentResemblance::null() : PaymentResemblance::number(s.int64(column));
}

std::uint64_t dateAt(const SqliteStatement& s, int column)
{
    return s.isNull(column) ? PaymentResemblance::null()
                            : PaymentResemblance::number(std::bit_cast<std::int64_t>(s.real(column)));
}

// A record in seven columns from `first`: system ID, ESR index, invoice number, client account, amount,
// payment date, credit date. Its day is the credit date, else the payment date; none when neither.
PaymentResemblance::Payment paymentAt(const SqliteStatement& s, int first, std::int64_t id = 0)
{
    PaymentResemblance::Payment p;
    p.id = id;
    p.fields[Key] = numberAt(s, first) * 31 + numberAt(s, first + 1);
    p.fields[BillingNr] = numberAt(s, first + 2);
    p.fields[Account] = PaymentResemblance::text(EsrInvoiceRule::slipAccount(s.text(first + 3)));
    p.amount = stored::currencyAt(s, first + 4).units();
    p.fields[Amount] = PaymentResemblance::number(p.amount);
    p.fields[PaymentDate] = dateAt(s, first + 5);
    p.fields[CreditDate] = dateAt(s, first + 6);
    const int day = s.isNull(first + 6) ? first + 5 : first + 6;
    p.day = s.isNull(day) ? NoDay : std::int64_t(std::floor(s.real(day)));
    return p;
}

} // namespace

EsrHold::EsrHold(SqliteDb& db, bool wanted)
    : m_db(db)
    , m_resemblance(FieldCount, {bit(Key) | bit(BillingNr), bit(Amount) | bit(PaymentDate) | bit(CreditDate)})
{
    if (!wanted)
        return;
    m_upgrade = UpgradeDays::of(db, QStringLiteral("rp."));
    if (!m_upgrade)
        return;
    m_boundary
        = QStringLiteral("gutgeschrieben bis zum %1, dem letzten Tag der vor der Umstellung der Datei "
                         "eingelesenen Zahlungen: sie kann eine von ihnen sein, seither geändert; einzeln buchen, "
                         "wenn sie neu ist, sonst löschen")
              .arg(UpgradeDays::text(m_upgrade->until()));
    m_resembled.emplace(db.prepare(
        QStringLiteral("SELECT u.BookingState, u.Amount, COALESCE(u.PaymentDate, u.BookDate), i.ID, i.BillingNr, "
                       "COALESCE(i.NameClient, '') FROM rp.BesrData u LEFT JOIN rp.BesrItem i ON i.ID = %1 WHERE u.ID "
                       "= ?1")
            .arg(EsrInvoiceRule(QStringLiteral("rp."), QStringLiteral("u")).invoiceOf())));
}

QString EsrHold::columns() const
{
    if (!active())
        return QString();
    return QStringLiteral(", %1, d.SentSystemID, d.SentBesrIndex, d.SentBillingNr, d.SentAccountClient, d.SentAmount, "
                          "d.SentPaymentDate, d.SentBookDate")
        .arg(candidate(QStringLiteral("d")));
}

QString EsrHold::candidate(const QString& record) const
{
    // Of the bank's values, its day (as the bank sent it) on or before the later of the two days.
    return QStringLiteral("(%1.SentAmount IS NOT NULL AND COALESCE(%1.SentBookDate, %1.SentPaymentDate) < %2)")
        .arg(record)
        .arg(m_upgrade->latest() + 1);
}

int EsrHold::consider(const SqliteStatement& row, int first)
{
    if (row.int64(first) == 0)
        return -1;
    const PaymentResemblance::Payment p = paymentAt(row, first + 1);
    m_days.push_back(p.day);
    return m_resemblance.addHeld(p);
}

std::vector<EsrHold::Holding> EsrHold::decide()
{
    std::vector<Holding> holdings(m_days.size());
    if (m_days.empty())
        return holdings;
    // Only the upgraded records that pay the invoice a candidate's bank sent or equal its transaction can
    // resemble one (the eligible fields; the bank's values are never Null): each way by its index of the
    // upgraded records, once for each of the candidates' values.
    const QString candidates
        = QStringLiteral("FROM rp.BesrData c WHERE c.BookingState = 0 AND ") + candidate(QStringLiteral("c"));
    const QString upgradedOf = QStringLiteral(
        "SELECT ID, SystemID, BesrIndex, BillingNr, AccountClient, Amount, PaymentDate, BookDate FROM rp.BesrData "
        "WHERE SentAmount IS NULL AND (%1) IN (SELECT %2 %3)");
    SqliteStatement upgraded
        = m_db.prepare(upgradedOf.arg(QStringLiteral("SystemID, BesrIndex, BillingNr"),
                           QStringLiteral("c.SentSystemID, c.SentBesrIndex, c.SentBillingNr"), candidates)
            + QStringLiteral(" UNION ")
            + upgradedOf.arg(QStringLiteral("PaymentDate, BookDate, Amount"),
                QStringLiteral("c.SentPaymentDate, c.SentBookDate, c.SentAmount"), candidates));
    while (upgraded.step())
        m_resemblance.addUpgraded(paymentAt(upgraded, 1, upgraded.int64(0)));
    m_resemblance.finish();
    for (std::size_t i = 0; i < holdings.size(); ++i) {
        const int n = int(i);
        holdings[i].held = m_upgrade->holds(m_days[i], FieldCount, [&] { return m_resemblance.shared(n); });
        if (!holdings[i].held)
            continue;
        if (const auto named = m_resemblance.name(n))
            holdings[i].resembled = named->id;
    }
    return holdings;
}

QString EsrHold::reason(const Holding& holding)
{
    if (holding.resembled == 0)
        return m_boundary;
    SqliteStatement& s = *m_resembled;
    s.reset();
    s.bind(1, holding.resembled);
    s.step();
    const bool booked = s.int64(0) != 0;
    const QString amount = value::Format(stored::currencyAt(s, 1), QStringLiteral("#,##0.00"));
    const QString date = s.isNull(2) ? QString() : QStringLiteral(" vom ") + value::dayText(stored::dateAt(s, 2));
    // The invoice it pays by the rule of every run.
    QString invoice = s.isNull(3) ? QStringLiteral("keine passende Rechnung")
                                  : QStringLiteral("Rechnung %1, ID %2").arg(s.int64(4)).arg(s.int64(3));
    if (!s.isNull(3) && !s.text(5).isEmpty())
        invoice += QStringLiteral(", ") + s.text(5);
    s.reset();
    return QStringLiteral("gleicht der %1 Zahlung %2 (%5) über %3%4, die vor der Umstellung der Datei eingelesen wurde "
                          "und seither geändert worden sein kann; einzeln buchen oder löschen")
        .arg(booked ? QStringLiteral("verbuchten") : QStringLiteral("offenen"))
        .arg(holding.resembled)
        .arg(amount, date, invoice);
}

} // namespace suite
