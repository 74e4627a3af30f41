// Every view whose work grows with the books, beside its floor: at 100,000, 300,000 and 1,000,000
// movements the demo books are scaled up (tlx5 demo-data with as many time-and-fee entries a year as
// movements, kept in DATA between runs); per view and size two programs run, one process each:
//   tlx5 run   a script of the view's one step; its time is the step's as the run prints it
//   sqlite3    the floor: the plain SQL that yields the view's figures, on the same files
// Each runs Repeats times in the same round and its least time counts; the ratio is the view's time
// to the floor's, given also without the specified waits of 5 ms the step made (the run prints how
// many and how long). The last table gives per view whether its time grows linearly: the time at the
// largest size over the time at the one before at most 1.25 times the sizes' ratio. A view that does
// not makes the benchmark fail.
//
//   bench_views [DATA] [MOVEMENTS...]
// TLX5_BENCH_PROGRAM names another tlx5 to measure (an older build, say); TLX5_BENCH_VIEWS a part of
// the view names to run only those; TLX5_BENCH_REPEATS the runs per program (3).

#include "BenchProcess.h"
#include "GrowthBounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Movements per booking of the demo books.
constexpr double MovementsPerBooking = 2.385;
// Raised whenever the demo data or the schema changes: the kept books are then made anew.
constexpr int DataVersion = 1;
// A view's time grows linearly when it grows at most this times the movements.
constexpr double LinearBound = 1.25;

// Day serials (days since 1899-12-30) in the floors' SQL.
#define DAY(d) "(julianday('" d "') - 2415018.5)"
#define ACCOUNT(code) "(SELECT ID FROM Accounts WHERE Code = '" code "')"

// The bookings outside the system journal (the reports of the chart leave it out).
#define NOT_SYSTEM(db) "b.JournalID NOT IN (SELECT ID FROM " db ".Journals WHERE Name = 'System')"

// The time-and-fee reports' projects: those on client accounts of the year.
#define CLIENT_PROJECTS                                                                                               \
    "e.ProjectID IN (SELECT q.ID FROM tf.Project q LEFT JOIN main.Accounts a ON a.Code = q.AccountCode "              \
    "WHERE NOT a.IsMaster AND NOT a.IsSum AND a.MasterID > 0)"

// A movement's columns as the statements show them, in their order.
#define STATEMENT_COLUMNS                                                                                             \
    "SELECT b.ID, m.ID, b.Date, b.DocumentID, m.Text, m.BalancingAccountID, c.Code, b.Reference, b.Valuta, "        \
    "m.TaxID, m.Amount, m.FCAmount FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID "                        \
    "LEFT JOIN Accounts c ON c.ID = m.BalancingAccountID "

// An account's balance: its opening balance and the sum of its movements.
#define BALANCE(code)                                                                                                 \
    "SELECT a.OpeningBalance + IFNULL((SELECT SUM(m.Amount) FROM Movements m WHERE m.AccountID = a.ID), 0) "        \
    "FROM Accounts a WHERE a.Code = '" code "';"

// The newest 55 movements of an account, walking the bookings newest first by the date index (the
// unary + keeps SQLite from the account index) and stopping at the 55th.
#define LAST_MOVEMENTS_BY_DATE(code)                                                                                  \
    "SELECT b.ID, m.ID, b.Date, b.DocumentID, m.Text, m.BalancingAccountID, c.Code, b.Reference, b.Valuta, "        \
    "m.TaxID, m.Amount, m.FCAmount FROM BookEntries b CROSS JOIN Movements m ON m.EntryID = b.ID "                  \
    "LEFT JOIN Accounts c ON c.ID = m.BalancingAccountID WHERE +m.AccountID = " ACCOUNT(code)                       \
    " ORDER BY b.Date DESC, b.DocumentID DESC, m.ID LIMIT 55;"

struct View {
    const char* name;
    const char* step; // the script's step (JSON)
    const char* floor; // SQL on the year 2026; "prev." names the year 2025, "tf." the time-and-fee file
};

