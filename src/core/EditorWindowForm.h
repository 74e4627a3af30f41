#pragma once
// A suite editor's window as a form the add-in places on the screen (ui::Form): the rectangle in
// pixels from the window's twips, and a move that becomes the window's new position.

#include "ui/Form.h"

#include <memory>

namespace suite {
class EditorWindow;
}

namespace core {

class EditorWindowForm : public ui::Form {
public:
    // Error 91 for a null window.
    explicit EditorWindowForm(std::shared_ptr<suite::EditorWindow> window);
    QRect windowRect() const override;
    void move(int leftTwips, int topTwips) override;

private:
    std::shared_ptr<suite::EditorWindow> m_window;
};

} // namespace core
