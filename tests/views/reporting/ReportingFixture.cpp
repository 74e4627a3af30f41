/*
 * Gives each reporting test a private copy of the demo time-and-fee database, opened in the
 * reporting module, and computes reference sums from that copy with direct SQLite queries. SetUp
 * must run before sumsBy, because sumsBy reads the file that SetUp sets. sumsBy attaches the 2026
 * year file so that only entries of ordinary project accounts count, then groups those entries by
 * a key expression the caller gives.
 */
#include "ReportingFixture.h"

#include "core/Globals.h"
#include "suite/modules/ReportingModule.h"
#include "suite/store/SqliteDb.h"

namespace reportingtest {

void ReportingFixture::SetUp()
{
    // The base fixture runs first because it provides the folder and the demo files that the copy
    // comes from.
    AddinFixture::SetUp();
    // QList::value(0) yields an empty path rather than failing when nothing was copied.
    reportingFile = testsupport::copyDemoModules(addintest::demoFiles(), folder.filePath("Module")).value(0);
    core::goReportingModule->databaseOpen(reportingFile);
}

QMap<qint64, ItemSums> ReportingFixture::sumsBy(const QString& itemExpression, const QString& condition) const
{
    suite::SqliteDb db(reportingFile, suite::SqliteDb::Mode::ReadOnly);
    // The path is a bound parameter, so a year file whose path has quotes needs no escaping.
    suite::SqliteStatement attach = db.prepare(QStringLiteral("ATTACH DATABASE ?1 AS fin"));
    attach.bind(1, yearFile(2026));
    attach.run();
    // %1 is filled in both SELECT and GROUP BY, so the key of each row is its group's key. A Null
    // key becomes 0. Times are day fractions: 0.375 to 0.5 with no break gives 24 * 0.125 = 3
    // hours. An empty condition leaves %2 blank.
    suite::SqliteStatement s = db.prepare(QStringLiteral(
        "SELECT COALESCE(%1, 0), 24 * (COALESCE(SUM(e.TimeTo), 0) - COALESCE(SUM(e.TimeFrom), 0) "
        "- COALESCE(SUM(e.TimeBreak), 0)), SUM(e.Charges), SUM(e.Expenses), SUM(e.Adapted), SUM(e.Billed), "
        "SUM(e.VAT), SUM(e.Charges1), SUM(e.Billed1), COUNT(*) "
        "FROM Entry e JOIN Project p ON p.ID = e.ProjectID "
        "WHERE p.AccountCode IN (SELECT Code FROM fin.Accounts WHERE IsMaster = 0 AND IsSum = 0 AND MasterID > 0) %2 "
        "GROUP BY COALESCE(%1, 0)")
                                              .arg(itemExpression,
                                                  condition.isEmpty() ? QString()
                                                                      : QStringLiteral("AND ") + condition));
    QMap<qint64, ItemSums> sums;
    const auto money = [&](int column) { return value::Currency::fromDouble(s.real(column)); };
    // Each group yields one map entry, and COUNT(*) becomes its entry count.
    while (s.step())
        sums.insert(s.int64(0),
            {s.real(1), money(2), money(3), money(4), money(5), money(6), money(7), money(8), int(s.int64(9))});
    return sums;
}

} // namespace reportingtest
