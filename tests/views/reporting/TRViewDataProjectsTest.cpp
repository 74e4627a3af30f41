// The list of projects among the master-data lists (report type 8), reached through its launcher, as
// no command passes that type: for every order, client and Finance mode of the project editor's
// options dialog the sheet lists what SQL of our own finds, in the same order; a cancelled dialog
// writes nothing and leaves the screen as it is; the dialog's Qt face; a Finance path with quotes
// and brackets; a project row opens, and deletes through, the project editor
// (No the question's default).

#include "views/reporting/TRViewData.h"

#include "ReportingFixture.h"
#include "core/Globals.h"
#include "core/Reports.h"
#include "core/StartUp.h"
#include "suite/store/SqliteDb.h"
#include "ui/QtFormDialog.h"
#include "ui/QtFormWidget.h"
#include "value/Conversions.h"
#include "views/reporting/ReportingLaunchers.h"
#include "xl/Application.h"
#include "xl/Worksheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

using namespace reportingtest;
using value::Variant;

namespace {

// One project as the list shows it: ID, account code, name, "ja"/"nein" for a Finance account and
// for a client.
struct ProjectRow {
    QString id, code, name, finance, client;
    bool operator==(const ProjectRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ProjectRow& r)
{
    const QStringList fields {r.id, r.code, r.name, r.finance, r.client};
    return out << fields.join(QLatin1Char('|')).toStdString();
}

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("ja") : QStringLiteral("nein");
}

class TRViewDataProjectsTest : public ReportingFixture {
protected:
    void SetUp() override
    {
        ReportingFixture::SetUp();
        // Beside the demo's projects: one with a client and no Finance account, and one without
        // either whose name, in small letters, comes first by name and last by code.
        executeSql(reportingFile,
            "INSERT INTO Project (AccountCode, AccountName, ClientID) VALUES ('99901', 'Zeller Nachlass', 2)");
        executeSql(reportingFile,
            "INSERT INTO Project (AccountCode, AccountName, ClientID) VALUES ('99902', 'anwaltskanzlei Abegg', 0)");
    }

    // The projects of the time-and-fee database with or without an account in that Finance file,
    // filtered and ordered here.
    QList<ProjectRow> expected(const QString& financeFile, bool byName, int clientMode, int fibuMode) const
    {
        struct Project {
            ProjectRow row;
            bool client, account;
        };
        QList<Project> projects;
        {
            suite::SqliteDb db(reportingFile, suite::SqliteDb::Mode::ReadOnly);
            suite::SqliteStatement attach = db.prepare(QStringLiteral("ATTACH DATABASE ?1 AS fin"));
            attach.bind(1, financeFile);
            attach.run();
            suite::SqliteStatement s = db.prepare(QStringLiteral(
                "SELECT ID, AccountCode, AccountName, ClientID > 0, "
                "EXISTS (SELECT 1 FROM fin.Accounts a WHERE a.Code = Project.AccountCode COLLATE NOCASE) FROM Project"));
            while (s.step()) {
                const bool client = s.int64(3) != 0;
                const bool account = s.int64(4) != 0;
                projects.append(
                    {{QString::number(s.int64(0)), s.text(1), s.text(2), yesNo(account), yesNo(client)}, client, account});
            }
        }
        const auto wanted = [](int mode, bool has) { return mode == 0 || (mode > 0) == has; };
        projects.removeIf([&](const Project& p) {
            return !wanted(clientMode, p.client) || !wanted(fibuMode, p.account);
        });
        std::stable_sort(projects.begin(), projects.end(), [&](const Project& a, const Project& b) {
            return byName ? a.row.name.compare(b.row.name, Qt::CaseInsensitive) < 0
                          : a.row.code.compare(b.row.code, Qt::CaseInsensitive) < 0;
        });
        QList<ProjectRow> rows;
        for (const Project& p : projects)
            rows.append(p.row);
        return rows;
    }

    static QList<ProjectRow> shown(const std::shared_ptr<xl::Worksheet>& sheet)
    {
        QList<ProjectRow> rows;
        for (int row = 5; !sheet->cellValue(row, 2).isEmpty(); ++row) {
            EXPECT_EQ(value::CDbl(sheet->cellValue(row, 1)), 8);
            const auto text = [&](int column) { return value::TextOf(sheet->cellValue(row, column)); };
            EXPECT_EQ(text(4), QString());
            rows.append({text(2), text(3), text(5), text(6), text(7)});
        }
        return rows;
    }

    int projectCount() const
    {
        suite::SqliteDb db(reportingFile, suite::SqliteDb::Mode::ReadOnly);
        suite::SqliteStatement s = db.prepare(QStringLiteral("SELECT COUNT(*) FROM Project"));
        s.step();
        return int(s.int64(0));
    }

