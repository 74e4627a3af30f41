#pragma once
// A payment file of the bank: ISO 20022 customer credit transfer initiation (pain.001, the
// versions 001.001.03 and 001.001.09 as Swiss banks exchange them), read with QXmlStreamReader.
// Each credit transfer of the file becomes one payment order: the debtor's account of its payment
// information block (the module's sender), the creditor's account (the receiver), the requested
// execution date, the amount in CHF (the instructed amount, or the equivalent amount EqvtAmt when
// the transfer is instructed in another currency), the end-to-end reference, the creditor's name and
// the remittance text. The file is read as a stream (PaymentFile::read opens it through ImportFile).
//
// A file that is not well-formed, not pain.001 of a version read (03, 09; by its namespace, the ISO
// form or the Swiss ".ch.NN.xsd" form), lacks an element a payment needs, holds an amount (not
// positive, more than two decimals, too large, or payments whose sum leaves the Currency range), a
// date or a currency the module cannot take, a text longer than the message definitions allow
// (remittance information 140, names 70, references 35 characters) or than the column it lands in
// (ModuleSchema::TextLength), or whose group header disagrees with its payments (NbOfTxs, CtrlSum) is
// refused whole: Error 5 with a German text naming the file and the place (line and column, and the
// element).

#include "value/Currency.h"
#include "value/Date.h"

#include <QString>
#include <vector>

namespace suite {

struct PaymentOrder {
    QString senderKey; // the debtor's IBAN (or other account ID)
    QString receiverKey; // the creditor's IBAN (or other account ID)
    QString receiverName; // Cdtr/Nm
    value::Date date;
    value::Currency amount;
    QString reference; // EndToEndId; "" for "NOTPROVIDED"
    QString text; // unstructured remittance text, else the creditor reference
    qint64 line = 0; // where the credit transfer begins in the file
};

class PaymentFile {
public:
    // The payment orders of the file, in file order. Errors: 53 when the file cannot be read, 5 for a
    // refused file (see above, and ImportFile: no regular file, or larger than 100 MB).
    static std::vector<PaymentOrder> read(const QString& path);
    // The same from the file's bytes; fileName names the file in messages.
    static std::vector<PaymentOrder> parse(const QByteArray& content, const QString& fileName);
};

} // namespace suite
