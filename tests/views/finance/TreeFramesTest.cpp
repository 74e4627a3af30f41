// The tree views' frames against their templates.

#include "views/finance/SumView.h"
#include "views/finance/TFViewMasterDetail.h"
#include "views/finance/TFViewMasterDetailZB.h"

#include "support/FrameCheck.h"

#include <gtest/gtest.h>

// Builds each view with its default constructor, takes its frame and checks it against the
// template; the view's name goes into the failure message, so a mismatch shows which of the three
// views failed.
TEST(TreeFrames, TemplatesHoldTheFramesCaptionsAndFormats)
{
    const struct {
        const char* view;
        core::ReportFrame frame;
    } frames[] = {{"SumView", views::SumView().Frame()}, {"TFViewMasterDetail", views::TFViewMasterDetail().Frame()},
        {"TFViewMasterDetailZB", views::TFViewMasterDetailZB().Frame()}};
    for (const auto& f : frames)
        EXPECT_TRUE(testsupport::FrameMatchesTemplate(f.frame)) << f.view;
}
