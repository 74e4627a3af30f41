#pragma once
// The screen as window placement sees it: its size in pixels, the twips (1/1440 inch) per pixel in
// each direction (1440 / the logical dots per inch) and the mouse position in pixels. The GUI host
// reads the primary screen; tests set a FakeScreenMetrics.

#include <QPoint>
#include <QSize>

namespace platform {

class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual QSize screenSizePixels() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
    virtual QPoint cursorPositionPixels() const = 0;
};

// The primary screen of the running QGuiApplication and the mouse position; without one (or without
// a screen) a 1024 x 768 screen at 96 dots per inch with the mouse at (0, 0).
class QtScreenMetrics : public ScreenMetrics {
public:
    QSize screenSizePixels() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    QPoint cursorPositionPixels() const override;
};

// A screen whose size, factors and mouse position a test sets; 1024 x 768 at 15 twips per pixel.
class FakeScreenMetrics : public ScreenMetrics {
public:
    QSize screenSizePixels() const override { return m_size; }
    double twipsPerPixelX() const override { return m_twipsX; }
    double twipsPerPixelY() const override { return m_twipsY; }
    QPoint cursorPositionPixels() const override { return m_cursor; }

    void setScreenSize(QSize size) { m_size = size; }
    void setTwipsPerPixel(double x, double y)
    {
        m_twipsX = x;
        m_twipsY = y;
    }
    void setCursorPosition(QPoint position) { m_cursor = position; }

private:
    QSize m_size {1024, 768};
    double m_twipsX = 15;
    double m_twipsY = 15;
    QPoint m_cursor;
};

// The metrics in use; the Qt ones unless a host or test sets another (null restores them).
ScreenMetrics& screenMetrics();
void setScreenMetrics(ScreenMetrics* metrics);

} // namespace platform
