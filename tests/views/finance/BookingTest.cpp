// The booking class on the open demo year: its checks, the lookup by date and whole tag (quotes and
// wildcards in the tag, neighbours whose tags contain it, two bookings under one tag), and the
// lines it writes, read back with SQL of its own.

#include "views/finance/Booking.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/AddinFixture.h"
#include "value/Error.h"

using namespace addintest;
using views::Booking;

namespace {

// Tests the Booking class against the 2026 demo year file. The fixture's book helper fills and
// executes a Booking, and bookingsOfTheDay reads the stored result back with its own SQL. The
// first test checks rounding, the accessors and each refusal message, and confirms that nothing
// was stored. The second test checks that the same date and whole tag replace only that booking's
// lines, that neighbouring tags stay untouched, and that two entries under one tag are refused.
const QString Title = QStringLiteral("Automatische Buchungen");
// Every booking and the read-back query use this one date, so each test sees only the bookings it
// made itself.
const value::Date Day = value::Date::fromYmd(2026, 12, 15);

class BookingTest : public AddinFixture {
protected:
    // "ID|Tag|account:counter:amount:text,..." of every booking of the day, by ID.
    QStringList bookingsOfTheDay() const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(QStringLiteral(
            "SELECT b.ID, b.Tag, a.Code, IFNULL(c.Code, '-'), m.Amount, m.Text FROM BookEntries b JOIN Movements m "
            "ON m.EntryID = b.ID JOIN Accounts a ON a.ID = m.AccountID LEFT JOIN Accounts c ON c.ID = "
            "m.BalancingAccountID WHERE b.Date = ? AND b.Kind = 1 ORDER BY b.ID, m.ID"));
        query.bind(1, suite::stored::fromDate(Day));
        QStringList lines;
        qint64 previous = 0;
        while (query.step()) {
            const qint64 id = suite::stored::longAt(query, 0);
            const QString movement = QStringLiteral("%1:%2:%3:%4")
                                         .arg(query.text(2), query.text(3),
                                             suite::stored::currencyAt(query, 4).toInvariantString(), query.text(5));
            // Rows come ordered by ID, so a booking's movements are adjacent. A new ID opens a
            // line and the following rows are appended after a comma. With previous at 0, a first
            // row with any other ID opens the first line.
            if (id != previous)
                lines.append(QStringLiteral("%1|%2|").arg(id).arg(query.text(1)) + movement);
            else
                lines.last() += QLatin1Char(',') + movement;
            previous = id;
        }
        return lines;
    }
    // Clear comes first because one Booking can be reused, as b is three times. Execute either
    // stores the booking or shows a message box.
    static void book(Booking& b, const QString& tag, std::initializer_list<std::pair<const char*, const char*>> lines)
    {
        b.Clear();
        b.BookingDate = Day;
        b.Tag = tag;
        for (const auto& [code, amount] : lines)
            b.Add(QString::fromLatin1(code), value::Currency::fromInvariantString(QString::fromLatin1(amount)),
                QStringLiteral("Umbuchung"));
        b.Execute();
    }
};

