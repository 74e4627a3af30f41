/*
 * Reads and moves a QWidget as a Form, in pixels.
 */
#include "ui/QWidgetForm.h"

#include "platform/ScreenMetrics.h"

#include <QWidget>
#include <cmath>

namespace ui {

QRect QWidgetForm::windowRect() const
{
    return m_widget.frameGeometry();
}

void QWidgetForm::move(int leftTwips, int topTwips)
{
    const platform::ScreenMetrics& metrics = platform::screenMetrics();
    // Each axis divides by its own twips per pixel and rounds to the nearest pixel: 1500 twips at
    // 15 per pixel gives pixel 100.
    m_widget.move(int(std::nearbyint(leftTwips / metrics.twipsPerPixelX())),
        int(std::nearbyint(topTwips / metrics.twipsPerPixelY())));
}

} // namespace ui
