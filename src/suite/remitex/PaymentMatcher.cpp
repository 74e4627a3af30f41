/*
 * Loads the Sender and Receiver tables and the default receiver of Setup's first row into hashes
 * once, and resolves each payment's keys by lookup. match() derives the accounts, booking text and
 * status from them. analyze() builds one matcher and rewrites every ImportData row whose status is
 * not final or held.
 */
#include "suite/remitex/PaymentMatcher.h"

#include "suite/remitex/RemitexStatus.h"
#include "suite/store/SqliteDb.h"

namespace suite {

PaymentMatcher::PaymentMatcher(SqliteDb& db)
{
    auto senders = db.prepare(QStringLiteral("SELECT \"Key\", AccountCode, AccountName FROM Sender"));
    // Keys are trimmed both here and in match(), so padding on either side still matches. Of two
    // rows with one key, the one read last stays.
    while (senders.step())
        m_senders.insert(senders.text(0).trimmed(), {senders.text(1), senders.text(2), QString()});
    auto receivers = db.prepare(QStringLiteral("SELECT \"Key\", AccountCode, AccountName, BookingText FROM Receiver"));
    while (receivers.step())
        m_receivers.insert(receivers.text(0).trimmed(), {receivers.text(1), receivers.text(2), receivers.text(3)});
    auto setup = db.prepare(
        QStringLiteral("SELECT DefaultAccountCode, DefaultAccountName, DefaultBookingText FROM Setup ORDER BY ID"));
    // Only the first Setup row by ID counts. Without one, the default stays empty and unknown
    // receivers get no account.
    if (setup.step())
        m_default = {setup.text(0), setup.text(1), setup.text(2)};
}

PaymentAccounts PaymentMatcher::match(const QString& senderKey, const QString& receiverKey, const QString& text) const
{
    PaymentAccounts result;
    const auto sender = m_senders.constFind(senderKey.trimmed());
    if (sender != m_senders.constEnd())
        result.senderAccount = sender->code;
    const auto found = m_receivers.constFind(receiverKey.trimmed());
    // An unknown receiver falls back to the default receiver. If the default has no code either,
    // the status below becomes ReceiverUnknown.
    const Account receiver = found != m_receivers.constEnd() ? *found : m_default;
    result.receiverAccount = receiver.code;
    result.receiverAccName = receiver.name;
    result.bookingText = text.trimmed().isEmpty() ? receiver.text : text;
    // The sender is tested first, so a payment missing both accounts is marked SenderUnknown.
    result.status = result.senderAccount.isEmpty() ? remitexStatus::SenderUnknown
        : result.receiverAccount.isEmpty()         ? remitexStatus::ReceiverUnknown
                                                   : remitexStatus::Open;
    return result;
}

int PaymentMatcher::analyze(SqliteDb& db)
{
    const PaymentMatcher matcher(db);
    auto rows = db.prepare(QStringLiteral("SELECT ID, SenderKey, ReceiverKey, BookingText FROM ImportData WHERE "
                                          "Status IS NULL OR Status NOT IN (?1, ?2, ?3, ?4)"));
    rows.bind(1, remitexStatus::Duplicate).bind(2, remitexStatus::Transferred).bind(3, remitexStatus::Booked);
    rows.bind(4, remitexStatus::Held);
    auto update
        = db.prepare(QStringLiteral("UPDATE ImportData SET Status = ?1, SenderAccount = ?2, "
                                    "ReceiverAccount = ?3, ReceiverAccName = ?4, BookingText = ?5 WHERE ID = ?6"));
    int open = 0;
    while (rows.step()) {
        const PaymentAccounts accounts = matcher.match(rows.text(1), rows.text(2), rows.text(3));
        update.bind(1, accounts.status).bindTextOrNull(2, accounts.senderAccount);
        update.bindTextOrNull(3, accounts.receiverAccount).bindTextOrNull(4, accounts.receiverAccName);
        update.bindTextOrNull(5, accounts.bookingText).bind(6, rows.int64(0)).run();
        if (accounts.status == remitexStatus::Open)
            ++open;
    }
    return open;
}

} // namespace suite
