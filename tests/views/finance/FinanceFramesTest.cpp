// The ledger views' frames against their templates: captions, formats and hidden columns.

#include "views/finance/TFViewAccountCatalog.h"
#include "views/finance/TFViewAccountPlan.h"
#include "views/finance/TFViewAccountStatement.h"
#include "views/finance/TFViewDetailAccountStatement.h"
#include "views/finance/TFViewForeignCurrencies.h"
#include "views/finance/TFViewJournal.h"
#include "views/finance/TFViewTaxes.h"

#include "support/FrameCheck.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(FinanceFrames, TemplatesHoldTheFramesCaptionsAndFormats)
{
    // The frames of views without their members set: one database, an account in the base currency.
    views::TFViewAccountStatement lastMovements;
    lastMovements.StatementType = 2;
    const std::vector<std::pair<const char*, core::ReportFrame>> frames {
        {"journal", views::TFViewJournal().Frame()},
        {"account statement", views::TFViewAccountStatement().Frame()},
        {"last movements", lastMovements.Frame()},
        {"statement over all years", views::TFViewDetailAccountStatement().Frame()},
        {"chart of accounts", views::TFViewAccountPlan().Frame()},
        {"account catalog", views::TFViewAccountCatalog().Frame()},
        {"tax codes", views::TFViewTaxes().Frame()},
        {"foreign currencies", views::TFViewForeignCurrencies().Frame()},
    };
    for (const auto& [view, frame] : frames) {
        SCOPED_TRACE(view);
        EXPECT_TRUE(testsupport::FrameMatchesTemplate(frame));
    }
}
