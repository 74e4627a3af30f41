#pragma once
// The launcher of the payment-import sheets (launch pattern of ReportLaunch.h, trapped).

#include <QString>

namespace views {

// A TOViewer sheet of that report type (1 to 6) with the query's condition and order and the texts
// of its title block; trace label "RemitexView" with "ReportType=" + the report's title before the
// sheet's name.
void TOWriteViewer(
    long ReportType, const QString& Filter, const QString& Order, const QString& Description, const QString& Glossary);

} // namespace views