const View Views[] = {
    {"statement 1020",
        R"({"command": "F_ViewAccountStatement", "answers": {"AccountChooser": {"Accounts": "1020", "StatementType": 1}}})",
        "SELECT OpeningBalance FROM Accounts WHERE Code = '1020';" STATEMENT_COLUMNS
        "WHERE m.AccountID = " ACCOUNT("1020") " AND b.Date BETWEEN " DAY("2026-01-01") " AND " DAY("2026-12-31")
        " ORDER BY b.Date, b.DocumentID, m.ID;"},
    {"statement 1020 reverse",
        R"({"command": "F_ViewAccountStatement", "answers": {"AccountChooser": {"Accounts": "1020", "StatementType": 1, "Reverse": true}}})",
        "SELECT OpeningBalance FROM Accounts WHERE Code = '1020';" STATEMENT_COLUMNS
        "WHERE m.AccountID = " ACCOUNT("1020") " AND b.Date BETWEEN " DAY("2026-01-01") " AND " DAY("2026-12-31")
        " ORDER BY b.Date DESC, b.DocumentID DESC, m.ID;"},
    {"detail statement 11001, 2 years",
        R"({"command": "F_ViewAccountDetail", "answers": {"AccountChooser": {"Accounts": "11001", "DateFrom": "01.01.2025", "DetailStatement": true}}})",
        "SELECT OpeningBalance FROM prev.Accounts WHERE Code = '11001';"
        "SELECT b.ID, m.ID, b.Date, b.DocumentID, m.Text, m.BalancingAccountID, c.Code, b.Reference, b.Valuta, "
        "m.TaxID, m.Amount FROM prev.Movements m JOIN prev.BookEntries b ON b.ID = m.EntryID "
        "LEFT JOIN prev.Accounts c ON c.ID = m.BalancingAccountID "
        "WHERE m.AccountID = (SELECT ID FROM prev.Accounts WHERE Code = '11001') ORDER BY b.Date, b.DocumentID, m.ID;"
        "SELECT b.ID, m.ID, b.Date, b.DocumentID, m.Text, m.BalancingAccountID, c.Code, b.Reference, b.Valuta, "
        "m.TaxID, m.Amount FROM main.Movements m JOIN main.BookEntries b ON b.ID = m.EntryID "
        "LEFT JOIN main.Accounts c ON c.ID = m.BalancingAccountID "
        "WHERE m.AccountID = " ACCOUNT("11001") " ORDER BY b.Date, b.DocumentID, m.ID;"},
    // The last movements: the balance summed, and the newest 55 rows. For an account with many
    // movements the bookings are walked newest first by the date index until 55 rows are found; for
    // one with few its movements are read by the account index and sorted.
    {"last movements 1020 (many)",
        R"({"command": "F_ViewAccountStatement", "answers": {"AccountChooser": {"Accounts": "1020", "StatementType": 2}}})",
        BALANCE("1020") LAST_MOVEMENTS_BY_DATE("1020")},
    {"last movements 1520 (few)",
        R"({"command": "F_ViewAccountStatement", "answers": {"AccountChooser": {"Accounts": "1520", "StatementType": 2}}})",
        BALANCE("1520") STATEMENT_COLUMNS "WHERE m.AccountID = " ACCOUNT("1520")
        " ORDER BY b.Date DESC, b.DocumentID DESC, m.ID LIMIT 55;"},
    {"balance development 1020",
        R"({"command": "F_ViewBalanceEvolution", "answers": {"BalanceEvolutionDialog": {"Account": "1020", "DateFrom": "01.01.2026", "DateTo": "31.12.2026"}}})",
        "SELECT OpeningBalance FROM Accounts WHERE Code = '1020';"
        "SELECT CAST(strftime('%m', b.Date + 2415018.5) AS INTEGER) AS month, "
        "SUM(CASE WHEN m.Amount > 0 THEN m.Amount ELSE 0 END), SUM(CASE WHEN m.Amount < 0 THEN -m.Amount ELSE 0 END) "
        "FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE m.AccountID = " ACCOUNT("1020")
        " AND b.Date BETWEEN " DAY("2026-01-01") " AND " DAY("2026-12-31") " GROUP BY month ORDER BY month;"},
    {"batch statements 1000-9999",
        R"({"command": "F_ViewAccountsRange", "answers": {"AccountRangeDialog": {"CodeFrom": "1000", "CodeTo": "9999", "GeneralLedger": "Fibukonten"}, "frmWriteAccounts": {"txtStart": "1", "chkNewWorkBook": false}}})",
        "SELECT Code, Name, OpeningBalance FROM Accounts WHERE Code BETWEEN '1000' AND '9999' AND IsGeneralLedger "
        "AND NOT IsSum ORDER BY Code;"
        "SELECT a.Code, b.ID, m.ID, b.Date, b.DocumentID, m.Text, m.BalancingAccountID, c.Code, b.Reference, "
        "b.Valuta, m.TaxID, m.Amount FROM Movements m JOIN Accounts a ON a.ID = m.AccountID "
        "JOIN BookEntries b ON b.ID = m.EntryID LEFT JOIN Accounts c ON c.ID = m.BalancingAccountID "
        "WHERE a.Code BETWEEN '1000' AND '9999' AND a.IsGeneralLedger AND NOT a.IsSum "
        "ORDER BY a.Code, b.Date, b.DocumentID, m.ID;"},
    {"balance sheet with previous year",
        R"({"command": "F_ViewResult", "answers": {"ResultDialog": {"Accounts": "B", "WithPrevious": true}}})",
        "SELECT ID, Code, Name, ParentID, MasterID, OpeningBalance FROM Accounts WHERE Class = 1 "
        "ORDER BY Position, Code;"
        "SELECT m.AccountID, SUM(m.Amount) FROM Movements m JOIN Accounts a ON a.ID = m.AccountID "
        "JOIN BookEntries b ON b.ID = m.EntryID WHERE a.Class = 1 AND " NOT_SYSTEM("main") " GROUP BY m.AccountID;"
        "SELECT ID, Code, OpeningBalance FROM prev.Accounts WHERE Class = 1;"
        "SELECT m.AccountID, SUM(m.Amount) FROM prev.Movements m JOIN prev.Accounts a ON a.ID = m.AccountID "
        "JOIN prev.BookEntries b ON b.ID = m.EntryID WHERE a.Class = 1 AND " NOT_SYSTEM("prev") " GROUP BY m.AccountID;"},
    {"income statement with previous year",
        R"({"command": "F_ViewResult", "answers": {"ResultDialog": {"Accounts": "E", "WithPrevious": true}}})",
        "SELECT ID, Code, Name, ParentID, MasterID FROM Accounts WHERE Class = 2 ORDER BY Position, Code;"
        "SELECT m.AccountID, SUM(m.Amount) FROM Movements m JOIN Accounts a ON a.ID = m.AccountID "
        "JOIN BookEntries b ON b.ID = m.EntryID WHERE a.Class = 2 AND " NOT_SYSTEM("main") " GROUP BY m.AccountID;"
        "SELECT ID, Code FROM prev.Accounts WHERE Class = 2;"
        "SELECT m.AccountID, SUM(m.Amount) FROM prev.Movements m JOIN prev.Accounts a ON a.ID = m.AccountID "
        "JOIN prev.BookEntries b ON b.ID = m.EntryID WHERE a.Class = 2 AND " NOT_SYSTEM("prev") " GROUP BY m.AccountID;"},
    {"master/detail 1100, half a year",
        R"({"command": "F_ViewSum", "answers": {"SumDialog": {"Accounts": "1100", "DateFrom": "01.01.2026", "DateTo": "30.06.2026"}}})",
        "SELECT a.Code, a.Name, a.OpeningBalance, (SELECT SUM(m.Amount) FROM Movements m JOIN BookEntries b "
        "ON b.ID = m.EntryID WHERE m.AccountID = a.ID AND b.Date <= " DAY("2026-06-30") ") FROM Accounts a "
        "WHERE a.MasterID = " ACCOUNT("1100") " ORDER BY a.Code;"},
    {"coverage proof 2030",
        R"({"command": "F_ViewBalanceAndIncomeEx", "answers": {"CoverageDialog": {"DetailAccounts": "2030", "DateEnd": "30.09.2026", "WithBalance": true}}, "messageBoxes": ["OK"]})",
        "SELECT ID, Code, Name, ParentID, MasterID, OpeningBalance FROM Accounts ORDER BY Position, Code;"
        "SELECT m.AccountID, SUM(m.Amount) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID "
        "WHERE b.Date <= " DAY("2026-09-30") " GROUP BY m.AccountID;"},
    {"VAT return Q2",
        R"({"command": "F_ViewVat", "answers": {"VatDialog": {"DateFrom": "01.04.2026", "DateTo": "30.06.2026", "WithResult": false, "WithConfig": false}}})",
        "SELECT m.TaxID, SUM(m.Amount) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID "
        "WHERE b.Date BETWEEN " DAY("2026-04-01") " AND " DAY("2026-06-30")
        " AND m.TaxID IS NOT NULL GROUP BY m.TaxID;"
        "SELECT m.AccountID, SUM(m.Amount) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID "
        "WHERE b.Date BETWEEN " DAY("2026-04-01") " AND " DAY("2026-06-30")
        " AND m.AccountID IN (SELECT AccountID FROM Taxes) AND m.EntryID IN (SELECT EntryID FROM Movements "
        "WHERE TaxID IS NOT NULL) GROUP BY m.AccountID;"},
    // The entry search's eight columns (the movement's ID among them) under four sort keys: SQLite
    // compares these sort records field by field, as it does the view's (its quick comparison takes
    // records of fewer than 13 fields).
    {"entry search",
        R"({"command": "F_ViewChooseJournal", "answers": {"JournalChooser": {"MultiSelect": true}, "frmMultiSelect": {"optFromMode": 1, "cbxFromType": 0, "dtpFrom": "2026-01-01", "optToMode": 1, "cbxToType": 0, "dtpTo": "2026-09-30", "txtText": "e", "txtAmountFrom": "50", "txtAmountTo": "5000"}}})",
        "SELECT b.ID, m.ID, b.Date, b.DocumentID, a.Code, c.Code, m.Text, m.Amount FROM Movements m "
        "JOIN BookEntries b ON b.ID = m.EntryID JOIN Accounts a ON a.ID = m.AccountID "
        "LEFT JOIN Accounts c ON c.ID = m.BalancingAccountID WHERE b.Date BETWEEN " DAY("2026-01-01") " AND "
        DAY("2026-09-30") " AND m.Text LIKE '%e%' AND abs(m.Amount) BETWEEN 50 AND 5000 "
        "ORDER BY a.Code, b.Date, b.ID, m.ID;"},
    {"time-and-fee totals, all projects",
        R"({"command": "R_ProjectsChargesProjectAll", "answers": {"EntryReport": {}}, "messageBoxes": ["Yes"]})",
        "SELECT p.ID, p.AccountCode, p.AccountName, MIN(pe.PersonNameShort), SUM(e.TimeFrom), SUM(e.TimeTo), "
        "SUM(e.TimeBreak), SUM(e.Charges), SUM(e.Expenses), SUM(e.Adapted), SUM(e.Billed), SUM(e.VAT), "
        "SUM(e.Charges1), SUM(e.Expenses1), SUM(e.Adapted1), SUM(e.Billed1), SUM(e.VAT1) FROM tf.Entry e "
        "JOIN tf.Project p ON p.ID = e.ProjectID LEFT JOIN tf.Person pe ON pe.ID = p.PersonID "
        "WHERE substr(e.RecTypeText, 1, 1) IN ('G', 'A', 'R') AND " CLIENT_PROJECTS
        " GROUP BY p.AccountCode, p.ID, p.AccountName;"},
    {"time-and-fee entries, project 11004",
        R"({"command": "R_EntriesChargesProject", "answers": {"EntryReport": {"Project": "11004", "WorkType": false}}})",
        "SELECT p.ID, p.AccountCode, p.AccountName, pe.PersonNameShort, e.* FROM tf.Entry e "
        "JOIN tf.Project p ON p.ID = e.ProjectID LEFT JOIN tf.Person pe ON pe.ID = e.PersonID "
        "WHERE p.AccountCode = '11004' AND substr(e.RecTypeText, 1, 1) IN ('G', 'A', 'R') AND " CLIENT_PROJECTS
        " ORDER BY e.BookDate, e.ID;"},
};

