// The query opener of the time-and-fee and billing views, on the demo time-and-fee database.

#include "views/reporting/ReportingQuery.h"
#include "core/Globals.h"
#include "core/ReportView.h"
#include "jet/Recordset.h"
#include "suite/modules/ReportingModule.h"
#include "support/AddinFixture.h"
#include "support/DemoFiles.h"
#include "ui/MessageBox.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Range.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

using namespace addintest;

namespace {

// The base fixture is used as it stands; the reporting database is opened inside the test.
class ReportingQueryTest : public AddinFixture { };

TEST_F(ReportingQueryTest, TheQueryOpenerTellsAFailureAndAnEmptyResultAsTheViewSays)
{
    core::goReportingModule->databaseOpen(testsupport::copyDemoModules(demoFiles(), folder.path()).value(0));
    // Per the cases below, billing tells an empty result in a box with its ViewMessage and an
    // information icon, and returns null.
    const views::QueryOpening billing {.errorIcon = ui::style::Critical,
        .errorTitle = QStringLiteral("BESR Import"),
        .empty = core::ViewMessage {QStringLiteral("Keine solchen Einträge vorhanden"), QStringLiteral("Rechnungen")}};
    // Per the cases below, reports hands an empty result back as rows at Eof. It traces the SQL
    // under its traceLabel, and traces a failure's error as well.
    const views::QueryOpening reports {
        .errorIcon = ui::style::Exclamation, .errorTitle = QStringLiteral("Geschäfte"), .traceLabel = "TRViewData"};
    const QString none = QStringLiteral("SELECT ID FROM BesrRun WHERE ID < 0;");
    const QString runs = QStringLiteral("SELECT ID FROM BesrRun;");
    const QString wrong = QStringLiteral("SELECT Nothing FROM Nowhere;");
    // The builder itself throws here. The case expects the thrown error's number 13 in both the
    // box and the trace, so a query that fails while being built is told like an SQL failure.
    const std::function<QString()> unbuilt = []() -> QString { throw value::Error(value::err::TypeMismatch); };
    struct Case {
        const char* name;
        views::QueryOpening opening;
        std::function<QString()> sql;
        bool opened; // rows returned (False: null)
        QString box; // "title|text", "" for none
        int icon;
        QStringList traces;
    };
    const QList<Case> cases {
        {"billing: rows", billing, [&] { return runs; }, true, "", 0, {}},
        {"billing: empty told", billing, [&] { return none; }, false, "Rechnungen|Keine solchen Einträge vorhanden",
            ui::style::Information, {}},
        {"billing: failure", billing, [&] { return wrong; }, false, "BESR Import|SQL-Fehler: ", ui::style::Critical,
            {}},
        {"reports: empty is the caller's", reports, [&] { return none; }, true, "", 0,
            {"Reports|TRViewData|sql=" + none}},
        {"reports: failure traced", reports, [&] { return wrong; }, false, "Geschäfte|SQL-Fehler: ",
            ui::style::Exclamation, {"Reports|TRViewData|sql=" + wrong, "Reports|TRViewData|err="}},
        {"reports: a query not built", reports, unbuilt, false, "Geschäfte|SQL-Fehler: 13-", ui::style::Exclamation,
            {"Reports|TRViewData|err=13-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing boxes and noting the earlier traces lets each case check only what it caused.
        boxes.clear();
        const QStringList tracesBefore = handlerTraces();
        // A fresh sheet with E5 active makes the jump to C1 on a failure or a told empty result
        // visible.
        const auto sheet = app->ActiveWorkbook()->Sheets().Add();
        sheet->Range(QStringLiteral("E5")).Activate();
        const auto rows = views::OpenReportingQuery(c.sql, c.opening, sheet);
        EXPECT_EQ(rows != nullptr, c.opened);
        if (rows) {
            // Only the statement that selects no rows may open at Eof. c.sql() is only called
            // again when rows opened, so the throwing builder never reaches it.
            EXPECT_EQ(rows->Eof(), c.sql() == none);
            rows->Close();
        }
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.shown().isEmpty()) << qPrintable(shownBoxes().join("\n"));
        } else {
            ASSERT_EQ(boxes.shown().size(), 1);
            // Only the prefix is fixed, because the database's own message follows "SQL-Fehler: ".
            EXPECT_TRUE(shownBoxes().at(0).startsWith(c.box)) << qPrintable(shownBoxes().at(0));
            EXPECT_EQ(boxes.shown().at(0).request.icon(), c.icon);
        }
        // A failure or a told empty result puts the cursor on C1.
        EXPECT_EQ(app->ActiveCell().Address(false, false), c.opened ? "E5" : "C1");
        // mid() drops the traces of earlier cases, and filter() keeps only those of the reports
        // handler.
        const QStringList traces = handlerTraces().mid(tracesBefore.size()).filter("Reports|");
        ASSERT_EQ(traces.size(), c.traces.size()) << qPrintable(traces.join("\n"));
        for (int i = 0; i < traces.size(); ++i)
            EXPECT_TRUE(traces.at(i).startsWith(c.traces.at(i))) << qPrintable(traces.at(i));
    }

    // Without a time-and-fee database the failure says so.
    core::goReportingModule->databaseClose();
    boxes.clear();
    // With the database closed, a null sheet is accepted and the query still returns null with a
    // box.
    EXPECT_EQ(views::OpenReportingQuery([&] { return runs; }, billing, nullptr), nullptr);
    EXPECT_EQ(shownBoxes(), QStringList({"BESR Import|SQL-Fehler: 91-Keine Reporting Datenbank geöffnet."}));
}

} // namespace
