// The time-and-fee views' frames against their templates, in every mode a view has.

#include "views/reporting/TRViewClients.h"
#include "views/reporting/TRViewData.h"
#include "views/reporting/TRViewEntries.h"
#include "views/reporting/TRViewProjects.h"
#include "views/reporting/modReporting1.h"

#include "support/FrameCheck.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// One view mode's frame, together with what the template lacks or shows differently.
struct FrameCase {
    std::string view;
    core::ReportFrame frame;
    // The template has no caption row (the view writes captions that differ by its mode).
    bool captionsOfTheView = false;
    // The columns this mode hides that its template shows.
    std::set<int> hiddenByTheMode = {};
};

// ReportType is set before Frame() because a data view's frame depends on it.
core::ReportFrame dataFrame(int reportType)
{
    views::TRViewData view;
    view.ReportType = reportType;
    return view.Frame();
}

// The selection code is held at PersonByEntry so that only WorkType varies between the two totals
// cases.
core::ReportFrame projectsFrame(bool workType)
{
    views::TRViewProjects view;
    view.WorkType = workType;
    view.SelType = views::selcode::PersonByEntry;
    return view.Frame();
}

core::ReportFrame entriesFrame(bool workType)
{
    views::TRViewEntries view;
    view.WorkType = workType;
    return view.Frame();
}

} // namespace

TEST(TRFrames, TemplatesHoldTheFramesCaptionsAndFormats)
{
    using D = views::TRViewData;
    // These are the fee columns, hidden in the work mode of the totals view.
    const std::set<int> feeColumns {7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18}; // G:K, M:R
    const FrameCase cases[] = {
        {"clients", views::TRViewClients().Frame()},
        {"work report", entriesFrame(true)},
        {"fee statement", entriesFrame(false)},
        {"totals, fees", projectsFrame(false), true, {6}},
        {"totals, work", projectsFrame(true), true, feeColumns},
        {"persons", dataFrame(4), true, {D::Extra}},
        {"project types", dataFrame(5), true, {D::Short, D::Extra}},
        {"departments", dataFrame(6), true, {D::Short, D::Extra}},
        {"standard texts", dataFrame(7), true},
        {"projects", dataFrame(8), true},
        {"Finance texts", dataFrame(9), true, {D::Short, D::Name, D::Extra}},
        {"charge types", dataFrame(20), true, {D::Extra}},
        {"expense types", dataFrame(21), true, {D::Extra}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.view);
        // The copy is turned back into the template's shape. Captions the view writes itself are
        // cleared, and each column the mode hides is first checked to be hidden, then shown again.
        core::ReportFrame asTemplate = c.frame;
        for (core::FrameColumn& column : asTemplate.columns) {
            if (c.captionsOfTheView)
                column.caption.clear();
            // count() is 0 or 1 for a set, so it works as a membership test.
            if (c.hiddenByTheMode.count(column.column)) {
                EXPECT_TRUE(column.hidden) << "column " << column.column;
                column.hidden = false;
            }
        }
        EXPECT_TRUE(testsupport::FrameMatchesTemplate(asTemplate));
    }
}
