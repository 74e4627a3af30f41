/*
 * Builds a report's SELECT, traces it and opens it as a forward-only snapshot on the reporting
 * module's database. A failure, and an empty result when a message for it is given, becomes a
 * message box and a null return. The caller's QueryOpening decides the icon, the title, the trace
 * label and whether emptiness is told here or left to the caller.
 */
#include "views/reporting/ReportingQuery.h"

#include "core/Globals.h"
#include "core/HandlerTrace.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/modules/ReportingModule.h"
#include "ui/MessageBox.h"
#include "value/Error.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

namespace views {

std::shared_ptr<jet::Recordset> OpenReportingQuery(
    const std::function<QString()>& sql, const QueryOpening& opening, const std::shared_ptr<xl::Worksheet>& sheet)
{
    // With no label, tracing is skipped entirely, for the SQL and the error alike.
    const auto trace = [&](const QString& text) {
        if (!opening.traceLabel.isEmpty())
            core::HandlerTrace(QStringLiteral("Reports"), opening.traceLabel, text);
    };
    std::shared_ptr<jet::Recordset> rows;
    try {
        // The SQL is built inside the try, so an error thrown while building it is told like a
        // failure to open.
        const QString text = sql();
        platform::eventPump().processEvents();
        trace(QStringLiteral("sql=") + text);
        const auto database = core::goReportingModule ? core::goReportingModule->Database() : nullptr;
        if (!database)
            throw value::Error(value::err::ObjectVariableNotSet, QStringLiteral("Keine Reporting Datenbank geöffnet."));
        rows = database->OpenRecordset(text, jet::dbOpenSnapshot, jet::dbForwardOnly);
    } catch (const value::Error& e) {
        const QString failure = QStringLiteral("%1-%2").arg(e.number()).arg(e.description());
        ui::MsgBox(QStringLiteral("SQL-Fehler: ") + failure, opening.errorIcon, opening.errorTitle);
        trace(QStringLiteral("err=") + failure);
        if (sheet)
            sheet->Range(QStringLiteral("C1")).Activate();
        return nullptr;
    }
    // Without an empty message the recordset is returned even at Eof, and the caller has to check
    // it.
    if (!opening.empty || !rows->Eof())
        return rows;
    rows->Close();
    if (sheet)
        sheet->Range(QStringLiteral("C1")).Activate();
    ui::MsgBox(opening.empty->text, ui::style::Information, opening.empty->title);
    return nullptr;
}

} // namespace views
