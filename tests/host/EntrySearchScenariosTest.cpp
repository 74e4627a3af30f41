// The entry search scenarios run in this process on the demo books the scenario tests use: each
// result sheet holds what a query of the test's own finds. The Finance searches (a month and a
// count of months after it, one exact day, a range of weeks around a date, accounts found by name
// through the search list) and the time-and-fee search (one entry type, through the report menu's
// "Gewählte Leistungen...").

#include "host/HostSession.h"
#include "host/RunScript.h"
#include "host/ScriptRunner.h"
#include "host/ScriptedHostServices.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/DemoFiles.h"
#include "value/Conversions.h"
#include "xl/Application.h"
#include "xl/Range.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>
#include <set>

namespace {

using IdSet = std::set<qint64>;

class EntrySearchScenariosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setClock(&clock);
        const auto& demo = testsupport::demoFiles(20);
        ASSERT_FALSE(testsupport::copyDemo(demo, folder.path()).isEmpty());
        ASSERT_FALSE(testsupport::copyDemoModules(demo, folder.path()).isEmpty());
    }
    void TearDown() override { platform::setClock(nullptr); }

    // Runs the scenario script of that name; the sheets of every workbook afterwards, by name.
    void run(const char* scenario)
    {
        QFile file(QDir(QStringLiteral(TLX5_SCENARIOS)).filePath(QString::fromLatin1(scenario) + ".json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << scenario;
        const QByteArray json = file.readAll();
        services = std::make_unique<host::ScriptedHostServices>();
        session = std::make_unique<host::HostSession>(
            host::HostOptions {folder.path(), folder.filePath(QStringLiteral("trace.log"))});
        QTextStream progress(&log);
        const QString logFile = folder.filePath(QStringLiteral("run.log"));
        {
            host::ScriptRunner runner(*session, *services, progress, logFile);
            ASSERT_TRUE(runner.run(host::RunScript::parse(json), QString())) << log.toStdString();
        }
        QFile written(logFile);
        if (written.open(QIODevice::ReadOnly))
            log += QString::fromUtf8(written.readAll());
    }

    std::shared_ptr<xl::Worksheet> sheet(const QString& name) const
    {
        for (const auto& workbook : session->application()->Workbooks().items())
            for (const auto& s : workbook->Sheets().items())
                if (s->Name() == name)
                    return s;
        return nullptr;
    }

    // The positive numbers of a column from row `first` down to the first empty cell of column E.
    static IdSet column(const std::shared_ptr<xl::Worksheet>& s, int first, int col, int untilCol)
    {
        IdSet ids;
        for (int row = first; !s->Cells(row, untilCol).Value().isEmpty() && row < first + 100000; ++row) {
            const value::Variant v = s->Cells(row, col).Value();
            if (v.hasValue() && value::IsNumeric(v) && value::CDbl(v) > 0)
                ids.insert(qint64(value::CDbl(v)));
        }
        return ids;
    }

    QString yearFile() const { return folder.filePath(QStringLiteral("Alpenblick 2026.tdb5f")); }
    QString reportingFile() const { return folder.filePath(QStringLiteral("Alpenblick.tdb5r")); }

    // The movements of the year whose booking lies between the two days (inclusive) and, when
    // given, whose account has that code.
    IdSet movements(value::Date from, value::Date to, const QString& accountCode = QString()) const
    {
        suite::SqliteDb db(yearFile(), suite::SqliteDb::Mode::ReadOnly);
        auto q = db.prepare(QStringLiteral(
            "SELECT m.ID FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID JOIN Accounts a ON a.ID = m.AccountID "
            "WHERE b.Date >= ?1 AND b.Date < ?2 + 1 AND (?3 = '' OR a.Code = ?3)"));
        q.bind(1, suite::stored::fromDate(from)).bind(2, suite::stored::fromDate(to)).bind(3, accountCode);
        IdSet ids;
        while (q.step())
            ids.insert(q.int64(0));
        return ids;
    }

    // The code of the first account, by name, whose name holds the text (letter case ignored).
    QString accountByName(const QString& part) const
    {
        suite::SqliteDb db(yearFile(), suite::SqliteDb::Mode::ReadOnly);
        auto q = db.prepare(
            QStringLiteral("SELECT Code FROM Accounts WHERE instr(lower(Name), lower(?1)) > 0 ORDER BY Name, Code"));
        q.bind(1, part);
        return q.step() ? q.text(0) : QString();
    }

    static value::Date day(int y, int m, int d) { return value::Date::fromYmd(y, m, d); }

    platform::FakeClock clock {value::Date::fromYmdHms(2026, 12, 14, 9, 30, 0)};
    platform::ScopedMemorySettings settings;
    QTemporaryDir folder;
    std::unique_ptr<host::ScriptedHostServices> services;
    std::unique_ptr<host::HostSession> session;
    QString log;
};

TEST_F(EntrySearchScenariosTest, DateModesFindTheMovementsOfTheirRanges)
{
    run("entry-search-date-modes");
    const struct {
        const char* sheet;
        value::Date from;
        value::Date to;
    } cases[] = {
        {"MultiSelect", day(2026, 7, 1), day(2026, 9, 30)}, // July and two months more
        {"MultiSelect (1)", day(2026, 4, 1), day(2026, 4, 1)}, // "Exakt"
        {"MultiSelect (2)", day(2026, 6, 1), day(2026, 6, 28)}, // 2 weeks before and after 15.06.
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const auto s = sheet(QString::fromLatin1(c.sheet));
        ASSERT_TRUE(s) << log.toStdString();
        const IdSet expected = movements(c.from, c.to);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(column(s, 4, 4, 5), expected);
    }
}

TEST_F(EntrySearchScenariosTest, AccountsFoundByNameInTheSearchList)
{
    run("entry-search-account-by-name");
    const QString first = accountByName(QStringLiteral("postk"));
    ASSERT_EQ(first, QStringLiteral("1010"));
    const auto s1 = sheet(QStringLiteral("MultiSelect"));
    ASSERT_TRUE(s1);
    EXPECT_EQ(column(s1, 4, 4, 5), movements(day(2026, 1, 1), day(2026, 12, 31), first));
    // "bank u" lists the three UBS accounts and "Bankspesen und Zinsen" by name; the script takes the
    // last row.
    const auto s2 = sheet(QStringLiteral("MultiSelect (1)"));
    ASSERT_TRUE(s2);
    const IdSet fees = movements(day(2026, 1, 1), day(2026, 12, 31), QStringLiteral("6900"));
    EXPECT_FALSE(fees.empty());
    EXPECT_EQ(column(s2, 4, 4, 5), fees);
    EXPECT_TRUE(log.contains(QStringLiteral("Meldung [Hilfe Konto suchen/auswählen]: 1 - Nach Konto")))
        << log.toStdString();
}

TEST_F(EntrySearchScenariosTest, TimeAndFeeEntriesOfTheChosenTypeOrClientMakeTheEntriesReports)
{
    run("timefee-entry-search");
    const struct {
        const char* sheet;
        const char* condition;
    } cases[] = {
        // Expenses ("A") not archived, booked in 2026.
        {"Gebühren Auswahl",
            "substr(e.RecTypeText, 1, 1) = 'A' AND e.Archive = 0 AND e.BookDate >= ?1 AND "
            "e.BookDate < ?2 + 1"},
        // Every entry of the client found by its name "Hotel Seeblick", archived or not.
        {"Arbeit Auswahl", "p.AccountCode = '11004'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const auto s = sheet(QString::fromUtf8(c.sheet));
        ASSERT_TRUE(s) << log.toStdString();
        suite::SqliteDb db(reportingFile(), suite::SqliteDb::Mode::ReadOnly);
        auto q = db.prepare(QStringLiteral("SELECT e.ID FROM Entry e JOIN Project p ON p.ID = e.ProjectID WHERE ")
            + QString::fromLatin1(c.condition));
        if (QString::fromLatin1(c.condition).contains(QLatin1String("?1")))
            q.bind(1, suite::stored::fromDate(day(2026, 1, 1))).bind(2, suite::stored::fromDate(day(2026, 12, 31)));
        IdSet expected;
        while (q.step())
            expected.insert(q.int64(0));
        EXPECT_FALSE(expected.empty());
        // Entry rows carry their row type in column A and the entry in C; the title rows do not.
        IdSet shown;
        for (int row = 5; !s->Cells(row, 8).Value().isEmpty(); ++row)
            if (s->Cells(row, 1).Value().hasValue())
                shown.insert(qint64(value::CDbl(s->Cells(row, 3).Value())));
        EXPECT_EQ(shown, expected);
    }
}

} // namespace
