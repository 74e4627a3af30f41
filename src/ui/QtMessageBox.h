#pragma once
// The message box a person answers: a modal QMessageBox with the platform's buttons and icons, kept
// within its screen (ScreenBoundMessageBox: a text taller than the screen scrolls inside the box).

#include "ui/MessageBox.h"

namespace ui {

class QtMessageBox : public MessageBox {
public:
    Answer show(const MessageBoxRequest& request) override;
    void beep() override;
};

}  // namespace ui
