/*
 * Converts between twips and pixels with the platform's screen metrics, and places forms on the
 * screen, beside another window, or at the mouse cursor. All placement arithmetic works in pixels,
 * measured from the form's window rectangle. Only moveForm converts the result back to twips for
 * ui::Form::move. FormPlaceAtCursor reads the cursor through CursorPositionTwips and passes it,
 * converted back to pixels, to FormPlaceOnScreen.
 */
#include "foundation/Screen.h"

#include "platform/ScreenMetrics.h"
#include "ui/Form.h"
#include "ui/WindowRegistry.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Application.h"

#include <algorithm>

namespace foundation {

namespace {

long nearest(double x)
{
    // Rounding is whatever value::CLng applies to the Variant, not std::lround.
    return value::CLng(value::Variant(x));
}

const platform::ScreenMetrics& metrics()
{
    return platform::screenMetrics();
}

// The window's rectangle: by handle, or the object's own window.
QRect rectOfWindow(const value::Variant& window)
{
    // A number is taken as a window handle. Other values must be a form or the application; the
    // checks raise, in order: ObjectRequired for a non-object, ObjectVariableNotSet for Nothing,
    // MethodNotSupported for any other object.
    if (window.isNumber())
        return ui::windowRect(value::CLng(window));
    if (!window.isObject())
        throw value::Error(value::err::ObjectRequired);
    if (window.isNothing())
        throw value::Error(value::err::ObjectVariableNotSet);
    const value::Object* object = window.objectValue().get();
    if (const auto* form = dynamic_cast<const ui::Form*>(object))
        return form->windowRect();
    if (const auto* application = dynamic_cast<const xl::Application*>(object))
        return ui::windowRect(application->hwnd());
    throw value::Error(value::err::MethodNotSupported);
}

void moveForm(ui::Form& form, long x, long y)
{
    form.move(PixelsToTwipsX(x), PixelsToTwipsY(y));
}

} // namespace

long TwipsToPixelsX(long twips)
{
    // For example, 1440 twips at 15 twips per pixel gives 96 pixels.
    return nearest(twips / metrics().twipsPerPixelX());
}
long TwipsToPixelsY(long twips)
{
    return nearest(twips / metrics().twipsPerPixelY());
}
long PixelsToTwipsX(long pixels)
{
    return nearest(pixels * metrics().twipsPerPixelX());
}
long PixelsToTwipsY(long pixels)
{
    return nearest(pixels * metrics().twipsPerPixelY());
}
long ScreenWidthPixels()
{
    return metrics().screenSizePixels().width();
}
long ScreenHeightPixels()
{
    return metrics().screenSizePixels().height();
}

QPoint CursorPositionTwips()
{
    const QPoint pixels = metrics().cursorPositionPixels();
    return QPoint(int(PixelsToTwipsX(pixels.x())), int(PixelsToTwipsY(pixels.y())));
}

void FormPlaceOnScreen(ui::Form& form, long X, long Y, long OffsetX, long OffsetY, int Position)
{
    const QRect rect = form.windowRect();
    const long w = rect.width();
    const long h = rect.height();
    const long screenW = ScreenWidthPixels();
    const long screenH = ScreenHeightPixels();
    long x = X;
    long y = Y;
    // A corner or the centre overrides X and Y; any other Position keeps them.
    switch (Position) {
    case ScreenTopLeft: x = 0, y = 0; break;
    case ScreenTopRight: x = screenW - w, y = 0; break;
    case ScreenBottomLeft: x = 0, y = screenH - h; break;
    case ScreenBottomRight: x = screenW - w, y = screenH - h; break;
    case ScreenCentre: x = nearest((screenW - w) / 2.0), y = nearest((screenH - h) / 2.0); break;
    default: break;
    }
    // Offsets are added after the corner is chosen. The form is then pulled back inside: right and
    // bottom first, then left and top are clamped at 0. Form 400 wide, screen 1920,
    // ScreenTopRight, OffsetX 50: 1570 is pulled back to 1520.
    x += OffsetX;
    y += OffsetY;
    if (x + w > screenW)
        x = screenW - w;
    if (y + h > screenH)
        y = screenH - h;
    moveForm(form, std::max(x, 0L), std::max(y, 0L));
}

void FormPlaceBesideWindow(ui::Form& form, const value::Variant& Window, long X, long Y, long OffsetX, long OffsetY,
    int OuterAnchor, int InnerAnchor)
{
    const QRect formRect = form.windowRect();
    const long fw = formRect.width();
    const long fh = formRect.height();
    const QRect window = rectOfWindow(Window);
    // Win32 rectangles: right and bottom lie one past the last pixel.
    const long L = window.left();
    const long T = window.top();
    const long R = window.left() + window.width();
    const long B = window.top() + window.height();
    // Centring uses the window's full extent: L 100, R 900 and a form 200 wide give x = 100 + 300
    // = 400.
    const long centredX = nearest(L + (R - L - fw) / 2.0);
    const long centredY = nearest(T + (B - T - fh) / 2.0);
    long x = X;
    long y = Y;
    // OuterAnchor fixes x for left and right, or y for above, below and centred. InnerAnchor then
    // aligns the other axis; an unmatched value keeps X or Y.
    switch (OuterAnchor) {
    case OuterLeft: x = L - fw; break;
    case OuterRight: x = R; break;
    case OuterAbove: y = T - fh; break;
    case OuterBelow: y = B; break;
    case OuterCentred: y = centredY; break;
    default: break;
    }
    if (OuterAnchor == OuterAbove || OuterAnchor == OuterBelow) {
        if (InnerAnchor == InnerLeftEdges)
            x = L;
        else if (InnerAnchor == InnerRightEdges)
            x = R - fw;
        else if (InnerAnchor == InnerCentred)
            x = centredX;
    } else if (OuterAnchor == OuterCentred) {
        // OuterCentred centres both axes and ignores InnerAnchor.
        x = centredX;
    } else if (OuterAnchor == OuterLeft || OuterAnchor == OuterRight) {
        if (InnerAnchor == InnerTopEdges)
            y = T;
        else if (InnerAnchor == InnerBottomEdges)
            y = B - fh;
        else if (InnerAnchor == InnerCentred)
            y = centredY;
    }
    moveForm(form, x + OffsetX, y + OffsetY);
}

void FormPlaceAtCursor(ui::Form& form, long OffsetX, long OffsetY, int Position)
{
    const QPoint cursor = CursorPositionTwips();
    // The offsets arrive in twips and are converted along with the cursor, so FormPlaceOnScreen
    // computes only in pixels.
    FormPlaceOnScreen(form, TwipsToPixelsX(cursor.x()), TwipsToPixelsY(cursor.y()), TwipsToPixelsX(OffsetX),
        TwipsToPixelsY(OffsetY), Position);
}

} // namespace foundation
