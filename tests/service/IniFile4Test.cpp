// The INI model: names without regard to case, a re-set entry moves to the end, reading skips what
// lies outside a section, and the file round trip.

#include "service/IniFile4.h"
#include "service/ServiceTesting.h"

#include <QFileInfo>

using namespace service;

namespace {

using IniFile = TempFolderTest;

// Joins the lines with CR LF and ends the text with one more CR LF, the way Stream ends every line
// including the last; an empty list would give a lone CR LF.
QString crlf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace

// Three spellings of one section and two spellings of one name give one section with one entry.
// The section keeps the spelling it was first set with, "Environment", while the entry takes the
// spelling of its last set, "Temp". setSection on a name that already exists adds nothing.
TEST(IniFile4Model, NamesCompareWithoutCaseAndKeepTheirSpelling)
{
    IniFile4 ini;
    ini.setValue(QStringLiteral("Environment"), QStringLiteral("TEMP"), QStringLiteral("C:\\Temp"));
    ini.setValue(QStringLiteral("environment"), QStringLiteral("Temp"), QStringLiteral("D:\\Tmp"));
    ini.setSection(QStringLiteral("ENVIRONMENT"));
    EXPECT_EQ(ini.Sections().size(), 1);
    EXPECT_EQ(ini.Value(QStringLiteral("ENVIRONMENT"), QStringLiteral("temp")), QStringLiteral("D:\\Tmp"));
    EXPECT_EQ(ini.Stream(), crlf({"[Environment]", "Temp=D:\\Tmp"}));
}

// Setting "B" replaces "b", since names compare without case, and puts it after "a". Entries with
// an empty value stream as the bare name, and a blank line separates sections.
TEST(IniFile4Model, AnEntrySetAgainMovesToTheEndOfItsSection)
{
    IniFile4 ini;
    ini.setValue(QStringLiteral("Users"), QStringLiteral("b"), QString());
    ini.setValue(QStringLiteral("Users"), QStringLiteral("a"), QString());
    ini.setValue(QStringLiteral("Environment"), QStringLiteral("OS"), QStringLiteral("Linux"));
    ini.setValue(QStringLiteral("Users"), QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_EQ(ini.Stream(), crlf({"[Users]", "a", "B=2", "", "[Environment]", "OS=Linux"}));
}

TEST(IniFile4Model, ValueOfLines)
{
    IniFile4 ini;
    ini.setValue(QStringLiteral("S"), QStringLiteral("anna"), QString());
    ini.setValue(QStringLiteral("S"), QStringLiteral("X"), QStringLiteral("1=2"));
    // Value gives what follows the first '=', or the name itself for a bare entry. ValueFull gives
    // the whole line, or empty for a bare entry. A missing entry, or one in a missing section,
    // gives empty for both.
    struct Case {
        const char* section;
        const char* name;
        const char* value;
        const char* full;
    };
    const Case cases[] = {
        {"S", "anna", "anna", "anna"},
        {"s", "x", "1=2", "X=1=2"},
        {"S", "ben", "", ""},
        {"T", "anna", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.Value(c.section, c.name), QString(c.value)) << c.name;
        EXPECT_EQ(ini.ValueFull(c.section, c.name), QString(c.full)) << c.name;
    }
    // An empty model streams to an empty string, not to a lone CR LF.
    EXPECT_EQ(IniFile4().Stream(), QString());
}

TEST_F(IniFile, ReadingSkipsLinesOutsideSectionsAndUnnamedEntries)
{
    // The header " [Users] " is read despite its spaces, and LF-only lines read like CR LF ones.
    // "=x" has no name and is dropped, and "ben=" streams bare. The unclosed "[A" gives neither a
    // section nor an entry. "ANNA=2" under "[users]" replaces "anna" at the end of Users. "[]" is
    // kept as a section, but "lost=1" under it is not.
    const QString file = writeBytes("in.ini",
        "top=before any header\r\n"
        " [Users] \r\n"
        "anna\r\n"
        "ben=\r\n"
        "=x\r\n"
        "a = b\r\n"
        "[B]\n"
        "[A\n"
        "x=1\n"
        "[users]\r\n"
        "ANNA=2\r\n"
        "[]\r\n"
        "lost=1\r\n");
    IniFile4 ini;
    ini.setFilePath(file);
    EXPECT_EQ(ini.FilePath(), file);
    EXPECT_EQ(ini.Stream(), crlf({"[Users]", "ben", "a = b", "ANNA=2", "", "[B]", "x=1", "", "[]"}));
    // Spaces around '=' stay with the name and the value, so "a = b" has the name "a " and the
    // value " b".
    EXPECT_EQ(ini.Value(QStringLiteral("Users"), QStringLiteral("a ")), QStringLiteral(" b"));
}

TEST_F(IniFile, ReadingAFileWithAMarkFindsItsFirstHeader)
{
    IniFile4 ini;
    // The UTF-8 mark in front of "[Users]" does not stop the header from being found, and the
    // value is decoded as UTF-8.
    ini.ReadFile(writeBytes("marked.ini", "\xEF\xBB\xBF[Users]\r\nanna=J\xC3\xBCrg\r\n"));
    EXPECT_EQ(ini.Value(QStringLiteral("Users"), QStringLiteral("anna")), QStringLiteral("Jürg"));
}

TEST_F(IniFile, MissingFileOrEmptyPathLeavesAnEmptyModel)
{
    IniFile4 ini;
    ini.setValue(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1"));
    const QString missing = path(QStringLiteral("missing.ini"));
    // Reading a missing file drops the entry set before, yet FilePath still records the missing
    // path.
    ini.ReadFile(missing);
    EXPECT_EQ(ini.Sections().size(), 0);
    EXPECT_EQ(ini.FilePath(), missing);
    ini.setValue(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1"));
    // An empty path also empties the model.
    ini.setFilePath(QString());
    EXPECT_EQ(ini.Sections().size(), 0);
}

TEST_F(IniFile, WriteFileRoundTripAndFailures)
{
    IniFile4 empty;
    // A model with no sections writes no file at all.
    empty.WriteFile(path(QStringLiteral("empty.ini")), true);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("empty.ini"))));

    IniFile4 ini;
    ini.setValue(QStringLiteral("Users"), QStringLiteral("jürg"), QString());
    ini.setValue(QStringLiteral("Environment"), QStringLiteral("TARVELO_DEBUG"), QStringLiteral("€"));
    const QString file = path(QStringLiteral("out.ini"));
    ini.WriteFile(file, false);
    // The file holds one byte per character in the ANSI set, with CR LF endings and a blank line
    // between sections.
    EXPECT_EQ(readBytes(file), QByteArray("[Users]\r\nj\xFCrg\r\n\r\n[Environment]\r\nTARVELO_DEBUG=\x80\r\n"));
    EXPECT_TRUE(ini.Exists());

    ini.setValue(QStringLiteral("Users"), QStringLiteral("ben"), QString());
    // With overwrite off, an empty path fails here with FileAlreadyExists after out.ini was
    // written, and the failed write leaves the new entry in the model.
    EXPECT_EQ(value::errorOf([&] { ini.WriteFile(QString(), false); }), value::err::FileAlreadyExists);
    EXPECT_EQ(ini.Value(QStringLiteral("Users"), QStringLiteral("ben")), QStringLiteral("ben"));

    IniFile4 back;
    back.ReadFile(file);
    // A value written as an ANSI byte reads back as the same character from the file without a
    // mark.
    EXPECT_EQ(back.Value(QStringLiteral("Environment"), QStringLiteral("TARVELO_DEBUG")), QStringLiteral("€"));
    EXPECT_EQ(back.ValueFull(QStringLiteral("Users"), QStringLiteral("jürg")), QString());  // bare names stay unread
}

TEST_F(IniFile, DeleteKeepsAReadOnlyFile)
{
    IniFile4 ini;
    EXPECT_FALSE(ini.Exists());
    ini.ReadFile(writeBytes("a.ini", "[S]\r\n"));
    QFile::setPermissions(ini.FilePath(), QFileDevice::ReadOwner);
    // Deleting a read-only file fails without an error, and the file stays.
    ini.Delete();
    EXPECT_TRUE(ini.Exists());
    QFile::setPermissions(ini.FilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ini.Delete();
    EXPECT_FALSE(ini.Exists());
    // A successful Delete removes the file but keeps the section that was read into the model.
    EXPECT_EQ(ini.Sections().size(), 1);
}
