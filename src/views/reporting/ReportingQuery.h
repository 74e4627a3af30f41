#pragma once
// The query opener of the views on the time-and-fee database (the time-and-fee and billing views).

#include "core/ReportView.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace jet {
class Recordset;
}
namespace xl {
class Worksheet;
}

namespace views {

// How a view opens its query (OpenReportingQuery). A query that cannot be built or opened is told
// as "SQL-Fehler: " number "-" description with errorIcon and errorTitle, and traced under "Reports"
// and traceLabel ("sql=" before, "err=" after a failure) when that is given. With an empty box, an
// empty result is closed and told with the information icon; without one, the caller gets it.
struct QueryOpening {
    int errorIcon = 0;
    QString errorTitle;
    QString traceLabel = QString();
    std::optional<core::ViewMessage> empty = std::nullopt;
};

// Opens the query as a forward-only snapshot on the time-and-fee database (ReportingModule) as
// `opening` says: null after a failure or a told empty result, both of which activate C1 of the
// sheet when there is one.
std::shared_ptr<jet::Recordset> OpenReportingQuery(
    const std::function<QString()>& sql, const QueryOpening& opening, const std::shared_ptr<xl::Worksheet>& sheet);

} // namespace views
