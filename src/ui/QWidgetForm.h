#pragma once
// A QWidget as a Form: the frame geometry in pixels, moves converted from twips with the screen's
// twips per pixel (platform::screenMetrics()). The widget must outlive the adapter.

#include "ui/Form.h"

class QWidget;

namespace ui {

class QWidgetForm : public Form {
public:
    explicit QWidgetForm(QWidget& widget)
        : m_widget(widget)
    {
    }
    QRect windowRect() const override;
    void move(int leftTwips, int topTwips) override;

private:
    QWidget& m_widget;
};

} // namespace ui
