#pragma once
// The program's windows by handle number, so that code handed a window handle (for instance the
// spreadsheet application's hwnd) can read its rectangle. The host registers its windows.

#include <QRect>
#include <functional>

class QWidget;

namespace ui {

// The rectangle in screen pixels of the window behind a handle.
using WindowRectSource = std::function<QRect()>;

void registerWindow(qint64 hwnd, WindowRectSource rectangle);
// The widget's frame geometry while the widget lives; an empty rectangle after it was destroyed.
void registerWindow(qint64 hwnd, QWidget* widget);
void unregisterWindow(qint64 hwnd);
// The rectangle of a registered window; an empty rectangle at (0, 0) for an unknown handle, as a
// window-rectangle query on an invalid handle leaves its result untouched.
QRect windowRect(qint64 hwnd);

} // namespace ui
