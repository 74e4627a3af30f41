/*
 * Removes every stacked override cursor, one restore per override, and does so only when a GUI
 * application runs.
 */
#include "ui/MousePointer.h"

#include <QGuiApplication>

namespace ui {

void MousePointerDefault()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace ui
