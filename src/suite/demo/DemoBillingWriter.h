#pragma once
// The demo firm's billing: runs with invoices paid on time, late, partly and not at all, an archived
// run and one without invoices, a second ESR settings set sharing the first one's system ID, and
// beside the time-and-fee database the bank's ESR file "ESR-Zahlungen Dezember 2026.v11", which pays
// two open invoices (one fully, one partly) and holds one payment that matches no invoice.

#include <QString>

namespace suite {

class DemoBillingWriter {
public:
    static const QString EsrFileName;

    // Adds the billing rows to the time-and-fee database and writes the ESR file beside it.
    static void write(const QString& reportingFile);
};

} // namespace suite
