/*
 * Books year-end closing entries for property management. close checks the open Finance year,
 * asks, books each closed account through book, and then lists the accounts whose closing tag is
 * found in BookEntries. book builds one balanced booking from the source balances below an
 * account. Tag and hasClosingBookings find those bookings again by a substring of their Tags.
 */
#include "suite/property/ClosingBookings.h"

#include "suite/engine/BookingStore.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/engine/FinanceYear.h"
#include "suite/property/PropertyBooks.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteStatement.h"
#include "ui/MessageBox.h"
#include "value/Error.h"

namespace suite {

using value::Currency;

namespace {

const QString Title = QStringLiteral("Liegenschaften abschliessen");

QString dayText(value::Date date)
{
    // Day and month are padded to two digits and the year is written in full, so day 5 and month 3
    // give "05.03." followed by the year.
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

} // namespace

ClosingBookings::ClosingBookings(std::shared_ptr<const PropertyBooks> books)
    : m_books(std::move(books))
{
}

void ClosingBookings::CloseOwners()
{
    close({20, 21, {31}, QStringLiteral("Eigentümer")});
}

void ClosingBookings::CloseProperties()
{
    close({30, 31, {50, 51, 80, 81, 90, 91, 110, 111, 120, 121}, QStringLiteral("Liegenschaften")});
}

void ClosingBookings::close(const Kind& kind)
{
    // Cleared first, so that a refused year or a declined question leaves Accounts null and
    // Canceled false.
    m_accounts.reset();
    m_canceled = false;
    auto year = m_books->Finance()->year();
    try {
        // Both checks run before the question, so the user is never asked about a year that cannot
        // take the bookings; their error is shown, not thrown.
        year->requireChangeable();
        BookingStore(*year).requireOpenPeriod(m_books->YearEnd());
    } catch (const value::Error& e) {
        ui::MsgBox(e.description(), ui::style::Critical, Title);
        return;
    }
    const QString question
        = QStringLiteral("Abschlussbuchungen der %1 per %2 buchen?").arg(kind.what, dayText(m_books->YearEnd()));
    if (ui::MsgBox(question, ui::style::BookingQuestion, Title) != ui::Answer::Yes)
        return;
    AccountList closed;
    int booked = 0;
    for (auto account : m_books->AllOfType(kind.closed)) {
        try {
            booked += book(*account, kind) ? 1 : 0;
        } catch (const value::Error& e) {
            // Bookings already saved for earlier accounts stay; the error keeps its number and
            // adds the account's name and how many were booked.
            throw value::Error(e.number(),
                QStringLiteral("Abschluss %1: %2\n%3 Abschlussbuchungen sind gebucht und bleiben bestehen.")
                    .arg(account->DisplayName(), e.description())
                    .arg(booked));
        }
        // Checked even when book booked nothing, so an account closed by an earlier run is listed
        // too.
        if (hasClosingBookings(Tag(account)))
            closed << account;
    }
    // Tag set Canceled for each account in the loop; it is reset here so that it does not report
    // the last account's state.
    m_canceled = false;
    if (!closed.isEmpty())
        m_accounts = std::make_shared<const AccountList>(closed);
    ui::MsgBox(booked ? QStringLiteral("%1 Abschlussbuchungen der %2 per %3 gebucht.")
                            .arg(booked)
                            .arg(kind.what, dayText(m_books->YearEnd()))
                      : QStringLiteral("Es gab keine Abschlussbuchungen der %1 zu buchen.").arg(kind.what),
        ui::style::Information, Title);
}

bool ClosingBookings::book(const EngineAccount& closed, const Kind& kind)
{
    const AccountList targets = m_books->Children(closed.ID(), kind.target);
    if (targets.isEmpty())
        return false;
    const int target = targets.front()->ID();
    const QString text = QStringLiteral("Abschluss ") + closed.DisplayName();
    BookingData booking;
    Currency total;
    for (const int type : kind.sources) {
        for (const auto& source : m_books->Descendants(closed.ID(), type)) {
            const Currency balance = source->Balance();
            if (source->IsSum() || source->IsCollective() || balance == Currency())
                continue;
            // Each source gets its negated balance and the target gets the sum: balances 100 and
            // -40 give -100 and 40 on the sources and 60 on the target, so the booking sums to
            // zero.
            booking.movements.push_back({source->ID(), target, -balance, Currency(), text, 0});
            total += balance;
        }
    }
    if (booking.movements.empty())
        return false;
    booking.movements.push_back(
        {target, booking.movements.size() == 1 ? booking.movements.front().accountId : 0, total, Currency(), text, 0});
    auto year = m_books->Finance()->year();
    BookingStore store(*year);
    booking.date = m_books->YearEnd();
    booking.documentId = store.nextDocumentNumber();
    booking.journalId = closingJournal();
    booking.kind = 1;
    booking.tags = closingTag(closed);
    store.save(booking);
    return true;
}

QString ClosingBookings::Tag(std::shared_ptr<EngineAccount>& account)
{
    if (!account) {
        m_canceled = true;
        return QString();
    }
    const QString tag = closingTag(*account);
    m_canceled = !hasClosingBookings(tag);
    return tag;
}

QString ClosingBookings::closingTag(const EngineAccount& account) const
{
    return QStringLiteral("LiegAbschluss=%1/%2").arg(account.Code()).arg(m_books->YearEnd().year());
}

bool ClosingBookings::hasClosingBookings(const QString& tag) const
{
    auto count = m_books->Finance()->year()->db().prepare(
        QStringLiteral("SELECT COUNT(*) FROM BookEntries WHERE instr(Tags, ?) > 0"));
    count.bind(1, tag);
    return count.step() && count.int64(0) > 0;
}

int ClosingBookings::closingJournal() const
{
    auto journal
        = m_books->Finance()->year()->db().prepare(QStringLiteral("SELECT ID FROM Journals WHERE Name = 'Abschluss'"));
    return journal.step() ? int(journal.int64(0)) : 0;
}

} // namespace suite