    // Launches the list with the dialog answered so; the new sheet, or null when none was made.
    std::shared_ptr<xl::Worksheet> launch(const QVariantMap& options)
    {
        suiteUi.answer("ProjectOptions", options);
        const auto before = activeSheet();
        views::TRWriteData(8);
        const auto sheet = activeSheet();
        return sheet != before ? sheet : nullptr;
    }
};

} // namespace

TEST_F(TRViewDataProjectsTest, EveryOrderClientAndFinanceModeListsWhatTheDatabaseHolds)
{
    // Lists with the options; true when the list was written, false when nothing was found.
    const auto check = [&](bool byName, int clientMode, int fibuMode) {
        SCOPED_TRACE(QStringLiteral("SortName=%1 ClientMode=%2 FibuMode=%3")
                         .arg(byName)
                         .arg(clientMode)
                         .arg(fibuMode)
                         .toStdString());
        boxes.clear();
        const long views = core::goReports->ReportSheetsCount();
        const QList<ProjectRow> rows = expected(yearFile(2026), byName, clientMode, fibuMode);
        const auto sheet = launch({{"SortName", byName}, {"ClientMode", clientMode}, {"FibuMode", fibuMode}});
        if (rows.isEmpty()) {
            EXPECT_FALSE(sheet);
            EXPECT_EQ(shownBoxes(), QStringList {"Geschäfte|Keine solchen Einträge vorhanden!"});
            EXPECT_EQ(core::goReports->ReportSheetsCount(), views);
            return false;
        }
        EXPECT_TRUE(sheet);
        if (!sheet)
            return true;
        EXPECT_TRUE(boxes.shown().isEmpty()) << qPrintable(shownBoxes().join("\n"));
        if (!byName && clientMode == 0 && fibuMode == 0) {
            EXPECT_EQ(sheet->Name(), "Geschäfte");
        }
        const QString clients = clientMode > 0 ? QStringLiteral("Einträge mit Klienten")
            : clientMode < 0                   ? QStringLiteral("Einträge ohne Klienten")
                                               : QStringLiteral("Alle Einträge");
        EXPECT_EQ(sheet->cellValue(3, 3),
            Variant(clients + (byName ? QStringLiteral(" (nach Name)") : QStringLiteral(" (nach Konto)"))));
        EXPECT_EQ(shown(sheet), rows);
        return true;
    };
    for (const bool byName : {false, true})
        for (const int clientMode : {0, 1, -1})
            for (const int fibuMode : {0, 1, -1})
                EXPECT_TRUE(check(byName, clientMode, fibuMode));
    // Every mode of the demo with the two projects added finds some; both orders differ.
    EXPECT_NE(expected(yearFile(2026), true, 0, 0), expected(yearFile(2026), false, 0, 0));
    EXPECT_EQ(expected(yearFile(2026), false, 1, -1).size(), 1);

    const QStringList traces = handlerTraces();
    EXPECT_EQ(traces.count("Reports|TRWriteData|ReportType=8"), 18);
    EXPECT_EQ(traces.filter(QRegularExpression("^Reports\\|TRViewData\\|Sheet=.*\\|\\d+ secs$")).size(), 18);
    EXPECT_EQ(traces.filter(QStringLiteral("Reports|TRViewData|sql=SELECT Project.*, Accounts.Code FROM Project "
                                           "LEFT JOIN [")
                                + yearFile(2026) + QStringLiteral("].Accounts ON Project.AccountCode = Accounts.Code"))
                  .size(),
        18);

    // Without the added project with a client and no Finance account, as on the demo, "Nur mit
    // Klient" with "Nur ohne Konto in Finance" finds nothing, in both orders.
    executeSql(reportingFile, "DELETE FROM Project WHERE AccountCode = '99901'");
    EXPECT_FALSE(check(false, 1, -1));
    EXPECT_FALSE(check(true, 1, -1));
}

TEST_F(TRViewDataProjectsTest, ACancelledDialogEndsWithoutAViewATraceOrAScreenChange)
{
    app->setScreenUpdating(false);
    suiteUi.cancel("ProjectOptions");
    const auto before = activeSheet();
    views::TRWriteData(8);
    EXPECT_EQ(activeSheet(), before);
    EXPECT_FALSE(app->ScreenUpdating());
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(handlerTraces().filter("TRWriteData").size(), 0);
    EXPECT_EQ(suiteUi.callsOf("ProjectOptions").size(), 1);
    app->setScreenUpdating(true);

    // The other lists ask nothing.
    views::TRWriteData(4);
    EXPECT_EQ(activeSheet()->Name(), "Personen");
    EXPECT_EQ(suiteUi.callsOf("ProjectOptions").size(), 1);
}

