#include "foundation/Keyboard.h"

#include "core/Globals.h"
#include "platform/KeyState.h"
#include "ui/MessageBox.h"

namespace foundation {

void ResetEscape()
{
    core::gbEscAsked = false;
}

bool EscapePressed()
{
    if (core::gbEscAsked)
        return true;
    if (!platform::keyState().escapePressedSinceLastRead())
        return false;
    const ui::Answer answer
        = ui::MsgBox(QStringLiteral("Abbrechen?"), ui::style::YesNo, QStringLiteral("ESC gedrückt"));
    core::gbEscAsked = true;
    return answer == ui::Answer::Yes;
}

int KeyPressedGet()
{
    return platform::keyState().takeKeyPress();
}

} // namespace foundation
