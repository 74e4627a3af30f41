#include "suite/remitex/UpgradedPayments.h"

#include "suite/remitex/PaymentFile.h"
#include "suite/remitex/PaymentIdentity.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Format.h"

#include <utility>

namespace suite {

namespace {

// A candidate's columns, as it stands.
const QString Columns = QStringLiteral(
    "SELECT ID, COALESCE(SenderKey, ''), COALESCE(ReceiverKey, ''), COALESCE(Reference, ''), BookDate, Amount "
    "FROM ImportData WHERE SentAmount IS NULL AND ");

const QString ByReference = Columns + QStringLiteral("Reference = ?1");
// Those without a reference of a file known again, by a name it was imported under or by its message ID.
const QString ByFile = Columns + QStringLiteral("ImportFile = ?1 AND COALESCE(Reference, '') = ''");
const QString ByMessage = Columns + QStringLiteral("MessageId = ?1 AND COALESCE(Reference, '') = ''");
// The payments before one, of its sender and receiver as the duplicate counting compares them.
const QString Equals = QStringLiteral(
    "SELECT COALESCE(SentSenderKey, SenderKey), COALESCE(SentReceiverKey, ReceiverKey), Reference, "
    "COALESCE(SentBookDate, BookDate), COALESCE(SentAmount, Amount) FROM ImportData WHERE ID < ?1 AND "
    "COALESCE(SentSenderKey, SenderKey, '') = ?2 AND COALESCE(SentReceiverKey, ReceiverKey, '') = ?3");

} // namespace

UpgradedPayments::UpgradedPayments(SqliteDb& db, const QString& messageId)
    : m_db(db)
    , m_messageId(messageId)
{
    m_withReference = db.scalarInt(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM ImportData WHERE SentAmount IS NULL AND Reference > '')"));
    if (!messageId.isEmpty()) {
        auto ofMessage = db.prepare(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM ImportData WHERE SentAmount IS NULL AND MessageId = ?1)"));
        m_ofMessage = ofMessage.bind(1, messageId).step() && ofMessage.int64(0);
    }
}

SqliteStatement& UpgradedPayments::statement(std::optional<SqliteStatement>& held, const QString& sql)
{
    if (!held)
        held.emplace(m_db.prepare(sql));
    held->reset();
    return *held;
}

void UpgradedPayments::paired(const PaymentOrder& order, const QString& upgradedFile)
{
    if (!upgradedFile.isNull())
        m_knownFiles.insert(upgradedFile);
    const QString identity = paymentIdentity(
        order.senderKey, order.receiverKey, order.reference, stored::fromDate(order.date), order.amount);
    if (order.reference.isEmpty())
        ++m_pairedCounts[identity];
    else if (m_withReference)
        m_pairedReferences.insert(identity);
}

bool UpgradedPayments::isPaired(const Candidate& c)
{
    const auto known = m_paired.constFind(c.id);
    if (known != m_paired.constEnd())
        return *known;
    const QString identity = paymentIdentity(c.sender, c.receiver, c.reference, c.day, c.amount);
    bool paired = false;
    if (!c.reference.isEmpty()) {
        paired = m_pairedReferences.contains(identity);
    } else if (const int pairs = m_pairedCounts.value(identity); pairs > 0) {
        // Paired when fewer of its equals come before it than the import has duplicates of them.
        SqliteStatement& before = statement(m_equals, Equals);
        before.bind(1, c.id).bind(2, c.sender).bind(3, c.receiver);
        int equals = 0;
        while (before.step())
            equals += paymentIdentity(
                          before.text(0), before.text(1), before.text(2), before.real(3), stored::currencyAt(before, 4))
                == identity;
        paired = equals < pairs;
    }
    m_paired.insert(c.id, paired);
    return paired;
}

const std::vector<UpgradedPayments::Candidate>& UpgradedPayments::ofFile()
{
    if (!m_ofFile) {
        std::vector<Candidate> found;
        QSet<std::int64_t> seen;
        const auto read = [&](const QString& sql, const QString& key) {
            SqliteStatement s = m_db.prepare(sql);
            s.bind(1, key);
            while (s.step())
                if (const std::int64_t id = s.int64(0); !seen.contains(id)) {
                    seen.insert(id);
                    found.push_back({id, s.text(1), s.text(2), s.text(3), s.real(4), stored::currencyAt(s, 5)});
                }
        };
        for (const QString& name : std::as_const(m_knownFiles))
            read(ByFile, name);
        if (m_ofMessage)
            read(ByMessage, m_messageId);
        m_ofFile = std::move(found);
    }
    return *m_ofFile;
}

QString UpgradedPayments::resembled(const PaymentOrder& order)
{
    std::vector<Candidate> byReference;
    const std::vector<Candidate>* candidates = &byReference;
    if (!order.reference.isEmpty()) {
        if (!m_withReference)
            return QString();
        SqliteStatement& lookup = statement(m_byReference, ByReference);
        lookup.bind(1, order.reference);
        while (lookup.step())
            byReference.push_back({lookup.int64(0), lookup.text(1), lookup.text(2), lookup.text(3), lookup.real(4),
                stored::currencyAt(lookup, 5)});
        lookup.reset();
    } else if (m_knownFiles.isEmpty() && !m_ofMessage) {
        return QString(); // a new file
    } else {
        candidates = &ofFile();
    }
    const std::int64_t day = std::int64_t(stored::fromDate(order.date));
    const Candidate* best = nullptr;
    int bestFields = -1; // of sender, receiver, reference, day and amount
    for (const Candidate& c : *candidates) {
        const int fields = int(c.sender == order.senderKey) + int(c.receiver == order.receiverKey)
            + int(c.reference == order.reference) + int(std::int64_t(c.day) == day) + int(c.amount == order.amount);
        if ((fields > bestFields || (fields == bestFields && c.id < best->id)) && !isPaired(c)) {
            best = &c;
            bestFields = fields;
        }
    }
    if (!best)
        return QString();
    return QStringLiteral("gleicht der Zahlung %1 (Sender %2, Empfänger %3, %4 vom %5)")
        .arg(best->id)
        .arg(best->sender, best->receiver, value::Format(best->amount, QStringLiteral("#,##0.00")),
            value::Date(best->day).toQDate().toString(QStringLiteral("dd.MM.yyyy")));
}

} // namespace suite
