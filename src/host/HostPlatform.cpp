#include "host/HostPlatform.h"

#include <QApplication>
#include <QKeyEvent>

namespace host {

HostPlatform::HostPlatform()
    : m_previousPump(&platform::eventPump())
    , m_previousKeys(&platform::keyState())
{
    platform::setEventPump(&m_pump);
    platform::setKeyState(&m_keys);
    QCoreApplication::instance()->installEventFilter(this);
}

HostPlatform::~HostPlatform()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    platform::setEventPump(m_previousPump);
    platform::setKeyState(m_previousKeys);
}

bool HostPlatform::eventFilter(QObject* watched, QEvent* event)
{
    // Only latched: the key goes on to its window. An Esc that closes a menu or answers a dialog is
    // theirs, not a request to stop a command.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && !QApplication::activePopupWidget() && !QApplication::activeModalWidget())
        m_keys.pressEscape();
    return QObject::eventFilter(watched, event);
}

}  // namespace host
