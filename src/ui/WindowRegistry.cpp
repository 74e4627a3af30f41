/*
 * Holds one process-wide hash from handle to rectangle source; registering a handle again replaces
 * its source, and each lookup calls the source, so the rectangle reflects the window at that
 * moment.
 */
#include "ui/WindowRegistry.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {
QHash<qint64, WindowRectSource>& windows()
{
    static QHash<qint64, WindowRectSource> registry;
    return registry;
}
} // namespace

void registerWindow(qint64 hwnd, WindowRectSource rectangle)
{
    windows().insert(hwnd, std::move(rectangle));
}

void registerWindow(qint64 hwnd, QWidget* widget)
{
    registerWindow(
        hwnd, [guarded = QPointer<QWidget>(widget)] { return guarded ? guarded->frameGeometry() : QRect(); });
}

void unregisterWindow(qint64 hwnd)
{
    windows().remove(hwnd);
}

QRect windowRect(qint64 hwnd)
{
    const auto found = windows().constFind(hwnd);
    // A registered but empty function counts as unknown.
    return found != windows().cend() && *found ? (*found)() : QRect();
}

} // namespace ui