// Runs a program with its standard input from `input` and its output into `output`; its wall time.
double runOnce(const QStringList& arguments, const QString& input, const QString& output)
{
    return bench::runProgram(arguments, output, input).seconds;
}

// The run's first step as its output line gives it ("Schritt 1: ... (1.234 s, 92-mal gewartet: 0.478 s)"):
// its seconds and the seconds of the specified waits among them.
struct Step {
    double seconds = 0;
    double waits = 0;
    long waitCalls = 0;
};

Step stepOf(const QString& output)
{
    QFile file(output);
    file.open(QIODevice::ReadOnly);
    static const QRegularExpression step(
        QStringLiteral("^Schritt 1: .*\\(([0-9.]+) s(?:, ([0-9]+)-mal gewartet: ([0-9.]+) s)?\\)\\s*$"),
        QRegularExpression::MultilineOption);
    const auto match = step.match(QString::fromUtf8(file.readAll()));
    if (!match.hasMatch()) {
        std::fprintf(stderr, "no step time in the run's output (%s)\n", qPrintable(output));
        std::exit(1);
    }
    return {match.captured(1).toDouble(), match.captured(3).toDouble(), match.captured(2).toLong()};
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        std::exit(1);
}

struct Measured {
    double floor = 0;
    double view = 0;
    double waits = 0; // the seconds of the view's specified waits
    long waitCalls = 0;
    double withoutWaits() const { return view - waits; }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const auto [data, sizes] = bench::benchArguments(arguments, QStringLiteral(TLX5_BENCH_DATA));
    const QString program = qEnvironmentVariable("TLX5_BENCH_PROGRAM", QStringLiteral(TLX5_PROGRAM));
    const QString only = qEnvironmentVariable("TLX5_BENCH_VIEWS");
    const int repeats = std::max(1, qEnvironmentVariableIntValue("TLX5_BENCH_REPEATS") ? qEnvironmentVariableIntValue("TLX5_BENCH_REPEATS") : 3);

