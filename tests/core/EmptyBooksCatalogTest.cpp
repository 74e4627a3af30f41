// Every command of the catalogue on books without data, as a new user meets them: module databases
// just created (no person, project, entry, run or payment) and a business year without bookings.
// Each command ends in a sheet, a message or a dialog; none fails with the handler's error report
// (and none crashes, which ends the run under the sanitizers). The dialogs a command shows are
// cancelled first, then confirmed as they stand, so that the views behind them run on the empty
// tables too.

#include "core/Globals.h"
#include "core/OnAction.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "suite/schema/ModuleSchema.h"
#include "support/AddinFixture.h"
#include "xl/Application.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"

#include <QDir>
#include <QMap>
#include <iostream>

using namespace addintest;

namespace {

struct EmptyBooks {
    const char* name;
    bool emptyModules; // newly created module databases, else the demo's
    bool emptyYear; // the year's bookings deleted
};

class EmptyBooksCatalogTest : public AddinEnvironment, public ::testing::WithParamInterface<EmptyBooks> {
protected:
    void SetUp() override
    {
        AddinEnvironment::SetUp();
        if (GetParam().emptyYear)
            for (const char* table : {"Movements", "BookEntries", "ClipboardEntries", "DefinitiveJournals"})
                executeSql(yearFile(2026), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        QStringList modules = testsupport::copyDemoModules(demoFiles(), folder.filePath(QStringLiteral("Module")));
        if (GetParam().emptyModules) {
            modules = {folder.filePath(QStringLiteral("Leer/Leer") + QLatin1String(suite::ModuleSchema::ReportingExtension)),
                folder.filePath(QStringLiteral("Leer/Leer") + QLatin1String(suite::ModuleSchema::RemitexExtension))};
            QDir().mkpath(folder.filePath(QStringLiteral("Leer")));
            suite::ModuleSchema::createFile(modules[0], QStringLiteral("Reporting"));
            suite::ModuleSchema::createFile(modules[1], QStringLiteral("Remitex"));
        }
        makeHandler(yearFile(2026));
        ASSERT_TRUE(handler->DatabaseIsOpenFinance());
        core::goReportingModule->databaseOpen(modules[0]);
        core::goRemitexModule->databaseOpen(modules[1]);
    }

    int sheetCount() const
    {
        int sheets = 0;
        for (const auto& workbook : app->Workbooks())
            sheets += workbook->Sheets().Count();
        return sheets;
    }

    // What the command ended in, the last try (each dialog it showed unanswered confirmed as it stands
    // on the next try): "Blatt", "Meldung", "Dialog", "Fenster" or "nichts"; a handler's error report
    // is "Fehler: " and its text.
    QString run(const QString& name)
    {
        QStringList answered;
        QString outcome;
        for (int attempt = 0; attempt < 4; ++attempt) {
            boxes.clear();
            suiteUi.clear();
            for (const QString& kind : answered)
                suiteUi.answer(kind, {});
            const int sheets = sheetCount();
            const auto active = activeSheet();
            const qsizetype launcherCalls = launcher ? launcher->calls().size() : 0;
            command(name);
            for (const auto& box : boxes.shown())
                if (box.request.text.startsWith(QStringLiteral("Action: ")))
                    return QStringLiteral("Fehler: ") + box.request.text.section(QStringLiteral("\r\n"), 1);
            outcome = sheetCount() > sheets || activeSheet() != active ? QStringLiteral("Blatt")
                : !boxes.shown().isEmpty()                             ? QStringLiteral("Meldung")
                : !suiteUi.calls().isEmpty()                           ? QStringLiteral("Dialog")
                : launcher && launcher->calls().size() > launcherCalls ? QStringLiteral("Fenster")
                                                                       : QStringLiteral("nichts");
            bool more = false;
            for (const auto& call : suiteUi.calls())
                if (!call.scripted && answered.count(call.kind) < 2) {
                    answered << call.kind;
                    more = true;
                }
            if (!more)
                break;
        }
        return outcome;
    }
};

TEST_P(EmptyBooksCatalogTest, EveryCommandEndsInASheetAMessageOrADialog)
{
    // Commands that show nothing by their nature: the refresh without a sheet of ours, the year
    // closing's management without a closing to manage, clearing the default person, the payment
    // analysis (it marks the imported payments).
    const QStringList quiet {"F_ViewRefresh", "F_ClotureManage", "R_PersonsClear", "X_Analyze"};
    // Reports of the handler that belong to the command: the crash test's own error; a new entry
    // confirmed without a date, which the database refuses.
    const QStringList reported {"F_Test", "R_EntriesNew"};
    const QStringList names = core::goOnAction->CommandNames();
    QMap<QString, QStringList> outcomes;
    for (const QString& name : names)
        outcomes[run(name)] << name;

    QStringList summary;
    for (auto it = outcomes.begin(); it != outcomes.end(); ++it)
        summary << QStringLiteral("%1: %2").arg(it.key()).arg(it->size());
    std::cout << GetParam().name << ": " << names.size() << " Befehle; " << summary.join(", ").toStdString() << '\n';

    for (auto it = outcomes.begin(); it != outcomes.end(); ++it) {
        if (it.key().startsWith(QStringLiteral("Fehler: "))) {
            for (const QString& name : *it)
                EXPECT_TRUE(reported.contains(name)) << name.toStdString() << " -> " << it.key().toStdString();
        }
        if (it.key() != QStringLiteral("nichts"))
            continue;
        for (const QString& name : *it)
            EXPECT_TRUE(quiet.contains(name)) << name.toStdString() << " ended in nothing";
    }
    EXPECT_EQ(names.size(), 158);
}

INSTANTIATE_TEST_SUITE_P(Books, EmptyBooksCatalogTest,
    ::testing::Values(EmptyBooks {"EmptyModules", true, false}, EmptyBooks {"YearWithoutBookings", false, true},
        EmptyBooks {"NothingAtAll", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
