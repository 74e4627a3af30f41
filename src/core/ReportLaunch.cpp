/*
 * Times one report launch and finishes it. The constructor takes the monotonic start time; Finish
 * registers a view that has a sheet in goReports, traces it, and always restores the screen.
 * LaunchTrapped turns any error escaping a launcher into a critical message box.
 */
#include "core/ReportLaunch.h"

#include "core/Globals.h"
#include "core/HandlerTrace.h"
#include "core/Reports.h"
#include "foundation/ScreenState.h"
#include "platform/Clock.h"
#include "ui/MessageBox.h"
#include "value/ErrorTraps.h"
#include "value/Required.h"
#include "xl/Worksheet.h"

#include <cmath>

namespace core {

ReportLaunch::ReportLaunch(QString traceLabel)
    : m_traceLabel(std::move(traceLabel))
    , m_startMs(platform::clock().monotonicMs())
{
}

QString ReportLaunch::ElapsedText() const
{
    const qint64 elapsedMs = platform::clock().monotonicMs() - m_startMs;
    // The elapsed time is rounded down to whole seconds, so 2999 ms gives "2 secs".
    return QString::number(qint64(std::floor(double(elapsedMs) / 1000.0))) + QStringLiteral(" secs");
}

void ReportLaunch::Trace(const ReportView& view, const QStringList& extraValues) const
{
    QList<value::Variant> values {
        QStringLiteral("Reports"), m_traceLabel, QStringLiteral("Sheet=") + view.Sheet()->Name()};
    for (const QString& extra : extraValues)
        values << extra;
    values << ElapsedText();
    // HandlerTrace takes exactly nine values. Shorter lists are padded with missing values, and
    // any entries past the ninth are not passed.
    while (values.size() < 9)
        values << value::Variant::missing();
    HandlerTrace(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7], values[8]);
}

bool ReportLaunch::Finish(const std::shared_ptr<ReportView>& view, const QStringList& extraValues)
{
    // A null view, or one without a sheet, is neither registered nor traced.
    const bool registered = view && view->Sheet();
    if (registered) {
        value::Required(goReports).Add(view);
        Trace(*view, extraValues);
    }
    foundation::ScreenOn();
    return registered;
}

void LaunchTrapped(const std::function<void()>& launcher)
{
    try {
        launcher();
    } catch (...) {
        ui::MsgBox(value::CaughtErrorDescription(), ui::style::Critical, ui::HandlerTitle);
        // Errors from ScreenOn are ignored so the handler cannot raise a second error.
        value::ErrorsIgnored([] { foundation::ScreenOn(); });
    }
}

} // namespace core
