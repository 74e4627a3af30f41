#pragma once
// The demo's property management: a tree of property accounts in each Finance year (a collective
// account, two owners with a current account each, three properties with a rent income and a result
// account each, rental objects and tenants), the tenants' rent records in LiegFee with a rent change
// on one adjustment date for all, their dates and addresses, and in the open year the monthly rent
// charges and the tenants' payments (on time, late, in advance, missing; one tenant moved out, one
// moved in). All bookings stay inside the tree, so the balances above it do not change.

#include <QString>
#include <QStringList>

namespace suite {

class DemoPropertyWriter {
public:
    // The accounts' codes.
    static const QString GroupCode;
    static const QString RentBankCode;
    // The date every running rent changed on.
    static constexpr int AdjustmentYear = 2026, AdjustmentMonth = 4;

    // years: the Finance files oldest first (bookings go into the last); reportingFile: the
    // time-and-fee database. Raises the database errors.
    static void write(const QStringList& years, const QString& reportingFile);
};

} // namespace suite
