/*
 * Moves a window back inside the available area of the screen under its frame's centre, else of
 * its own screen or the primary one.
 */
#include "ui/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ui {

void keepOnScreen(QWidget& window)
{
    QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (!screen)
        screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // Before the window manager framed it the frame is the widget itself; its layout may still grow it.
    QRect frame = window.frameGeometry();
    // The largest of frame, widget size and minimum size hint is used, so a window not yet framed
    // or laid out is pulled in by what it will take.
    frame.setSize(frame.size().expandedTo(window.size().expandedTo(window.minimumSizeHint())));
    int x = frame.x();
    int y = frame.y();
    // Right and bottom first, then left and top, so a window larger than the screen lands at the
    // top left. With the available area running from x 0 to 1919, a frame at x 1800 and 300 wide
    // gets x 1620.
    if (frame.right() > available.right())
        x = available.right() - frame.width() + 1;
    if (frame.bottom() > available.bottom())
        y = available.bottom() - frame.height() + 1;
    x = std::max(x, available.left());
    y = std::max(y, available.top());
    // Only the offset is added to pos(), so the frame's top left lands on x and y.
    if (x != frame.x() || y != frame.y())
        window.move(window.pos() + QPoint(x - frame.x(), y - frame.y()));
}

} // namespace ui
