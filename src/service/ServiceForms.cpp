/*
 * Converts design measures in twips to pixels and back with the screen's twips per pixel, and
 * builds command buttons at their design places. Every conversion rounds to the nearest integer,
 * and each coordinate is converted on its own.
 */
#include "service/ServiceForms.h"

#include "platform/ScreenMetrics.h"

#include <QPushButton>

#include <cmath>

namespace service {

int TwipsX(int twips)
{
    // At 15 twips per pixel, 1215 twips become 81 pixels and 375 twips become 25.
    return int(std::lround(twips / platform::screenMetrics().twipsPerPixelX()));
}

int TwipsY(int twips)
{
    return int(std::lround(twips / platform::screenMetrics().twipsPerPixelY()));
}

int PixelsToTwipsX(int pixels)
{
    return int(std::lround(pixels * platform::screenMetrics().twipsPerPixelX()));
}

int PixelsToTwipsY(int pixels)
{
    return int(std::lround(pixels * platform::screenMetrics().twipsPerPixelY()));
}

QRect RectTwips(int left, int top, int width, int height)
{
    // Left and width are rounded separately, so the right edge in pixels can differ by one from
    // the rounded sum.
    return QRect(TwipsX(left), TwipsY(top), TwipsX(width), TwipsY(height));
}

QSize SizeTwips(int width, int height)
{
    return QSize(TwipsX(width), TwipsY(height));
}

QPushButton* CommandButton(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog, an auto-default button becomes the default when it has focus and catches Enter;
    // this turns that off.
    button->setAutoDefault(false);
    button->setGeometry(RectTwips(left, top, 1215, 375));
    return button;
}

}  // namespace service
