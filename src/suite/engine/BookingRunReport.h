#pragma once
// What a booking run of payments did, as its closing box tells it: how many payments it booked and
// their total, the payments it could not book although it should have (a failure: the year closed or
// locked, a date in a definitive journal's period, an account or amount the books refuse), how many
// it did not try after a refusal that would refuse them all, those its rules leave open for later (no
// invoice matches, a date outside the year), and the booked ones the user should look at again (a
// note: booked on another account than their own), each line with its reason. A run with failures is
// told with the error icon, so that a scripted step fails.

#include "ui/BoxList.h"
#include "value/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace suite {

class BookingRunReport {
public:
    void booked(value::Currency amount);
    void failed(const QString& line) { m_failed << line; }
    void leftOpen(const QString& line) { m_open << line; }
    void noted(const QString& line) { m_notes << line; }
    // The run stopped after a failure that every further write would meet: that many payments were not tried.
    void notTried(int count) { m_notTried = count; }
    // Why the run found nothing to try (the payment asked for is booked already or gone), told under
    // the count.
    void nothingToBook(const QString& why) { m_nothing = why; }

    int bookedCount() const { return m_booked; }
    value::Currency bookedTotal() const { return m_total; }
    const QStringList& failures() const { return m_failed; }
    const QStringList& open() const { return m_open; }
    const QStringList& notes() const { return m_notes; }

    // "n Zahlungen verbucht, Total t." ("1 Zahlung"), the list of the failed payments and how many were
    // not tried, the lists of the open payments and of the notes, every line of each.
    QString text() const;
    // The lists text() shows, under their headings ("Offen gelassen"); those without lines left out.
    QList<ui::BoxListing> lists() const;
    // Critical with failures, Exclamation with open payments, notes or nothing to book, else Information.
    int style() const;

private:
    int m_booked = 0;
    value::Currency m_total;
    QStringList m_failed;
    QStringList m_open;
    QStringList m_notes;
    int m_notTried = 0;
    QString m_nothing;
};

} // namespace suite
