#pragma once
// The bank's ESR payment file (type 3 records): one record of 100 characters per payment,
//
//   1-3 transaction code   4-12 participant number
//   13-39 reference number (26 digits and its modulo-10 recursive check digit)
//   40-49 amount in Rappen   50-59 submission reference   60-65 submission date (YYMMDD)
//   66-71 processing date    72-77 credit date            78-86 microfilm number
//   87 reject code           88-100 reserve and charges
//
// The transaction codes: x02 credit, x05 reversal (booked negative), x08 correction (a credit), for
// the slip (00x), the post-office counter (01x), ESR+ (10x) and ESR+ at the counter (11x).
// The records of one participant number are closed by its total record:
//
//   1-3 "999" (the records' net sum is a credit) or "995" (a debit)   4-12 participant number
//   13-39 sort key   40-51 the net sum's amount in Rappen   52-63 number of records
//   64-69 file date  70-87 charges   88-100 reserve
//
// A file may hold several participants' groups, each with its total. Banks pad the lines with spaces
// (to 126 characters) and end them in CR LF; a byte-order mark at the start is read over. Some end
// a total record after its charges (87 characters): its reserve is read as blanks.
//
// The suite's reference numbers carry the settings set and the invoice: digits 1-2 the system ID,
// 3-9 the ESR index, 10-17 the client account (zero-padded), 18-26 the invoice number, 27 the check.

#include "value/Currency.h"
#include "value/Date.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <functional>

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
    QString bankReference; // submission reference and microfilm number; zeros when not given
    QString rejectCode = QStringLiteral("0"); // column 87 as the bank sent it; 0: none
    QString reserve = QString(9, QLatin1Char(' ')); // columns 88-96
    QString charges = QStringLiteral("0000"); // columns 97-100, the bank's charges in Rappen as sent

    // The record carries the bank's own identification of the transaction (a non-zero bank reference).
    bool identified() const;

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
    // not fit its digits (EsrReferenceRanges: an account that is no number of at most eight digits, an
    // invoice number 0).
    static QString Reference(int systemId, int besrIndex, const QString& accountClient, int billingNr);
    // "01-12345-6" as the nine digits of a record ("010123456").
    static QString ParticipantDigits(const QString& besrTn);

    // One record line of 100 characters with every field of the payment (an empty bank reference
    // gives zeros).
    static QString RecordLine(const EsrPayment& payment);
    // The total record closing the group of these payments (all of one participant).
    static QString TotalLine(const QString& participant, const QList<EsrPayment>& payments);
    // Reads a file as a stream (lines ending in CR LF or LF), line by line, and hands each payment to
    // `each` in file order. Error 5 with a German text naming the line for a record that is not 100
    // characters long (after its padding of spaces; a tab or another character in it is refused),
    // holds a non-digit where digits belong (the submission reference holds digits and blanks in any
    // mix), an unknown transaction code, an amount of zero, a date that does not exist, or a reference
    // whose check digit is wrong; and for a damaged file: a group without its total record (a file
    // cut short), a total whose count or sum disagrees with its records, a record after its
    // participant's total, or no record at all. The error may come after payments were handed over.
    static void Read(QIODevice& in, const std::function<void(const EsrPayment&)>& each);
    // The payments of a file (Read); nothing returned on an error.
    static QList<EsrPayment> Parse(QIODevice& in);
    static QList<EsrPayment> Parse(const QByteArray& content);
};

} // namespace suite
