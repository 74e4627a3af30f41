#include "host/DesktopIdentity.h"

#include <QApplication>
#include <QIcon>

namespace host {

void presentAsDesktopProgram()
{
    const QString name = QString::fromLatin1(DesktopEntryName);
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(name);
    // The entry's icon is built in; without Qt's SVG plugin the windows keep the default one.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/desktop/%1.svg").arg(name)));
}

}  // namespace host
