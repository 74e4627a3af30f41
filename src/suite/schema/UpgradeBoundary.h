#pragma once
// What the upgrade of a module file keeps of the payments imported before it (their Sent* values Null,
// see ModuleSchema::checkFile): the day it ran (Setup.UpgradedOn) and the last day those payments carry
// (Setup.UpgradedUntil: the ESR credit date, else the payment date; the pain.001 execution day). A later
// import or run holds a payment that may be one of them corrected since (EsrHold, UpgradedPayments).
//
// The last day takes no day a correction could have put beyond what a payment of that time can carry:
// an ESR credit never postdates its import, so no day after the upgrade counts; a pain.001 payment may be
// ordered ahead, so none more than PaymentDaysAhead days after it. Each day left out is named in the
// upgrade's line. Payments without any day that counts give the day of the upgrade. A file without such
// payments keeps neither day.
//
// A file that an earlier version upgraded (it kept the last day, not the day it ran) gets the same rules
// as far as its rows allow: the last day is worked out again from the upgraded payments it still holds
// and the one kept (unless it lies beyond the limit), and the day of this upgrade stands for the day the
// payments were marked, which is not known.

#include <QDate>
#include <QString>

namespace suite {

class SqliteDb;

class UpgradeBoundary {
public:
    static constexpr int PaymentDaysAhead = 90;

    // For the ESR records of the time-and-fee database (`reporting`), else the pain.001 payments.
    explicit UpgradeBoundary(bool reporting);

    // On the upgrade from schema version `found`, run on `today`, inside its transaction: stores both days
    // and returns the end of the upgrade's line for the run log ("." when the file holds no such payment).
    QString settle(SqliteDb& db, int found, const QDate& today) const;

private:
    const char* m_table;
    const char* m_day; // the day a payment carries, an SQL expression over its row
    int m_sentSince; // the version that added the Sent* values
    int m_boundarySince; // the version that added Setup.UpgradedUntil
    int m_daysAhead; // how far after the upgrade a day still counts
};

} // namespace suite
