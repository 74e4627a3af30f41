#pragma once
// Matches imported payments to accounts: the sender's key to a payment account (Sender), the
// receiver's key to a receiver account (Receiver, else the default receiver of Setup), and gives the
// status that follows (RemitexStatus). A payment's own booking text wins over the receiver's
// standard text.

#include <QHash>
#include <QString>

namespace suite {

class SqliteDb;

struct PaymentAccounts {
    QString senderAccount;
    QString receiverAccount;
    QString receiverAccName;
    QString bookingText;
    QString status;
};

class PaymentMatcher {
public:
    // Reads the senders, the receivers and the default receiver of the database.
    explicit PaymentMatcher(SqliteDb& db);

    PaymentAccounts match(const QString& senderKey, const QString& receiverKey, const QString& text) const;

    // Matches every imported payment not yet transferred, booked, flagged as a duplicate or held again and
    // stores the result (inside the caller's transaction); the number of payments now open.
    static int analyze(SqliteDb& db);

private:
    struct Account {
        QString code;
        QString name;
        QString text;
    };
    QHash<QString, Account> m_senders;
    QHash<QString, Account> m_receivers;
    Account m_default;
};

} // namespace suite
