/*
 * Chooses the Environment the program reads: the real process environment and documents folder, or
 * one that a host or test installs with setEnvironment.
 */
#include "platform/Environment.h"

#include <QStandardPaths>

namespace platform {

QString SystemEnvironment::variable(const QString& name) const
{
    return qEnvironmentVariable(name.toLocal8Bit());
}

QString SystemEnvironment::documentsFolder() const
{
    const QString configured = variable(QStringLiteral("XDG_DOCUMENTS_DIR"));
    // A set XDG_DOCUMENTS_DIR wins; otherwise Qt's writable documents location is used.
    return configured.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : configured;
}

namespace {
Environment* g_environment = nullptr;
}

Environment& environment()
{
    static SystemEnvironment system;
    return g_environment ? *g_environment : system;
}

void setEnvironment(Environment* e)
{
    g_environment = e;
}

} // namespace platform