TEST_F(BookingTest, LinesAreRoundedAndCheckedBeforeAnythingIsStored)
{
    Booking b;
    // An unexecuted Booking reports 1; line indexes also start at 1.
    EXPECT_EQ(b.ID(), 1);
    b.Add(QStringLiteral("1020"), value::Currency::fromInvariantString(QStringLiteral("10.005")), QStringLiteral("a"));
    b.Add(QStringLiteral("1000"), value::Currency::fromInvariantString(QStringLiteral("-10.005")), QStringLiteral("b"));
    // Add rounds to two places: 10.005 becomes 10.01 and -10.005 becomes -10.01, so the total
    // stays zero.
    EXPECT_EQ(b.Amount(1).toInvariantString(), QStringLiteral("10.01"));
    EXPECT_EQ(b.Amount(2).toInvariantString(), QStringLiteral("-10.01"));
    EXPECT_EQ(b.Total(), value::Currency());
    EXPECT_EQ(b.Code(2), QStringLiteral("1000"));
    EXPECT_EQ(b.Text(1), QStringLiteral("a"));
    EXPECT_THROW(b.Code(3), value::Error);

    const struct {
        const char* tag;
        std::initializer_list<std::pair<const char*, const char*>> lines;
        QString message;
    } refused[] = {
        {"T", {{"1020", "100.00"}}, QStringLiteral("Weniger als zwei Buchungen!")},
        {"T", {{"1020", "100.00"}, {"1000", "-99.99"}}, QStringLiteral("Saldo ist nicht null!")},
        {"T", {{"1020", "100.00"}, {"X9", "-100.00"}}, QStringLiteral("Konto 'X9' nicht gefunden!")},
        {" ", {{"1020", "100.00"}, {"1000", "-100.00"}}, QStringLiteral("Kein Stichwort für die Buchung angegeben!")},
    };
    for (const auto& r : refused) {
        // Clearing before each case leaves shownBoxes with only that case's message.
        boxes.clear();
        Booking failing;
        book(failing, QString::fromLatin1(r.tag), r.lines);
        EXPECT_EQ(shownBoxes(), QStringList {Title + QLatin1Char('|') + r.message});
    }
    // None of the four refused cases wrote a row.
    EXPECT_TRUE(bookingsOfTheDay().isEmpty());
}

TEST_F(BookingTest, TheSameDateAndWholeTagReplaceTheLinesOfThatBookingOnly)
{
    // Tags that hold a quote and an asterisk, and neighbours that a contained or wildcard match would
    // take for it.
    const QString tag = QStringLiteral("Lohn \"Jan\" *");
    Booking b;
    book(b, tag + QStringLiteral(" Korrektur"), {{"1020", "1.00"}, {"1000", "-1.00"}});
    book(b, QStringLiteral("Lohn \"Jan\" X"), {{"1020", "2.00"}, {"1000", "-2.00"}});
    // Later lines take the first line's account, 5000, as their balancing account.
    book(b, tag, {{"5000", "300.00"}, {"1020", "-200.00"}, {"1000", "-100.00"}});
    // After Execute, ID reads as the negated BookEntries ID, so negating it gives the ID that
    // appears in bookingsOfTheDay.
    const long first = -b.ID();
    ASSERT_GT(first, 0);
    const QStringList before = bookingsOfTheDay();
    ASSERT_EQ(before.size(), 3);
    EXPECT_EQ(before[2],
        QStringLiteral("%1|%2|5000:-:300:Umbuchung,1020:5000:-200:Umbuchung,1000:5000:-100:Umbuchung")
            .arg(first)
            .arg(tag));

    // Executed again: the same booking, its lines replaced, its tag kept; the neighbours untouched.
    Booking again;
    book(again, tag.toLower(), {{"5000", "50.00"}, {"1020", "-50.00"}});
    EXPECT_EQ(-again.ID(), first);
    const QStringList after = bookingsOfTheDay();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], QStringLiteral("%1|%2|5000:-:50:Umbuchung,1020:5000:-50:Umbuchung").arg(first).arg(tag));
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Two bookings under one date and tag: refused, nothing changes.
    executeSql(yearFile(2026),
        QStringLiteral("INSERT INTO BookEntries (Date, JournalID, Kind, Tag) SELECT Date, JournalID, Kind, Tag "
                       "FROM BookEntries WHERE ID = %1")
            .arg(first));
    // The INSERT above copied the booking's entry row, giving two entries with this date and tag.
    Booking twice;
    book(twice, tag, {{"5000", "70.00"}, {"1020", "-70.00"}});
    EXPECT_EQ(shownBoxes(),
        QStringList {Title + QStringLiteral("|Mehrere Buchungen mit dem Stichwort '%1' am selben Tag!").arg(tag)});
    // The copied entry has no movements, so the inner join leaves it out and the lines read
    // exactly as before.
    EXPECT_EQ(bookingsOfTheDay(), after);
}

} // namespace
