#pragma once
// The demo firm's payment import: the rows of "Alpenblick.tdb5x" (a payment account, two receivers,
// a first import from March whose two payments are transferred and wait to be booked), and the
// bank's payment file of April (ISO 20022 pain.001) to import next: payments from the known and
// from an unknown payment account, to known receivers and to an unknown one, and one payment listed
// twice.

#include <QString>

namespace suite {

class DemoRemitexWriter {
public:
    static const QString PaymentFileName; // "Zahlungen Dezember 2026.xml"

    // The rows of the module database, as SQL.
    static const char* const Rows;
    // Writes the payment file into the folder (replacing one there); its full path.
    static QString writePaymentFile(const QString& folder);
    static QByteArray paymentFile();
};

} // namespace suite
