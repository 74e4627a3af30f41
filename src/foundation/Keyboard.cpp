#include "foundation/Keyboard.h"

#include "foundation/AddInSlots.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "ui/MessageBox.h"

namespace foundation {

void ResetEscape()
{
    gbEscAsked = false;
    // An Esc pressed before the command (closing a menu or a dialog) is not meant for it.
    platform::keyState().escapePressedSinceLastRead();
}

bool EscapePressed()
{
    if (gbEscAsked)
        return true;
    // Long loops poll here: let the window repaint and the key arrive.
    platform::eventPump().processEventsWhenDue();
    if (gbEscAsked)
        return true;
    if (!platform::keyState().escapePressedSinceLastRead())
        return false;
    const ui::Answer answer
        = ui::MsgBox(QStringLiteral("Abbrechen?"), ui::style::YesNo, QStringLiteral("ESC gedrückt"));
    gbEscAsked = true;
    return answer == ui::Answer::Yes;
}

int KeyPressedGet()
{
    return platform::keyState().takeKeyPress();
}

} // namespace foundation
