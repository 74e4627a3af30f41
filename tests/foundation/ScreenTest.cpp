/*
 * Tests the twip/pixel conversions and the form placement helpers against a fake screen metrics
 * object and one registered window. FormPlaceOnScreen places a form by a corner or centre code, or
 * by X and Y. FormPlaceBesideWindow places it against a window given as a handle, an application
 * or a form, using outer and inner anchor codes. FormPlaceAtCursor starts from the cursor. The
 * screen and cursor placements are pulled back onto the screen, while placement beside a window
 * may leave the form partly off it, such as a top of -50. ScreenFixture installs the metrics and
 * registers the window, and its destructor undoes both.
 */
#include "foundation/Screen.h"

#include "platform/ScreenMetrics.h"
#include "support/ValueTesting.h"
#include "ui/Form.h"
#include "ui/QWidgetForm.h"
#include "ui/WindowRegistry.h"
#include "xl/Application.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace foundation;
using value::Variant;

namespace {

// A 1024 x 768 screen at 15 twips per pixel; the window 4711 spans (100, 50) to (500, 350).
struct ScreenFixture : ::testing::Test {
    platform::FakeScreenMetrics screen;
    static constexpr qint64 Window = 4711;

    ScreenFixture()
    {
        platform::setScreenMetrics(&screen);
        // The registered callback gives the window's rectangle in pixels.
        ui::registerWindow(Window, [] { return QRect(100, 50, 400, 300); });
    }
    ~ScreenFixture() override
    {
        ui::unregisterWindow(Window);
        platform::setScreenMetrics(nullptr);
    }
};

struct Placed {
    int left; // pixels
    int top;
};

Placed placedPixels(const ui::FakeForm& form)
{
    // Converts the form's twips back to pixels at the fixture's default 15 twips per pixel.
    return {form.Left() / 15, form.Top() / 15};
}

} // namespace

TEST_F(ScreenFixture, ConversionsRoundHalvesToEven)
{
    // 25/10 = 2.5 rounds to 2 and 35/10 = 3.5 rounds to 4, each to the even neighbour. 30/12 = 2.5
    // rounds to 2, while 31/12 ≈ 2.58 rounds to 3. Pixels to twips just multiplies: 7·10 = 70 and
    // 7·12 = 84.
    screen.setTwipsPerPixel(10, 12);
    EXPECT_EQ(TwipsToPixelsX(25), 2);
    EXPECT_EQ(TwipsToPixelsX(35), 4);
    EXPECT_EQ(TwipsToPixelsY(30), 2);
    EXPECT_EQ(TwipsToPixelsY(31), 3);
    EXPECT_EQ(PixelsToTwipsX(7), 70);
    EXPECT_EQ(PixelsToTwipsY(7), 84);
    screen.setCursorPosition(QPoint(3, 4));
    EXPECT_EQ(CursorPositionTwips(), QPoint(30, 48));
    EXPECT_EQ(ScreenWidthPixels(), 1024);
    EXPECT_EQ(ScreenHeightPixels(), 768);
}

TEST_F(ScreenFixture, PlaceOnScreenByCodeAndKeptOnTheScreen)
{
    struct Case {
        const char* what;
        QSize form;
        long x, y, offsetX, offsetY;
        int position;
        int left, top;
    };
    // Corner codes ignore X and Y: the right edge gives 1024 − 300 = 724 and the bottom gives 768
    // − 200 = 568. Centring 301 × 201 gives 361.5 and 283.5, which round to 362 and 284. Code 0
    // uses X and Y plus the offsets (40 + 5 = 45), clamped to 0..724 and 0..568. A form larger
    // than the screen goes to 0, 0.
    const Case cases[] = {
        {"top left", {300, 200}, 50, 60, 0, 0, ScreenTopLeft, 0, 0},
        {"top right", {300, 200}, 0, 0, 0, 0, ScreenTopRight, 724, 0},
        {"bottom left", {300, 200}, 0, 0, 0, 0, ScreenBottomLeft, 0, 568},
        {"bottom right with offsets pulled back", {300, 200}, 0, 0, 10, 10, ScreenBottomRight, 724, 568},
        {"centred, halves to even", {301, 201}, 0, 0, 0, 0, ScreenCentre, 362, 284},
        {"centred with offsets", {300, 200}, 0, 0, -12, 7, ScreenCentre, 350, 291},
        {"at X and Y", {300, 200}, 40, 30, 5, 5, 0, 45, 35},
        {"beyond the right and bottom edges", {300, 200}, 900, 700, 0, 0, 0, 724, 568},
        {"negative corner becomes 0", {300, 200}, -40, -30, 0, 0, 0, 0, 0},
        {"larger than the screen at code 4", {1200, 900}, 0, 0, 0, 0, ScreenBottomRight, 0, 0},
    };
    for (const Case& c : cases) {
        ui::FakeForm form(QRect(QPoint(5, 5), c.form));
        FormPlaceOnScreen(form, c.x, c.y, c.offsetX, c.offsetY, c.position);
        EXPECT_EQ(placedPixels(form).left, c.left) << c.what;
        EXPECT_EQ(placedPixels(form).top, c.top) << c.what;
    }
}

