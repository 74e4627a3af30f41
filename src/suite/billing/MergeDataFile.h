#pragma once
// The merge data of a billing run's serial letters: a text file a word processor merges, CSV in
// UTF-8 with a byte-order mark, fields separated by ";", a header row of the field names of
// MergeFieldList, one row per invoice in the order of the invoice numbers. Dates are written
// dd.MM.yyyy, amounts with two decimals and "." as the decimal point. An invoice whose slip cannot
// carry a reference (EsrReferenceRanges) is left out and named.

#include "suite/billing/BillingReferences.h"

#include <QString>

namespace suite {

class MergeDataFile {
public:
    struct Written {
        int rows = 0; // the invoices written
        BillingReferences::Listed withoutReference; // the invoices left out, each with its reason
        // "Seriendruckdaten von 1 Rechnung geschrieben:\n<file>", and the invoices left out.
        QString text(const QString& file) const;
    };
    // Writes the invoices of the run (all runs for 0) into the file, replacing it. Errors: the
    // database's, 75 when the file cannot be written.
    static Written write(const QString& database, long runId, const QString& file);
    // The file of a run's merge data beside the database: "<base> Lauf 000012.csv".
    static QString fileBeside(const QString& database, long runId);
};

} // namespace suite
