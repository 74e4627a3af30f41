#pragma once
// The bank's ESR payment file: one type 3 record of 100 characters per payment (further lines of
// other types, such as the total record "999", are skipped):
//
//   1-3 transaction code ("002" credit, "005" reversal, "008" correction)   4-12 participant number
//   13-39 reference number (26 digits and its modulo-10 recursive check digit)
//   40-49 amount in Rappen   50-59 submission reference   60-65 submission date (YYMMDD)
//   66-71 processing date    72-77 credit date            78-100 microfilm, reject code, charges
//
// The suite's reference numbers carry the settings set and the invoice: digits 1-2 the system ID,
// 3-9 the ESR index, 10-17 the client account (zero-padded), 18-26 the invoice number, 27 the check.

#include "value/Currency.h"
#include "value/Date.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace suite {

struct EsrPayment {
    int line = 0; // in the file, from 1
    QString transactionCode = QStringLiteral("002");
    QString participant; // nine digits
    QString reference; // 27 digits
    value::Currency amount;
    value::Date submitted; // paid in at the post office or bank
    value::Date processed;
    value::Date credited; // credited to the firm's account

    // The parts of a suite reference number.
    int systemId() const;
    int besrIndex() const;
    QString accountClient() const; // without leading zeros; "" for none
    int billingNr() const;
};

class EsrRecordFile {
public:
    // The modulo-10 recursive check digit of a string of digits.
    static int CheckDigit(const QString& digits);
    // The suite's reference number of an invoice, with its check digit. Error 5 for a part that does
    // not fit its digits (an account that is no number of at most eight digits).
    static QString Reference(int systemId, int besrIndex, const QString& accountClient, int billingNr);
    // "01-12345-6" as the nine digits of a record ("010123456").
    static QString ParticipantDigits(const QString& besrTn);

    // One record line of 100 characters.
    static QString RecordLine(const EsrPayment& payment);
    // The payments of a file's content (lines ending in CR LF or LF). Error 5 with a German text
    // naming the line for a record that is not 100 characters long, holds a non-digit where digits
    // belong, a date that does not exist, or a reference whose check digit is wrong.
    static QList<EsrPayment> Parse(const QByteArray& content);
};

} // namespace suite