TEST_F(ScreenFixture, PlaceBesideWindowByAnchors)
{
    struct Case {
        int outer, inner;
        int left, top;
    };
    // The form is 200 x 100; the window spans x 100..500, y 50..350; X and Y are (7, 9).
    const Case cases[] = {
        {OuterBelow, InnerLeftEdges, 100, 350},
        {OuterBelow, InnerRightEdges, 300, 350},
        {OuterAbove, InnerCentred, 200, -50},
        {OuterAbove, InnerTopEdges, 7, -50}, // an inner code that does not fit leaves X
        {OuterCentred, InnerLeftEdges, 200, 150},
        {OuterLeft, InnerTopEdges, -100, 50},
        {OuterRight, InnerBottomEdges, 500, 250},
        {OuterRight, InnerCentred, 500, 150},
        {0, InnerLeftEdges, 7, 9},
    };
    for (const Case& c : cases) {
        ui::FakeForm form(QRect(0, 0, 200, 100));
        FormPlaceBesideWindow(form, int(Window), 7, 9, 0, 0, c.outer, c.inner);
        EXPECT_EQ(form.Left(), c.left * 15) << c.outer << "/" << c.inner;
        EXPECT_EQ(form.Top(), c.top * 15) << c.outer << "/" << c.inner;
    }
    // The date-range control's placement: below its button, left edges aligned, 30 left and 15 lower.
    ui::FakeForm form(QRect(0, 0, 200, 100));
    // The offsets move the below-left spot (100, 350) to 70 and 365.
    FormPlaceBesideWindow(form, int(Window), 0, 0, -30, 15, OuterBelow, InnerLeftEdges);
    EXPECT_EQ(form.Left(), 70 * 15);
    EXPECT_EQ(form.Top(), 365 * 15);
}

TEST_F(ScreenFixture, WindowGivenAsHandleApplicationOrForm)
{
    auto app = xl::Application::create();
    // All three window forms give the same placement, spanning 100..500. The application's result
    // follows the registered rectangle, not the 0, 0 origin given here, so its handle is looked up
    // in the registry.
    app->setHostWindow(Window, 0, 0, 400, 300);
    auto button = std::make_shared<ui::FakeForm>(QRect(100, 50, 400, 300));
    for (const Variant& window : {Variant(int(Window)), Variant(std::shared_ptr<value::Object>(app)),
             Variant(std::shared_ptr<value::Object>(button))}) {
        ui::FakeForm form(QRect(0, 0, 200, 100));
        FormPlaceBesideWindow(form, window, 0, 0, 0, 0, OuterCentred, 0);
        EXPECT_EQ(form.Left(), 200 * 15) << window;
        EXPECT_EQ(form.Top(), 150 * 15) << window;
    }
    ui::FakeForm form;
    auto place = [&](const Variant& window) {
        return value::errorOf([&] { FormPlaceBesideWindow(form, window, 0, 0, 0, 0, OuterBelow, 1); });
    };
    // Nothing raises ObjectVariableNotSet, a string raises ObjectRequired, and a plain object
    // without a window raises MethodNotSupported.
    EXPECT_EQ(place(Variant::nothing()), value::err::ObjectVariableNotSet);
    EXPECT_EQ(place(Variant("Fenster")), value::err::ObjectRequired);
    EXPECT_EQ(place(Variant(std::make_shared<value::Object>())), value::err::MethodNotSupported);
}

TEST_F(ScreenFixture, PlaceAtCursorConvertsTwips)
{
    screen.setCursorPosition(QPoint(500, 400));
    ui::FakeForm form(QRect(0, 0, 200, 100));
    // 240 twips at 15 per pixel is 16 pixels, so the form lands 16 pixels below the cursor: 400 +
    // 16 = 416.
    FormPlaceAtCursor(form, 0, 240, 0);
    EXPECT_EQ(form.Left(), 500 * 15);
    EXPECT_EQ(form.Top(), 416 * 15);
    screen.setCursorPosition(QPoint(1000, 700)); // near the corner: kept on the screen
    FormPlaceAtCursor(form, 0, 240, 0);
    // Clamped to 1024 − 200 = 824 and 768 − 100 = 668.
    EXPECT_EQ(form.Left(), 824 * 15);
    EXPECT_EQ(form.Top(), 668 * 15);
}

TEST_F(ScreenFixture, WidgetFormMovesInPixels)
{
    screen.setTwipsPerPixel(12, 12);
    QWidget widget;
    widget.resize(120, 80);
    ui::QWidgetForm form(widget);
    // QWidgetForm takes twips and moves the widget in pixels: 1200/12 = 100 and 2400/12 = 200. Its
    // window rectangle has the size of the widget's frame.
    form.move(1200, 2400);
    EXPECT_EQ(widget.pos(), QPoint(100, 200));
    EXPECT_EQ(form.windowRect().size(), widget.frameGeometry().size());
}
