#pragma once
// Two small databases in a temporary folder. Finance: accounts under collective accounts, bookings
// with movements over 2021, journals, and the saved queries viewBookEntries and viewAccountsRecursive.
// Reporting: persons, projects named by Finance account codes, time entries (saved query vEntry)
// and two billing tables.

#include "Printing.h"
#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "jet/Recordset.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace jet::test {

class Fixture {
public:
    Fixture();
    // The Finance file (writable while the fixture builds it, then closed).
    QString financePath() const { return m_dir.filePath(QStringLiteral("finance.tdb5f")); }
    QString reportingPath() const { return m_dir.filePath(QStringLiteral("reporting.tdb5r")); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    std::shared_ptr<Database> open(bool readOnly = true);

    DBEngine engine;

private:
    QTemporaryDir m_dir;
};

// The rows of a recordset as text: values joined by ",", rows by "|" (Null as "Null", dates as
// yyyy-mm-dd, booleans as True/False, numbers in invariant form).
QString rowsText(Recordset& rs);
// The number of the value::Error an action raises; 0 when it raises none.
int errorNumber(const std::function<void()>& action);
QString valueText(const value::Variant& v);

} // namespace jet::test
