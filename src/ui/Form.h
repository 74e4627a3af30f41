#pragma once
// A window that the add-in places on the screen: its outer rectangle in screen pixels and a move of
// its top-left corner given in twips (1/1440 inch), as forms are moved. QWidgetForm adapts a widget;
// FakeForm serves tests.

#include "value/Variant.h"

#include <QRect>

namespace ui {

class Form : public value::Object {
public:
    // The outer rectangle (with the frame) in screen pixels.
    virtual QRect windowRect() const = 0;
    // Moves the top-left corner of the outer rectangle to (left, top), in twips.
    virtual void move(int leftTwips, int topTwips) = 0;
};

// A form with a fixed rectangle whose moves are recorded in twips.
class FakeForm : public Form {
public:
    explicit FakeForm(QRect rect = QRect(0, 0, 300, 200))
        : m_rect(rect)
    {
    }
    QRect windowRect() const override { return m_rect; }
    void move(int leftTwips, int topTwips) override
    {
        m_left = leftTwips;
        m_top = topTwips;
    }
    int Left() const { return m_left; }
    int Top() const { return m_top; }

private:
    QRect m_rect;
    int m_left = 0;
    int m_top = 0;
};

} // namespace ui
