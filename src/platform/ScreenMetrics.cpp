/*
 * Reads the primary screen's size, logical dots per inch and the mouse position from Qt. When
 * there is no GUI application or no screen, it uses fixed values. It also holds the metrics that a
 * host or test installs.
 */
#include "platform/ScreenMetrics.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

constexpr double TwipsPerInch = 1440;
constexpr double FallbackDpi = 96;

const QScreen* primaryScreen()
{
    // In a console program, or before the application exists, the cast fails, so no GUI call is
    // made.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

double twipsPerPixel(double dpi)
{
    // 96 dots per inch give 1440 / 96 = 15 twips per pixel, and 144 give 10; zero or less falls
    // back to 96.
    return TwipsPerInch / (dpi > 0 ? dpi : FallbackDpi);
}

ScreenMetrics* g_metrics = nullptr;

} // namespace

QSize QtScreenMetrics::screenSizePixels() const
{
    const QScreen* screen = primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

double QtScreenMetrics::twipsPerPixelX() const
{
    const QScreen* screen = primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchX() : FallbackDpi);
}

double QtScreenMetrics::twipsPerPixelY() const
{
    const QScreen* screen = primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchY() : FallbackDpi);
}

QPoint QtScreenMetrics::cursorPositionPixels() const
{
    // Without a screen the mouse is at (0, 0).
    return primaryScreen() ? QCursor::pos() : QPoint();
}

ScreenMetrics& screenMetrics()
{
    static QtScreenMetrics qtMetrics;
    // The Qt metrics are built on the first call.
    return g_metrics ? *g_metrics : qtMetrics;
}

void setScreenMetrics(ScreenMetrics* metrics)
{
    g_metrics = metrics;
}

} // namespace platform
