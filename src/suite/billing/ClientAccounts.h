#pragma once
// The Finance account that an ESR payment of an invoice credits: the invoice's client account, found
// by its code, else as the one account other than a sum account whose code equals it leading zeros
// aside, as the invoice rule compares them (the reference carries the account zero-padded; spaces
// around do not count either). An account found that would not credit the client is not credited: a
// sum account, a collective account (the books refuse it) and the bank account of the invoice's ESR
// setting (the payment would book on itself). Built once for a booking run; the invoice editor
// refuses such an account by the same finding.

#include <QMultiHash>
#include <QString>
#include <memory>

namespace suite {

class EngineAccount;
class EngineAccounts;

class ClientAccounts {
public:
    explicit ClientAccounts(const EngineAccounts& accounts);

    struct Found {
        int id = 0;
        // Why no account is credited, said of the invoice's account: "fehlt in der Finanzbuchhaltung",
        // "ist in der Finanzbuchhaltung ein Sammelkonto", ...; "" when one is.
        QString why;
        // why of "das Kundenkonto ... der Rechnung": the note of a payment booked on the substitute.
        QString missing;
        // Finance holds the account, but it would not credit the client (sum, collective, bank account).
        bool unfit = false;
    };

    // The account of the code; bankCode is the bank account of the invoice's set ("" for none).
    Found operator()(const QString& code, const QString& bankCode = QString()) const;

private:
    // The account of the code, exact or the one equal leading zeros aside; why none is found.
    std::shared_ptr<EngineAccount> find(const QString& code, QString& why) const;

    const EngineAccounts& m_accounts;
    QMultiHash<QString, std::shared_ptr<EngineAccount>> m_withoutZeros;
};

} // namespace suite
