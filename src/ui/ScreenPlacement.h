#pragma once
// Keeps a window that was placed by position (at the mouse, beside a row) fully on its screen: the
// window's real outer size, frame included, is pulled back inside the screen's available area,
// bottom and right edges first, then top and left.

class QWidget;

namespace ui {

void keepOnScreen(QWidget& window);

} // namespace ui
