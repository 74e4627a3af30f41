/*
 * Wraps a suite editor window as a ui::Form: the rectangle divides each twips value by
 * TwipsPerPixel, and move writes the given twips to the window's left and top unchanged.
 */
#include "core/EditorWindowForm.h"

#include "suite/editors/EditorWindow.h"
#include "value/Error.h"

namespace core {

EditorWindowForm::EditorWindowForm(std::shared_ptr<suite::EditorWindow> window)
    : m_window(std::move(window))
{
    if (!m_window)
        throw value::Error(value::err::ObjectVariableNotSet);
}

QRect EditorWindowForm::windowRect() const
{
    // Integer division drops any remainder, so a size below one pixel becomes zero.
    constexpr int perPixel = suite::EditorWindow::TwipsPerPixel;
    return QRect(m_window->Left() / perPixel, m_window->Top() / perPixel, m_window->Width() / perPixel,
        m_window->Height() / perPixel);
}

void EditorWindowForm::move(int leftTwips, int topTwips)
{
    m_window->setLeft(leftTwips);
    m_window->setTop(topTwips);
}

} // namespace core
