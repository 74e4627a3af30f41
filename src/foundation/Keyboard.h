#pragma once
// The Esc poll of long loops and the key presses the selection controls read, through the key state
// of platform/ (in the GUI host fed by key presses in any window of the program).

namespace foundation {

// Clears the Esc question of the previous command (gbEscAsked) and an Esc pressed before this
// one; at the start of every command.
void ResetEscape();
// True when the running loop is to stop. Once the question was asked in this command: True without
// polling. Otherwise it lets the host process events when due (repaints, the key itself) and gives
// False unless Esc was pressed since the last poll; then asks "Abbrechen?" (Yes/No, title
// "ESC gedrückt"), marks the question asked and returns True for Yes.
bool EscapePressed();
// The virtual key code of the oldest queued key press, taken from the queue; 0 when none is queued.
int KeyPressedGet();

} // namespace foundation
