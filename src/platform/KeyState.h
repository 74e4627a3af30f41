#pragma once
// The Esc key as long loops poll it: down now, or pressed since the last read. In the GUI host a key
// press in any window of the program sets it; tests press it through the fake.

namespace platform {

class KeyState {
public:
    virtual ~KeyState() = default;
    // True when Esc is down or was pressed since the last call; the call consumes the press.
    virtual bool escapePressedSinceLastRead() = 0;
};

// Latches presses reported by the host (or a test) until they are read.
class LatchedKeyState : public KeyState {
public:
    void pressEscape() { m_pressed = true; }
    bool escapePressedSinceLastRead() override
    {
        const bool pressed = m_pressed;
        m_pressed = false;
        return pressed;
    }

private:
    bool m_pressed = false;
};

// The key state in use; a LatchedKeyState nobody presses unless a host or test sets another.
KeyState& keyState();
void setKeyState(KeyState* state);

}  // namespace platform
