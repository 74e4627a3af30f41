// The time-and-fee views' frames against their templates.

#include "views/reporting/TRViewClients.h"

#include "support/FrameCheck.h"

#include <gtest/gtest.h>

TEST(TRFrames, TemplatesHoldTheFramesCaptionsAndFormats)
{
    EXPECT_TRUE(testsupport::FrameMatchesTemplate(views::TRViewClients().Frame()));
}
