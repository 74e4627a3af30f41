#pragma once
// Screen geometry and the placement of forms: relative to the screen, beside another window, or at
// the mouse. Sizes and positions are whole pixels; forms are moved in twips (1/1440 inch). The
// screen comes from platform::screenMetrics(). Conversions round to the nearest whole number, halves
// to the even one (Error 6 beyond the 32-bit range).

#include "value/Variant.h"

#include <QPoint>

namespace ui {
class Form;
}

namespace foundation {

// Screen position codes of FormPlaceOnScreen (any other value: at the given X and Y).
inline constexpr int ScreenTopLeft = 1;
inline constexpr int ScreenTopRight = 2;
inline constexpr int ScreenBottomLeft = 3;
inline constexpr int ScreenBottomRight = 4;
inline constexpr int ScreenCentre = 5;

// Anchor codes of FormPlaceBesideWindow. Outer: where the form goes relative to the window; inner:
// how it is aligned along that side.
inline constexpr int OuterLeft = 1;
inline constexpr int OuterRight = 2;
inline constexpr int OuterAbove = 3;
inline constexpr int OuterBelow = 4;
inline constexpr int OuterCentred = 5;
inline constexpr int InnerLeftEdges = 1;
inline constexpr int InnerRightEdges = 2;
inline constexpr int InnerTopEdges = 3;
inline constexpr int InnerBottomEdges = 4;
inline constexpr int InnerCentred = 5;

long TwipsToPixelsX(long twips);
long TwipsToPixelsY(long twips);
long PixelsToTwipsX(long pixels);
long PixelsToTwipsY(long pixels);
long ScreenWidthPixels();
long ScreenHeightPixels();
// The mouse position in twips.
QPoint CursorPositionTwips();

// Moves the form to a corner or the centre of the screen (position 1 to 5) or to (X, Y), adds the
// offsets (pixels) and keeps the form on the screen: a form larger than the screen ends at 0.
void FormPlaceOnScreen(ui::Form& form, long X, long Y, long OffsetX, long OffsetY, int Position);
// Moves the form beside, above, below or onto a window, aligned by the inner anchor, plus the offsets
// (pixels); not kept on the screen. Window: a handle number (ui/WindowRegistry.h), a ui::Form, or the
// spreadsheet Application (its hwnd). Error 91 for Nothing, 424 for a value that is neither number
// nor object, 438 for an object without a window.
void FormPlaceBesideWindow(ui::Form& form, const value::Variant& Window, long X, long Y, long OffsetX, long OffsetY,
    int OuterAnchor, int InnerAnchor);
// FormPlaceOnScreen at the mouse; the offsets are in twips.
void FormPlaceAtCursor(ui::Form& form, long OffsetX, long OffsetY, int Position);

} // namespace foundation
