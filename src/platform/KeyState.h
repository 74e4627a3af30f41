#pragma once
// The Esc key as long loops poll it: down now, or pressed since the last read. In the GUI host a key
// press in any window of the program sets it; tests press it through the fake.
// Beside it a queue of key presses (virtual key codes: Esc 27, Enter 13, ...) that controls take one
// at a time; the host feeds it.

#include <deque>

namespace platform {

class KeyState {
public:
    virtual ~KeyState() = default;
    // True when Esc is down or was pressed since the last call; the call consumes the press.
    virtual bool escapePressedSinceLastRead() = 0;
    // Removes and returns the oldest queued key press; 0 when none is queued.
    virtual int takeKeyPress() = 0;
};

// Latches presses reported by the host (or a test) until they are read.
class LatchedKeyState : public KeyState {
public:
    static constexpr int EscapeKey = 27;

    void pressEscape() { m_pressed = true; }
    // Queues a key press for takeKeyPress (Esc is latched too).
    void pressKey(int virtualKey)
    {
        m_keys.push_back(virtualKey);
        if (virtualKey == EscapeKey)
            m_pressed = true;
    }
    int takeKeyPress() override
    {
        if (m_keys.empty())
            return 0;
        const int key = m_keys.front();
        m_keys.pop_front();
        return key;
    }
    bool escapePressedSinceLastRead() override
    {
        const bool pressed = m_pressed;
        m_pressed = false;
        return pressed;
    }

private:
    bool m_pressed = false;
    std::deque<int> m_keys;
};

// The key state in use; a LatchedKeyState nobody presses unless a host or test sets another.
KeyState& keyState();
void setKeyState(KeyState* state);

}  // namespace platform
