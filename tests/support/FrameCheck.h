#pragma once
// FrameMatchesTemplate: a view's frame against the template its key names (templates/<key>.json):
// every caption of the template's caption row (the row above the frame's first row) is the frame's
// caption of that column and the other way round, and where both give one, a column's number
// format and alignment agree, and a column the frame hides the template hides.

#include "core/ReportFrame.h"

#include <gtest/gtest.h>

namespace testsupport {

::testing::AssertionResult FrameMatchesTemplate(const core::ReportFrame& frame);

// FrameShownOnSheet: a sheet written on a frame without a template shows it: each column of the frame
// hidden or not as it says, its caption in the caption row (on two caption rows also its captionAbove
// in the row above), and the width, number format, alignment (both) and wrapping the frame gives the
// whole column (read in a row below the data).
::testing::AssertionResult FrameShownOnSheet(const core::ReportFrame& frame, const xl::Worksheet& sheet);

} // namespace testsupport
