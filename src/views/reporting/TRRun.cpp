#include "views/reporting/TRRun.h"

#include "core/Globals.h"
#include "core/HandlerTrace.h"
#include "foundation/ScreenState.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "suite/modules/ReportingModule.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "xl/Border.h"
#include "xl/Font.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

std::shared_ptr<jet::Recordset> TROpenQuery(
    const QString& viewLabel, const std::function<QString()>& sql, const std::shared_ptr<xl::Worksheet>& sheet)
{
    try {
        const QString text = sql();
        platform::eventPump().processEvents();
        core::HandlerTrace(QStringLiteral("Reports"), viewLabel, QStringLiteral("sql=") + text);
        return value::Required(value::Required(core::goReportingModule).Database())
            .OpenRecordset(text, jet::dbOpenSnapshot, jet::dbForwardOnly);
    } catch (const value::Error& e) {
        const QString t = QStringLiteral("%1-%2").arg(e.number()).arg(e.description());
        ui::MsgBox(QStringLiteral("SQL-Fehler: ") + t, ui::style::Exclamation, QStringLiteral("Geschäfte"));
        core::HandlerTrace(QStringLiteral("Reports"), viewLabel, QStringLiteral("err=") + t);
        if (sheet)
            sheet->Range(QStringLiteral("C1")).Activate();
        return nullptr;
    }
}

void TRWriteFailed(jet::Recordset& query)
{
    const QString description = value::CaughtErrorDescription();
    value::ErrorsIgnored([&] { query.Close(); });
    ui::MsgBox(description, ui::style::Critical);
    foundation::ScreenOn();
}

long TRFieldLong(jet::Field& field)
{
    const value::Variant v = field.Value();
    return v.isNull() ? 0 : long(value::CLng(v));
}

QString TRFieldText(jet::Field& field)
{
    const value::Variant v = field.Value();
    return value::TextOf(v);
}

void TRTotalRowFormat(const xl::Range& range)
{
    for (const int edge : {xl::xlDiagonalDown, xl::xlDiagonalUp, xl::xlEdgeLeft, xl::xlEdgeRight, xl::xlInsideVertical})
        range.Borders(edge).setLineStyle(xl::xlNone);
    const auto line = [&](int edge, int style, int weight) {
        const xl::Border border = range.Borders(edge);
        border.setLineStyle(style);
        border.setWeight(weight);
        border.setColorIndex(xl::xlAutomatic);
    };
    line(xl::xlEdgeTop, xl::xlContinuous, xl::xlThin);
    line(xl::xlEdgeBottom, xl::xlDouble, xl::xlThick);
    range.Font().setBold(true);
}

QString TRReportTitle(bool workType)
{
    return workType ? QStringLiteral("Arbeitsrapport") : QStringLiteral("Gebührenauszug");
}

} // namespace views
