/*
 * Tests DesktopProgramLookup in two ways. It checks how the program is taken from a desktop
 * entry's Exec line. It also checks how the program for a file is found by the file's type,
 * through a stub xdg-mime script on PATH and a desktop file under XDG_DATA_HOME. The result codes
 * for a type with no association and for a missing file are covered too.
 */
#include "platform/ProgramLookup.h"

#include "support/ValueTesting.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

void writeFile(const QString& path, const QByteArray& text, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    // The owner's execute bit lets the stub scripts be run when they are found on PATH.
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// Sets an environment variable for the scope and restores it.
class ScopedVariable {
public:
    // Whether the variable was set is kept apart from its old value, because qgetenv gives an
    // empty array both for an unset and an empty variable. The destructor unsets the variable only
    // when it had not been set before.
    ScopedVariable(const char* name, const QByteArray& value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace

TEST(DesktopProgramLookup, ExecProgramIsTheFirstWordUnquoted)
{
    const struct {
        const char* exec;
        const char* program;
    } cases[] = {
        {"tabelle %U", "tabelle"},
        {"/opt/office/bin/tabelle --calc %F", "/opt/office/bin/tabelle"},
        {"\"/opt/my office/tabelle\" %f", "/opt/my office/tabelle"},
        {"\"/opt/say \\\"hi\\\"/x\"", "/opt/say \"hi\"/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopProgramLookup::execProgram(c.exec), c.program) << c.exec;
}

TEST(DesktopProgramLookup, FollowsTheDesktopAssociationOfTheFileType)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath("bin");
    // The stub prints "tabelle.desktop" only when its third argument is the xlsx MIME type. Any
    // other type, such as docx, gets no association.
    writeFile(bin + "/xdg-mime",
        "#!/bin/sh\n"
        "[ \"$3\" = application/vnd.openxmlformats-officedocument.spreadsheetml.sheet ] && echo tabelle.desktop\n",
        true);
    writeFile(bin + "/tabelle", "#!/bin/sh\n", true);
    // Only the Exec line of the [Desktop Entry] group is expected to count. The action's
    // "Exec=other" must be ignored.
    writeFile(dir.filePath("data/applications/tabelle.desktop"),
        "[Desktop Entry]\nName=Tabelle\nExec=tabelle --calc %U\n[Desktop Action new]\nExec=other\n");
    ScopedVariable path("PATH", bin.toLocal8Bit() + ":/usr/bin:/bin");
    ScopedVariable data("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit());

    DesktopProgramLookup lookup;
    const ProgramLookupResult found = lookup.find("nul.xlsx", ""); // the file need not exist
    EXPECT_EQ(found.code, ProgramLookup::Found);
    // The bare "tabelle" from the Exec line is resolved through PATH to the stub in bin.
    EXPECT_EQ(found.program, bin + "/tabelle");
    EXPECT_EQ(lookup.find("nul.docx", "").code, ProgramLookup::NoAssociation);
    EXPECT_EQ(lookup.find("noextension", "").code, ProgramLookup::NoAssociation);
    EXPECT_EQ(lookup.find("tabelle", bin).program, bin + "/tabelle"); // a program is its own
    EXPECT_EQ(lookup.find("", "").code, ProgramLookup::FileNotFound);
    // Even though xlsx has an association, a second argument that does not exist gives
    // FileNotFound.
    EXPECT_EQ(lookup.find("nul.xlsx", dir.filePath("missing")).code, ProgramLookup::FileNotFound);
}
