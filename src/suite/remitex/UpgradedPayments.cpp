#include "suite/remitex/UpgradedPayments.h"

#include "suite/remitex/PaymentFile.h"
#include "suite/remitex/PaymentIdentity.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Format.h"

#include <algorithm>
#include <vector>

namespace suite {

namespace {

// A candidate's columns, as it stands.
const QString Columns = QStringLiteral(
    "SELECT ID, COALESCE(SenderKey, ''), COALESCE(ReceiverKey, ''), COALESCE(Reference, ''), BookDate, Amount "
    "FROM ImportData WHERE SentAmount IS NULL AND ");

const QString ByReference = Columns + QStringLiteral("Reference = ?1");
// Three of sender, receiver, day and amount hold both accounts or both day and amount: each half is looked
// up on its own (an index each); the day as a whole day, the amount within what rounds to it.
const QString ByFile = Columns
    + QStringLiteral("ImportFile = ?1 AND SenderKey = ?2 AND ReceiverKey = ?3 AND COALESCE(Reference, '') = '' "
                     "UNION ")
    + Columns
    + QStringLiteral("ImportFile = ?1 AND BookDate >= ?4 AND BookDate < ?4 + 1 AND Amount BETWEEN ?5 - 0.0001 AND "
                     "?5 + 0.0001 AND COALESCE(Reference, '') = ''");
// The payments before one, of its sender and receiver as the duplicate counting compares them.
const QString Equals = QStringLiteral(
    "SELECT COALESCE(SentSenderKey, SenderKey), COALESCE(SentReceiverKey, ReceiverKey), Reference, "
    "COALESCE(SentBookDate, BookDate), COALESCE(SentAmount, Amount) FROM ImportData WHERE ID < ?1 AND "
    "COALESCE(SentSenderKey, SenderKey, '') = ?2 AND COALESCE(SentReceiverKey, ReceiverKey, '') = ?3");

} // namespace

struct UpgradedPayments::Candidate {
    std::int64_t id = 0;
    QString sender;
    QString receiver;
    QString reference;
    double day = 0;
    value::Currency amount;
    int equalFields = 0; // of sender, receiver, reference, day and amount
};

UpgradedPayments::UpgradedPayments(SqliteDb& db, const QString& fileName)
    : m_db(db)
    , m_fileName(fileName)
{
    m_withReference = db.scalarInt(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM ImportData WHERE SentAmount IS NULL AND Reference > '')"));
    auto ofFile = db.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM ImportData WHERE SentAmount IS NULL AND "
                                            "ImportFile = ?1 AND COALESCE(Reference, '') = '')"));
    m_ofFile = ofFile.bind(1, fileName).step() && ofFile.int64(0);
}

SqliteStatement& UpgradedPayments::statement(std::optional<SqliteStatement>& held, const QString& sql)
{
    if (!held)
        held.emplace(m_db.prepare(sql));
    held->reset();
    return *held;
}

void UpgradedPayments::paired(const PaymentOrder& order)
{
    const bool referenced = !order.reference.isEmpty();
    if (!(referenced ? m_withReference : m_ofFile))
        return;
    const QString identity = paymentIdentity(
        order.senderKey, order.receiverKey, order.reference, stored::fromDate(order.date), order.amount);
    if (referenced)
        m_pairedReferences.insert(identity);
    else
        ++m_pairedCounts[identity];
}

bool UpgradedPayments::isPaired(const Candidate& c)
{
    const QString identity = paymentIdentity(c.sender, c.receiver, c.reference, c.day, c.amount);
    if (!c.reference.isEmpty())
        return m_pairedReferences.contains(identity);
    const int paired = m_pairedCounts.value(identity);
    if (paired == 0)
        return false;
    auto rank = m_ranks.find(c.id);
    if (rank == m_ranks.end()) {
        SqliteStatement& before = statement(m_equals, Equals);
        before.bind(1, c.id).bind(2, c.sender).bind(3, c.receiver);
        int equals = 0;
        while (before.step())
            equals += paymentIdentity(
                          before.text(0), before.text(1), before.text(2), before.real(3), stored::currencyAt(before, 4))
                == identity;
        rank = m_ranks.insert(c.id, equals);
    }
    return *rank < paired;
}

QString UpgradedPayments::resembled(const PaymentOrder& order)
{
    const bool referenced = !order.reference.isEmpty();
    if (!(referenced ? m_withReference : m_ofFile))
        return QString();
    const double day = stored::fromDate(order.date);
    SqliteStatement& lookup = referenced ? statement(m_byReference, ByReference) : statement(m_byFile, ByFile);
    if (referenced) {
        lookup.bind(1, order.reference);
    } else {
        lookup.bind(1, m_fileName).bind(2, order.senderKey).bind(3, order.receiverKey);
        lookup.bind(4, double(std::int64_t(day))).bind(5, stored::fromCurrency(order.amount));
    }
    std::vector<Candidate> candidates;
    while (lookup.step()) {
        Candidate c {lookup.int64(0), lookup.text(1), lookup.text(2), lookup.text(3), lookup.real(4),
            stored::currencyAt(lookup, 5)};
        c.equalFields = int(c.sender == order.senderKey) + int(c.receiver == order.receiverKey)
            + int(c.reference == order.reference) + int(std::int64_t(c.day) == std::int64_t(day))
            + int(c.amount == order.amount);
        // Without a reference (equal on both sides): three of the other four.
        if (referenced || c.equalFields >= 4)
            candidates.push_back(std::move(c));
    }
    lookup.reset();
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.equalFields != b.equalFields ? a.equalFields > b.equalFields : a.id < b.id;
    });
    for (const Candidate& c : candidates)
        if (!isPaired(c))
            return QStringLiteral("gleicht der Zahlung %1 (Sender %2, Empfänger %3, %4 vom %5)")
                .arg(c.id)
                .arg(c.sender, c.receiver, value::Format(c.amount, QStringLiteral("#,##0.00")),
                    value::Date(c.day).toQDate().toString(QStringLiteral("dd.MM.yyyy")));
    return QString();
}

} // namespace suite