TEST_F(TRViewDataProjectsTest, TheQtFaceStartsFromTheLastAnswerAndHandsOverWhatIsChosen)
{
    ASSERT_TRUE(launch({{"SortName", true}, {"ClientMode", -1}, {"FibuMode", 1}}));

    // A window in place of the scripted answers: it shows the last answer; the user chooses
    // "Nur mit Klient" and "Nur ohne Konto in Finance" and confirms.
    struct QtFace : ui::FormUi {
        QStringList seen;
        bool runForm(ui::DialogForm& form) override
        {
            ui::QtFormDialog window(form);
            const auto* fields = window.fields();
            auto* sortName = qobject_cast<QCheckBox*>(fields->editor(QStringLiteral("SortName")));
            auto* clients = qobject_cast<QComboBox*>(fields->editor(QStringLiteral("ClientMode")));
            auto* finance = qobject_cast<QComboBox*>(fields->editor(QStringLiteral("FibuMode")));
            if (!sortName || !clients || !finance)
                return false;
            seen << window.windowTitle() << (sortName->isChecked() ? "ja" : "nein") << clients->currentText()
                 << finance->currentText();
            clients->setCurrentIndex(clients->findText(QStringLiteral("Nur mit Klient")));
            finance->setCurrentIndex(finance->findText(QStringLiteral("Nur ohne Konto in Finance")));
            window.okButton()->click();
            return window.result() == QDialog::Accepted;
        }
    } qt;
    ui::setFormUi(&qt);
    const auto before = activeSheet();
    views::TRWriteData(8);
    ui::setFormUi(&suiteUi);
    EXPECT_EQ(qt.seen,
        QStringList({"Geschäfte auflisten", "ja", "Nur ohne Klient", "Nur mit Konto in Finance"}));
    const auto sheet = activeSheet();
    ASSERT_NE(sheet, before);
    EXPECT_EQ(sheet->cellValue(3, 3), Variant("Einträge mit Klienten (nach Name)"));
    EXPECT_EQ(shown(sheet), expected(yearFile(2026), true, 1, -1));
}

TEST_F(TRViewDataProjectsTest, AFinancePathIsQuotedAsItStandsAndOneSqlCannotNameIsAnSqlError)
{
    const auto openYearIn = [&](const QString& folderName) {
        QDir(folder.path()).mkpath(folderName);
        const QString copy = folder.filePath(folderName) + QStringLiteral("/Alpenblick 2026.tdb5f");
        EXPECT_TRUE(QFile::copy(yearFile(2026), copy));
        core::FinanceDatabaseOpen(copy);
        return copy;
    };
    const QString quoted = openYearIn(QStringLiteral("O'Brien \"Büro\" [alt 100%_ ;--"));
    const auto sheet = launch({{"FibuMode", 1}});
    ASSERT_TRUE(sheet) << qPrintable(shownBoxes().join("\n"));
    EXPECT_EQ(shown(sheet), expected(quoted, false, 0, 1));
    EXPECT_TRUE(boxes.shown().isEmpty()) << qPrintable(shownBoxes().join("\n"));

    openYearIn(QStringLiteral("Büro ]alt"));
    EXPECT_FALSE(launch({{"FibuMode", 1}}));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.title, "Geschäfte");
    EXPECT_TRUE(boxes.shown()[0].request.text.startsWith("SQL-Fehler: 5-")) << qPrintable(shownBoxes().join("\n"));
}

TEST_F(TRViewDataProjectsTest, AProjectRowOpensTheProjectEditorWhichDeletesOnlyAProjectWithoutEntries)
{
    const auto sheet = launch({{"SortName", true}});
    ASSERT_TRUE(sheet);
    const QList<ProjectRow> rows = shown(sheet);
    ASSERT_EQ(rows.value(0).code, "99902");
    const int projects = projectCount();

    suiteUi.cancel("ReportingProject");
    EXPECT_TRUE(doubleClick(sheet, 5));
    EXPECT_EQ(suiteUi.callsOf("ReportingProject").size(), 1);

    // A project that entries name stays; the new one goes, after the question.
    int used = 0;
    while (used < rows.size() && rows[used].code != QLatin1String("11001"))
        ++used;
    ASSERT_LT(used, rows.size());
    boxes.enqueue(ui::Answer::Yes);
    rightClick(sheet, 5 + used, QStringLiteral("Del"));
    EXPECT_EQ(shownBoxes(),
        QStringList({"Geschäfte|Eintrag: \r\nBäckerei Brunner AG\r\nwiklich löschen?",
            "Geschäft|Der Eintrag wird noch verwendet."}));
    EXPECT_EQ(projectCount(), projects);
    // Unanswered, the question keeps the project (No is its default).
    boxes.clear();
    rightClick(sheet, 5, QStringLiteral("Del"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].answer, ui::Answer::No);
    EXPECT_EQ(projectCount(), projects);
    boxes.enqueue(ui::Answer::Yes);
    rightClick(sheet, 5, QStringLiteral("Del"));
    EXPECT_EQ(projectCount(), projects - 1);
}
