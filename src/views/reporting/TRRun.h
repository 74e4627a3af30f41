#pragma once
// TRRun: the run parameters of a time-and-fee report, the public members of its views as the entries
// launcher sets them; and what the views share: opening their query with the "SQL-Fehler: " report,
// and reading fields whose Null must not stop a report.

#include "core/ReportView.h"
#include "value/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace jet {
class Field;
class Recordset;
} // namespace jet
namespace xl {
class Worksheet;
} // namespace xl

namespace views {

struct TRRun {
    bool WorkType = false; // True: work report, False: fee statement
    int SelType = 0; // selection code (modReporting1.h)
    QString SelectedItem; // code or ID of the one item; empty for all
    QString SelectedName; // its display text
    value::Variant DateFrom = value::Variant::null();
    value::Variant DateTo = value::Variant::null();
    std::optional<QStringList> EntryType; // entry-type letters; nullopt for all
    value::Variant Archive = value::Variant::null(); // Null all, False not archived, True archived only
    value::Variant Proforma = value::Variant::null(); // Null all, False normal, True proforma only
    QString SelectedProject; // account code of the one project the report is restricted to
    QString SQL; // a ready SELECT; empty: TRSql builds it
    bool HideZeroTotals = false; // totals per item: rows of total 0 hidden
};

// Opens the SELECT on the time-and-fee database (forward-only snapshot) after tracing it under the
// view's label. A failure is told as "SQL-Fehler: " + number + "-" + description (title "Geschäfte"),
// traced as "err=", and gives null; the sheet, when there is one, gets C1 activated. With an empty
// box, an empty result is told as that box (information icon) and gives null the same way.
std::shared_ptr<jet::Recordset> TROpenQuery(const QString& viewLabel, const std::function<QString()>& sql,
    const std::shared_ptr<xl::Worksheet>& sheet, const std::optional<core::ViewMessage>& empty = std::nullopt);

// A field as a whole number, 0 for Null; as text, "" for Null.
long TRFieldLong(jet::Field& field);
QString TRFieldText(jet::Field& field);

// The title of a run: "Arbeitsrapport" or "Gebührenauszug".
QString TRReportTitle(bool workType);

} // namespace views
