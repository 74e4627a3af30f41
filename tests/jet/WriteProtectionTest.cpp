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
constexpr gid_t NoGroup = 65534; // and its group "nogroup"

void own(const QString& path, uid_t user, gid_t group)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, group), 0) << path.toStdString();
}

// How a file and its folder are left for a row of the rule's table.
struct Row {
    const char* name; // the row's test name
    int file; // -1: no file
    bool fileOfNobody;
    bool fileOfAnotherGroup;
    int folder;
    bool folderOfNobody;
    Cause cause;
};

const Row Rows[] = {
    {"OwnWritable", 0644, false, false, 0755, false, Cause::None},
    {"Own0444", 0444, false, false, 0755, false, Cause::File},
    {"OwnOnlyItsGroupMayWrite", 0464, false, false, 0755, false, Cause::File},
    {"AnotherOwner0644", 0644, true, true, 0755, false, Cause::Owner},
    {"AnotherOwner0664ThisUsersGroup", 0664, true, false, 0755, false, Cause::None},
    {"AnotherOwner0664AnotherGroup", 0664, true, true, 0755, false, Cause::Owner},
    {"AnotherOwnerEveryoneMayWrite", 0646, true, true, 0755, false, Cause::None},
    {"Folder0555", 0644, false, false, 0555, false, Cause::Folder},
    {"FolderOfAnotherOwner", 0644, false, false, 0755, true, Cause::Folder},
    {"NoFileYetWritableFolder", -1, false, false, 0755, false, Cause::None},
    {"NoFileYetFolder0555", -1, false, false, 0555, false, Cause::Folder},
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

QFile::Permissions bits(int octal)
{
    QFile::Permissions p;
    const QFile::Permission flags[] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner, QFile::ReadGroup,
        QFile::WriteGroup, QFile::ExeGroup, QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
    for (int i = 0; i < 9; ++i)
        if (octal & (0400 >> i))
            p |= flags[i];
    return p;
}

class WriteProtectionRuleRow : public ::testing::TestWithParam<Row> { };

// Whose the file and its folder are, and their bits, decide; access(2), which lets the superuser
// write anything, does not.
TEST_P(WriteProtectionRuleRow, ThePermissionBitsOfTheUsersClassDecideForTheSuperuserToo)
{
    const Row& row = GetParam();
    if ((row.fileOfNobody || row.fileOfAnotherGroup || row.folderOfNobody) && ::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user or group takes the superuser";
    const uid_t me = ::geteuid();
    const gid_t myGroup = ::getegid();
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("Finanz"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/Jahr.tdb5f";
    if (row.file >= 0) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        ASSERT_TRUE(QFile::setPermissions(path, bits(row.file)));
        own(path, row.fileOfNobody ? Nobody : me, row.fileOfAnotherGroup ? NoGroup : myGroup);
    }
    own(folder, row.folderOfNobody ? Nobody : me, myGroup);
    ASSERT_TRUE(QFile::setPermissions(folder, bits(row.folder)));
    EXPECT_EQ(jet::WriteProtection(path).cause(), row.cause);
    // Given back, so that the folder can be removed.
    ASSERT_TRUE(QFile::setPermissions(folder, bits(0755)));
}

INSTANTIATE_TEST_SUITE_P(WriteProtectionRule, WriteProtectionRuleRow, ::testing::ValuesIn(Rows),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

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