    QTemporaryDir work;
    bench::isolateSettings(work);
    const QString output = work.filePath(QStringLiteral("output.txt"));
    const QString empty = QStringLiteral("/dev/null");

    std::printf("views (step time of tlx5 run) against their floors (the same figures by the sqlite3 shell)\n");
    std::printf("%-38s %10s %9s %9s %7s %6s %8s %9s\n", "view", "movements", "floor s", "view s", "ratio", "waits",
        "waits s", "w/o waits");
    std::fflush(stdout);
    std::map<QString, std::vector<Measured>> measured;
    std::vector<double> counted;
    for (const long movements : sizes) {
        const long bookings = std::lround(double(movements) / MovementsPerBooking);
        const QString suite = QDir(data).filePath(QStringLiteral("%1-%2").arg(bookings).arg(DataVersion));
        const QString database = QDir(suite).filePath(QStringLiteral("Alpenblick 2026.tdb5f"));
        if (!QFile::exists(database)) {
            QDir(suite).removeRecursively();
            QDir().mkpath(data);
            runOnce({QStringLiteral(TLX5_PROGRAM), QStringLiteral("demo-data"), QStringLiteral("--out"), suite,
                        QStringLiteral("--bookings"), QString::number(bookings), QStringLiteral("--entries"),
                        QString::number(movements)},
                empty, empty);
        }
        const QString count = work.filePath(QStringLiteral("count.sql"));
        writeFile(count, "SELECT COUNT(*) FROM Movements;");
        runOnce({QStringLiteral("sqlite3"), QStringLiteral("-readonly"), database}, count, output);
        QFile countFile(output);
        countFile.open(QIODevice::ReadOnly);
        counted.push_back(countFile.readAll().trimmed().toDouble());

        const QByteArray attach = "ATTACH '" + QFile::encodeName(QDir(suite).filePath(QStringLiteral("Alpenblick 2025.tdb5f")))
            + "' AS prev; ATTACH '" + QFile::encodeName(QDir(suite).filePath(QStringLiteral("Alpenblick.tdb5r"))) + "' AS tf;\n";
        for (const View& view : Views) {
            const QString name = QString::fromUtf8(view.name);
            if (!only.isEmpty() && !name.contains(only))
                continue;
            const QString floorSql = work.filePath(QStringLiteral("floor.sql"));
            writeFile(floorSql, attach + view.floor + '\n');
            QJsonObject script {{QStringLiteral("database"), QStringLiteral("Alpenblick 2026.tdb5f")},
                {QStringLiteral("modules"), QJsonObject {{QStringLiteral("Reporting"), QStringLiteral("Alpenblick.tdb5r")}}},
                {QStringLiteral("out"), work.filePath(QStringLiteral("out"))},
                {QStringLiteral("steps"), QJsonArray {QJsonDocument::fromJson(view.step).object()}}};
            const QString scriptFile = work.filePath(QStringLiteral("view.json"));
            writeFile(scriptFile, QJsonDocument(script).toJson());
            // Floor and view alternate, so that both meet the same load.
            Measured best {1e30, 1e30};
            for (int i = 0; i < repeats; ++i) {
                best.floor = std::min(best.floor,
                    runOnce({QStringLiteral("sqlite3"), QStringLiteral("-batch"), QStringLiteral("-readonly"), database},
                        floorSql, empty));
                runOnce({program, QStringLiteral("run"), QStringLiteral("--suite"), suite, QStringLiteral("--script"),
                            scriptFile},
                    empty, output);
                const Step step = stepOf(output);
                if (step.seconds < best.view) {
                    best.view = step.seconds;
                    best.waits = step.waits;
                    best.waitCalls = step.waitCalls;
                }
            }
            std::printf("%-38s %10.0f %9.3f %9.3f %7.2f %6ld %8.3f %9.2f\n", view.name, counted.back(), best.floor,
                best.view, best.view / best.floor, best.waitCalls, best.waits, best.withoutWaits() / best.floor);
            std::fflush(stdout);
            measured[name].push_back(best);
        }
    }
    bench::GrowthBounds bounds;
    if (sizes.size() > 1) {
        const size_t last = sizes.size() - 1;
        const double grown = counted[last] / counted[last - 1];
        std::printf("\ngrowth from %.0f to %.0f movements (%.2f times): linear when the view's time grows at most "
                    "%.2f times that (x%.2f)\n",
            counted[last - 1], counted[last], grown, LinearBound, LinearBound * grown);
        std::printf("%-38s %9s %9s %7s\n", "view", "floor", "view", "linear");
        for (const View& view : Views) {
            const auto found = measured.find(QString::fromUtf8(view.name));
            if (found == measured.end() || found->second.size() <= last)
                continue;
            const std::vector<Measured>& m = found->second;
            const double viewGrowth = m[last].view / m[last - 1].view;
            const QString what = QStringLiteral("%1, time from %2 to %3 movements")
                                     .arg(QString::fromUtf8(view.name))
                                     .arg(counted[last - 1], 0, 'f', 0)
                                     .arg(counted[last], 0, 'f', 0);
            const QString beyond = bounds.check(what, viewGrowth, LinearBound * grown);
            std::printf("%-38s %9.2f %9.2f %7s\n", view.name, m[last].floor / m[last - 1].floor, viewGrowth,
                beyond.isEmpty() ? "yes" : "no");
        }
    }
    std::printf("goal: ratio without the waits at most 2 at every size and at most 1.5 at a million movements, "
                "and linear\n");
    return bounds.exitCode("bench_views");
}
