#pragma once
// The launch pattern every report launcher follows:
//   1. take the start time;  2. make one new view;  3. copy the arguments into its members;
//   4. let it write its sheet (Populate, or the variant the launcher names);
//   5. when it wrote a sheet: register it in goReports and trace "Reports", the launcher's label,
//      "Sheet=" + the sheet's name, the launcher's further values and the elapsed seconds;
//   6. restore the screen (ScreenOn), whether or not a sheet was written;  7. let go of the view.
// A view that wrote nothing is not registered and goes with the launcher's reference.
//
// Untrapped launchers let an error go to their caller at once (the command's error report restores
// the screen). Trapped launchers run inside LaunchTrapped, which reports the error itself.

#include "core/ReportView.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace core {

class ReportLaunch {
public:
    // Takes the start time.
    explicit ReportLaunch(QString traceLabel);

    // Steps 5 and 6: registers and traces the view when it has a sheet; always ScreenOn. True when the
    // view was registered.
    bool Finish(const std::shared_ptr<ReportView>& view, const QStringList& extraValues = {});
    // Step 5 alone, for the launchers that register their view before it writes.
    void Trace(const ReportView& view, const QStringList& extraValues = {}) const;
    // Whole seconds since the start (monotonic clock), followed by " secs".
    QString ElapsedText() const;

private:
    QString m_traceLabel;
    qint64 m_startMs;
};

// Steps 1 to 7 for a view of class View: setup copies the arguments, populate writes (Populate when
// none is given; returning False ends the launch without registration or trace, with the screen
// restored). True when the view was registered.
template <typename View>
bool LaunchReport(
    const QString& traceLabel, const std::function<void(View&)>& setup, const std::function<bool(View&)>& populate = {})
{
    ReportLaunch launch(traceLabel);
    auto view = std::make_shared<View>();
    if (setup)
        setup(*view);
    if (populate) {
        if (!populate(*view)) {
            launch.Finish(nullptr);
            return false;
        }
    } else {
        view->Populate();
    }
    return launch.Finish(view);
}

// The trapped form: any error of the launcher shows its description (critical icon, title
// "Tarvelo Handler V5") and restores the screen; the launcher then returns normally.
void LaunchTrapped(const std::function<void()>& launcher);

} // namespace core
