#pragma once
// The platform services of the GUI host, installed for the object's lifetime: the event pump that
// processes Qt events, and the Esc key state, latched by an application-wide event filter so that Esc
// pressed in any window of the program is what long loops read; not while a popup menu or a modal
// dialog is up (the Esc is theirs). A command clears what was latched before it (ResetEscape). The previous pump and key state
// return when it ends.

#include "platform/EventPump.h"
#include "platform/KeyState.h"

#include <QObject>

namespace host {

class HostPlatform : public QObject {
public:
    // Needs the QApplication.
    HostPlatform();
    ~HostPlatform() override;
    HostPlatform(const HostPlatform&) = delete;
    HostPlatform& operator=(const HostPlatform&) = delete;

    platform::LatchedKeyState& keys() { return m_keys; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::QtEventPump m_pump;
    platform::LatchedKeyState m_keys;
    platform::EventPump* m_previousPump;
    platform::KeyState* m_previousKeys;
};

}  // namespace host
