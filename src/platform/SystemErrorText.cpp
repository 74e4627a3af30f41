/*
 * Turns errno values into short German texts for messages a user reads, and groups numbers that
 * share a remedy, such as ENOSPC and EDQUOT, under one text.
 */
#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace platform {

QString systemErrorText(int errnum)
{
    switch (errnum) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("der Datenträger ist voll; schaffen Sie Platz");
    case EACCES:
    case EPERM: return QStringLiteral("keine Berechtigung; prüfen Sie die Rechte von Datei und Ordner");
    case EROFS: return QStringLiteral("der Datenträger ist schreibgeschützt");
    case ENOENT: return QStringLiteral("Datei oder Ordner fehlt");
    case ENOTDIR: return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case EISDIR: return QStringLiteral("der Pfad ist ein Ordner");
    case EIO: return QStringLiteral("Lese- oder Schreibfehler des Datenträgers");
    case EMFILE:
    case ENFILE: return QStringLiteral("zu viele offene Dateien; schliessen Sie andere Programme");
    case ENAMETOOLONG: return QStringLiteral("der Pfad ist zu lang");
    // Any other number gets the C library's strerror message, decoded from the local 8-bit
    // encoding.
    default: return QString::fromLocal8Bit(std::strerror(errnum));
    }
}

} // namespace platform
