/*
 * Checks that the menu request functions reach the global handler: without one the refresh request
 * is ignored and MenuAllRequest fails with ObjectVariableNotSet; with one, each request raises
 * MenuRefresh ("Refresh" twice, then "*") and sets CanRefresh.
 */
#include "core/Menus.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "foundation/SheetsFixture.h"

using namespace core;
using sheetstest::SheetsFixture;

TEST_F(SheetsFixture, MenuRequestsReachTheHandler)
{
    ASSERT_EQ(goHandler, nullptr);
    EXPECT_NO_THROW(MenuRefreshRequest(true));
    EXPECT_EQ(value::errorOf([] { MenuAllRequest(); }), value::err::ObjectVariableNotSet);

    Handler handler;
    goHandler = &handler;
    QStringList raised;
    const auto subscription = handler.events().MenuRefresh.subscribe([&](QString& item) { raised << item; });
    MenuRefreshRequest(true);
    EXPECT_TRUE(handler.CanRefresh());
    MenuRefreshRequest(); // left out: the active view decides, and there is none
    EXPECT_FALSE(handler.CanRefresh());
    EXPECT_FALSE(MenuAllRequest());
    EXPECT_EQ(raised, QStringList({"Refresh", "Refresh", "*"}));
}
