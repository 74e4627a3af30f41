#pragma once
// A payment file of the bank: ISO 20022 customer credit transfer initiation (pain.001, the
// versions 001.001.03 and 001.001.09 as Swiss banks exchange them), read with QXmlStreamReader.
// Each credit transfer of the file becomes one payment order: the debtor's account of its payment
// information block (the module's sender), the creditor's account (the receiver), the requested
// execution date, the amount in CHF (the instructed amount, or the equivalent amount EqvtAmt when
// the transfer is instructed in another currency), the end-to-end reference, the creditor's name,
// the remittance text and the file's message ID. The file is read as a stream (PaymentFile::read opens it through
// ImportFile).
//
// The module books francs: a credit transfer in another currency (neither instructed nor equivalent
// in CHF) is read with its currency and not imported (ImportJournal lists it); a file without any
// payment in CHF is refused.
//
// A file that is not well-formed, not pain.001 of a version read (03, 09; by its namespace, the ISO
// form or the Swiss ".ch.NN.xsd" form), holds an element of another namespace, lacks an element a
// payment needs, holds a second amount for one payment or an amount outside a payment's Amt, an
// amount (not positive, more than two decimals, too large, or payments whose sum leaves the Currency
// range) or a date the module cannot take, a text longer than the message definitions allow
// (remittance information 140, names 70, references 35 characters, counted as characters: an emoji
// is one) or than the column it lands in (ModuleSchema::TextLength), a comment, tag or processing
// instruction of more than 64 KiB, or whose group header disagrees with its payments (NbOfTxs,
// CtrlSum: all payments, whatever their currency) is refused whole: Error 5 with a German text
// naming the file and the place (line and column, and the element). A file is read in time linear
// in its size.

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
    QString currency; // of the amount; the module imports "CHF" only
    QString reference; // EndToEndId; "" for "NOTPROVIDED"
    QString text; // unstructured remittance text, else the creditor reference
    QString messageId; // the file's own (GrpHdr/MsgId): what identifies the file, whatever its name
    qint64 line = 0; // where the credit transfer begins in the file
};

class PaymentFile {
public:
    // The payment orders of the file, in file order. Errors: 53 when the file cannot be read, 5 for a
    // refused file (see above, and ImportFile: no regular file, or larger than 100 MB).
    static std::vector<PaymentOrder> read(const QString& path);
    // The same from the file's bytes; fileName names the file in messages.
    static std::vector<PaymentOrder> parse(const QByteArray& content, const QString& fileName);
    // A payment that is not imported as the user is told of it: "Zeile 38: Messebau AG, 870.00 EUR".
    static QString notImportedLine(const PaymentOrder& order);
};

} // namespace suite
