#pragma once
// The window of a suite editor as callers place it: position and size in twips. The position is
// taken by the editor's window the next time it opens.

#include "value/Variant.h"

#include <optional>

namespace suite {

class EditorWindow : public value::Object {
public:
    static constexpr int TwipsPerPixel = 15;

    EditorWindow(int widthTwips, int heightTwips)
        : m_width(widthTwips)
        , m_height(heightTwips)
    {
    }

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    void setLeft(int twips) { m_left = twips, m_placed = true; }
    void setTop(int twips) { m_top = twips, m_placed = true; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The position in pixels once a caller has placed the window.
    std::optional<std::pair<int, int>> placedPixels() const
    {
        if (!m_placed)
            return std::nullopt;
        return std::make_pair(m_left / TwipsPerPixel, m_top / TwipsPerPixel);
    }

private:
    int m_left = 0;
    int m_top = 0;
    int m_width;
    int m_height;
    bool m_placed = false;
};

} // namespace suite
