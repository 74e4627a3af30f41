/*
 * Holds the helpers the time-and-fee views share. One opens their query through OpenReportingQuery
 * with fixed error settings; the others read fields that may be Null.
 */
#include "views/reporting/TRRun.h"

#include "jet/Field.h"
#include "jet/Recordset.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "views/reporting/ReportingQuery.h"
#include "xl/Worksheet.h"

namespace views {

std::shared_ptr<jet::Recordset> TROpenQuery(const QString& viewLabel, const std::function<QString()>& sql,
    const std::shared_ptr<xl::Worksheet>& sheet, const std::optional<core::ViewMessage>& empty)
{
    // Every view gets the exclamation icon and the title "Geschäfte" for SQL errors; only the
    // trace label and the empty message vary by view.
    return OpenReportingQuery(sql,
        {.errorIcon = ui::style::Exclamation,
            .errorTitle = QStringLiteral("Geschäfte"),
            .traceLabel = viewLabel,
            .empty = empty},
        sheet);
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

QString TRReportTitle(bool workType)
{
    return workType ? QStringLiteral("Arbeitsrapport") : QStringLiteral("Gebührenauszug");
}

} // namespace views
