#pragma once
// The closing bookings of property management, booked into the open Finance year on its last day,
// in the journal "Abschluss" (no journal when the year has none), one booking per closed account,
// Kind 1, Tags the account's closing tag:
//   CloseProperties: for each property (type 30) with a result account (type 31 directly below it),
//     the balances of the income and expense accounts below it (types 50, 80, 90, 110, 120 and their
//     sub-account types) go to the result account.
//   CloseOwners: for each owner (type 20) with a current account (type 21 directly below it), the
//     balances of the result accounts (type 31) below it go to the current account.
// Both ask first ("Liegenschaften abschliessen"); No books nothing and leaves Accounts Nothing.
// A run moves what stands on the source accounts now, so a second run books only what was booked
// to them since, and nothing when nothing was. Accounts: the properties (owners) that have closing
// bookings in the year after the run, also those of an earlier run, in code order; Nothing when
// there are none. Errors of the booking store (a closed year: error 5) reach the caller.

#include "value/Variant.h"

#include <QList>
#include <QString>
#include <memory>

namespace suite {

class EngineAccount;
class PropertyBooks;

class ClosingBookings : public value::Object {
public:
    using AccountList = QList<std::shared_ptr<EngineAccount>>;

    explicit ClosingBookings(std::shared_ptr<const PropertyBooks> books);

    void CloseOwners();
    void CloseProperties();
    // Null (Nothing) before a run and after a declined one.
    std::shared_ptr<const AccountList> Accounts() const { return m_accounts; }
    // The text by which the account's closing bookings are found in the bookings' Tags:
    // "LiegAbschluss=" + code + "/" + year (the year ends the code, so 1911 does not find 19110).
    // Sets Canceled when the account has no closing bookings in the year.
    QString Tag(std::shared_ptr<EngineAccount>& account);
    bool Canceled() const { return m_canceled; }

private:
    struct Kind {
        int closed;       // the type code of the accounts closed
        int target;       // the type code of the account below them that takes the balances
        QList<int> sources; // the type codes of the accounts whose balances move
        QString what;     // for the question
    };
    void close(const Kind& kind);
    // The booking of one account; false when nothing stands on its sources.
    bool book(const EngineAccount& closed, const Kind& kind);
    QString closingTag(const EngineAccount& account) const;
    bool hasClosingBookings(const QString& tag) const;
    int closingJournal() const;

    std::shared_ptr<const PropertyBooks> m_books;
    std::shared_ptr<const AccountList> m_accounts;
    bool m_canceled = false;
};

} // namespace suite
