#pragma once
// The add-in on the demo year 2026 with a private copy of the demo's time-and-fee database open,
// and the figures of that database computed with SQL of our own, independent of the report queries.

#include "support/AddinFixture.h"
#include "value/Currency.h"

#include <QMap>

namespace reportingtest {

// The sums of one item: hours (time to - time from - breaks, in hours) and the amounts.
struct ItemSums {
    double hours = 0;
    value::Currency charges, expenses, adapted, billed, vat;
    value::Currency charges1, billed1;
    int entries = 0;
};

class ReportingFixture : public addintest::AddinFixture {
protected:
    void SetUp() override;

    // The item key expression over Entry e and Project p (Null items count as 0), an optional extra
    // condition; the sums per item of the entries of ordinary project accounts of the open year.
    QMap<qint64, ItemSums> sumsBy(const QString& itemExpression, const QString& condition = QString()) const;

    QString reportingFile;
};

} // namespace reportingtest
