// The rule of which files may be written: the permission bits of the user's class (owner, group,
// other) on the file and its folder, for the superuser too, by whom these tests run; and what the
// database layer does with a file the rule keeps from being written.

#include "jet/WriteProtection.h"
#include "Fixture.h"
#include "jet/Database.h"
#include "jet/QueryDef.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using Cause = jet::WriteProtection::Cause;

constexpr uid_t Nobody = 65534; // Debian's "nobody"

void own(const QString& path, uid_t user, gid_t group)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, group), 0) << path.toStdString();
}

// Whose the file and its folder are, and their bits, decide; access(2), which lets the superuser
// write anything, does not.
TEST(WriteProtectionRule, ThePermissionBitsOfTheUsersClassDecideForTheSuperuserToo)
{
    const uid_t me = ::geteuid();
    const gid_t myGroup = ::getegid();
    const gid_t otherGroup = 65534;
    const auto bits = [](int octal) {
        QFile::Permissions p;
        const QFile::Permission flags[] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner, QFile::ReadGroup,
            QFile::WriteGroup, QFile::ExeGroup, QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
        for (int i = 0; i < 9; ++i)
            if (octal & (0400 >> i))
                p |= flags[i];
        return p;
    };
    const struct {
        const char* state;
        int file; // -1: no file
        uid_t fileOwner;
        gid_t fileGroup;
        int folder;
        uid_t folderOwner;
        Cause cause;
    } cases[] = {
        {"own, writable", 0644, me, myGroup, 0755, me, Cause::None},
        {"own, 0444", 0444, me, myGroup, 0755, me, Cause::File},
        {"own, only its group may write", 0464, me, myGroup, 0755, me, Cause::File},
        {"another owner, 0644", 0644, Nobody, otherGroup, 0755, me, Cause::Owner},
        {"another owner, 0664, this user's group", 0664, Nobody, myGroup, 0755, me, Cause::None},
        {"another owner, 0664, another group", 0664, Nobody, otherGroup, 0755, me, Cause::Owner},
        {"another owner, everyone may write", 0646, Nobody, otherGroup, 0755, me, Cause::None},
        {"folder 0555", 0644, me, myGroup, 0555, me, Cause::Folder},
        {"folder of another owner", 0644, me, myGroup, 0755, Nobody, Cause::Folder},
        {"no file yet, writable folder", -1, me, myGroup, 0755, me, Cause::None},
        {"no file yet, folder 0555", -1, me, myGroup, 0555, me, Cause::Folder},
    };
    QTemporaryDir top;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        if ((c.fileOwner != me || c.folderOwner != me || c.fileGroup != myGroup) && me != 0)
            continue; // giving a file away takes the superuser
        const QString folder = top.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString path = folder + "/Jahr.tdb5f";
        if (c.file >= 0) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
            file.close();
            ASSERT_TRUE(QFile::setPermissions(path, bits(c.file)));
            own(path, c.fileOwner, c.fileGroup);
        }
        own(folder, c.folderOwner, myGroup);
        ASSERT_TRUE(QFile::setPermissions(folder, bits(c.folder)));
        EXPECT_EQ(jet::WriteProtection(path).cause(), c.cause);
        // Given back, so that the folder can be removed.
        ASSERT_TRUE(QFile::setPermissions(folder, bits(0755)));
    }
}

// A file opened for writing that the rule keeps from it is read as it is: its queries live on the
// connection, and a change is refused naming the file and the cause; the file stays byte for byte.
TEST(WriteProtectionRule, TheDatabaseLayerReadsAProtectedFileAsItIs)
{
    jet::test::Fixture fixture;
    const QString path = fixture.financePath();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const auto db = fixture.engine.OpenDatabase(path);
    EXPECT_FALSE(db->Updatable());
    db->CreateQueryDef("qTemp", "SELECT Code FROM Accounts");
    EXPECT_FALSE(jet::test::rowsText(*db->OpenRecordset("SELECT Code FROM qTemp")).isEmpty());
    try {
        db->Execute("DELETE FROM Accounts");
        ADD_FAILURE() << "changed";
    } catch (const value::Error& e) {
        EXPECT_EQ(e.number(), value::err::DatabaseReadOnly);
        EXPECT_EQ(e.description(),
            "Die Datenbank \"" + path
                + "\" kann nicht geändert werden: die Datei ist "
                  "schreibgeschützt. Heben Sie den Schreibschutz auf und wiederholen Sie den Vorgang.");
    }
    db->Close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == before);
}

} // namespace
