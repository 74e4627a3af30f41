#pragma once
// The payments entered for booking (RemitexModule.PayData): books them into the open Finance year
// and edits them.
//
// Book: the payments not yet booked whose date lies in the open year become one Finance booking
// each (the receiver's account debited, the sender's credited, the payment's text), all carrying
// the booking tag the user confirms ("RemitexBook"); the booking run is recorded in BookedData and
// the payments marked booked. Finance and payment-import database change in one transaction. A
// payment that cannot be booked (an unknown or collective account, a date in a definitive journal's
// period, an amount of fractions of a Rappen or not above zero, the year's file locked) stays open
// and is listed with its reference, amount and reason; the others are booked. A run whose sum leaves
// the currency type is refused whole. The booking is reported in a box (BookingRunReport): count,
// total and the refused payments, with the error icon when there are any; the refused ones go into
// the suite's trace as well (TracedMsgBox).

#include "suite/engine/BookingRunReport.h"
#include "value/Variant.h"

#include <QString>
#include <QStringList>

namespace suite {

class RemitexModule;

class PayData : public value::Object {
public:
    explicit PayData(RemitexModule& module)
        : m_module(module)
    {
    }

    // Error 91 without a Finance year or a payment-import database. Nothing to book: told, and
    // Canceled stays True.
    virtual void Book();
    bool Canceled() const { return m_canceled; }
    // The tag of the last booking run's Finance bookings.
    const QString& BookedTag() const { return m_bookedTag; }
    // The payment of that ID in a form ("PayDataEdit"); False for an unknown ID, a booked payment
    // (told), a cancel or no change.
    virtual bool Edit(long& id);

    // The booking of the payments under that tag, without the question; the number of bookings.
    // Error 6 when the run's sum leaves the currency type (nothing booked).
    int bookWithTag(const QString& tag);
    // The payments the last run left open: "Zahlung ID (reference) über amount: reason".
    const QStringList& Refused() const { return m_report.failures(); }

private:
    RemitexModule& m_module;
    bool m_canceled = true;
    QString m_bookedTag;
    BookingRunReport m_report;
};

} // namespace suite
