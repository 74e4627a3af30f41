/*
 * Formats the version constants as zero-padded major, minor and three-digit revision, followed by
 * the release date.
 */
#include "core/BuildVersion.h"

namespace core {

QString BuildVersion()
{
    return QStringLiteral("%1.%2.%3 - %4")
        .arg(VersionMajor, 2, 10, QChar('0'))
        .arg(VersionMinor, 2, 10, QChar('0'))
        .arg(VersionRevision, 3, 10, QChar('0'))
        .arg(QString::fromLatin1(ReleaseDate));
}

}  // namespace core
