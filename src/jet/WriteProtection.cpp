/*
 * Decides from stat bits whether this process may change a database file and, if not, why, and
 * words the cause and its remedy in German for error 3027. The constructor classifies once, file
 * bits first and then the folder's write and search bits; reason, remedy and writeRefused only
 * read the stored cause, path and owner.
 */
#include "jet/WriteProtection.h"

#include "value/Error.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace jet {

namespace {

bool inGroup(gid_t group)
{
    // Membership counts through the effective group or any supplementary group; the first
    // getgroups call, with 0, asks only for the count.
    if (getegid() == group)
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(std::size_t(count), 0);
    const int found = getgroups(count, groups.data());
    for (int i = 0; i < found; ++i)
        if (groups[std::size_t(i)] == group)
            return true;
    return false;
}

// The bits of the class this user falls in (owner, else group, else other) grant all of `wanted`,
// given as the owner's bits (S_IWUSR, S_IXUSR).
bool permits(const struct stat& st, mode_t wanted)
{
    mode_t shift = 6; // other
    if (st.st_uid == geteuid())
        shift = 0;
    else if (inGroup(st.st_gid))
        shift = 3;
    // The owner bits shift down to the user's class: S_IWUSR (0200) >> 3 is S_IWGRP (020); every
    // wanted bit has to be set.
    const mode_t bits = mode_t(wanted >> shift);
    return (st.st_mode & bits) == bits;
}

} // namespace

WriteProtection::WriteProtection(const QString& path)
    : m_path(QFileInfo(path).absoluteFilePath())
{
    struct stat file { };
    if (::stat(QFile::encodeName(m_path).constData(), &file) == 0) {
        // No write bit at all, or this user owning the file without its owner write bit, makes a
        // protected file.
        if ((file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
            || (!permits(file, S_IWUSR) && file.st_uid == geteuid())) {
            m_cause = Cause::File;
            return;
        }
        // A class without write permission otherwise is reported by the file's owner, as a number
        // when no name is known.
        if (!permits(file, S_IWUSR)) {
            m_cause = Cause::Owner;
            m_owner = QFileInfo(m_path).owner();
            if (m_owner.isEmpty())
                m_owner = QString::number(file.st_uid);
            return;
        }
    }
    // The folder needs write and search bits for the journal beside the file; only a missing or
    // writable file gets here, and a folder that stat cannot read leaves None.
    struct stat folder { };
    if (::stat(QFile::encodeName(QFileInfo(m_path).absolutePath()).constData(), &folder) == 0
        && !permits(folder, S_IWUSR | S_IXUSR))
        m_cause = Cause::Folder;
}

WriteProtection WriteProtection::refused() const
{
    WriteProtection protection(*this);
    // Only None becomes File; a cause already found is kept.
    if (protection.m_cause == Cause::None)
        protection.m_cause = Cause::File;
    return protection;
}

QString WriteProtection::reason(bool contrast) const
{
    const QString but = contrast ? QStringLiteral("aber ") : QString();
    switch (m_cause) {
    case Cause::None: break;
    case Cause::File: return QStringLiteral("die Datei ist %1schreibgeschützt").arg(but);
    case Cause::Owner:
        return QStringLiteral("die Datei gehört %1dem Benutzer \"%2\", und Sie haben kein Schreibrecht für sie")
            .arg(but, m_owner);
    case Cause::Folder:
        return QStringLiteral("ihr Ordner \"%1\" kann %2nicht geschrieben werden")
            .arg(QFileInfo(m_path).absolutePath(), but);
    }
    return QString();
}

QString WriteProtection::remedy() const
{
    switch (m_cause) {
    case Cause::None: break;
    case Cause::File: return QStringLiteral("Heben Sie den Schreibschutz auf");
    case Cause::Owner: return QStringLiteral("Lassen Sie sich das Schreibrecht für die Datei geben");
    case Cause::Folder: return QStringLiteral("Geben Sie den Ordner zum Schreiben frei");
    }
    return QString();
}

void WriteProtection::require(const QString& path)
{
    if (const WriteProtection protection(path); protection.applies())
        throw value::Error(value::err::DatabaseReadOnly, protection.writeRefused());
}

QString WriteProtection::writeRefused() const
{
    return QStringLiteral("Die Datenbank \"%1\" kann nicht geändert werden: %2. %3 und wiederholen Sie den Vorgang.")
        .arg(m_path, reason(), remedy());
}

} // namespace jet
