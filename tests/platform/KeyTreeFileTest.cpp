// The settings file: commits seen by other readers, changes of several processes at once, and files
// that cannot be read whole (another encoding, foreign lines, no file at all) kept before replacing.

#include "platform/KeyTreeFile.h"
#include "platform/SettingsStore.h"

#include "support/ValueTesting.h"
#include "value/Error.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// An unreadable or missing file gives an empty array, so comparing a missing .bak with the
// expected text fails as a plain mismatch.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // gtest's fatal assertions only return from the function they are in, so a failed open ends
    // this helper and the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Qt's warnings while it lives.
struct CapturedWarnings {
    // Clearing the static list here makes each instance start with no lines, so only one instance
    // should be alive at a time.
    CapturedWarnings()
    {
        s_lines.clear();
        // The lambda has no captures, so it converts to the plain function pointer Qt needs, and
        // it can only write to the static list. It collects messages of every type, not only
        // warnings. The handler it replaces is kept so the destructor can put it back.
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { s_lines << message; });
    }
    ~CapturedWarnings() { qInstallMessageHandler(m_previous); }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

} // namespace

// Both objects use one path whose "sub" folder does not exist yet, so the first commit has to
// create it. Before that, reading gives an empty tree. Each object sees the other's commit through
// tree() without being told of it.
TEST(KeyTreeFile, CommitsAreSeenByOtherReadersOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/settings.conf");
    KeyTreeFile writer(path);
    KeyTreeFile reader(path);
    EXPECT_EQ(reader.tree(), KeyTree());

    writer.update([](KeyTree& t) { t.ensure({"A"}).setValue("k", reg::REG_SZ, KeyTree::textData("1")); });
    EXPECT_EQ(reader.tree(), writer.tree());
    reader.update([](KeyTree& t) { t.ensure({"A"}).setValue("k", reg::REG_SZ, KeyTree::textData("2")); });
    EXPECT_EQ(KeyTree::dataText(writer.tree().find({"A"})->value("k")->data), "2");
}

TEST(KeyTreeFile, AFailedCommitRaises75AndKeepsTheStoredTree)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file named "file" takes the folder's place, so making the folder "file" fails and
    // the commit cannot be written.
    KeyTreeFile file(dir.filePath("file/settings.conf")); // its folder cannot be made
    try {
        file.update([](KeyTree& t) { t.ensure({"A"}); });
        FAIL() << "no error";
    } catch (const value::Error& e) {
        EXPECT_EQ(e.number(), value::err::PathFileAccessError);
        // What failed, where, and what the user can do; not "(Unknown error)".
        EXPECT_EQ(e.description(),
            "Einstellungen nicht gespeichert: " + dir.filePath("file/settings.conf")
                + " (der Ordner kann nicht angelegt werden). Prüfen Sie, ob der Ordner beschreibbar ist und der "
                  "Datenträger Platz hat.");
    }
    // The failed update leaves the object's tree as it was before, here still empty.
    EXPECT_EQ(file.tree(), KeyTree());
}

TEST(KeyTreeFile, SeveralProcessesSavingAtOnceLoseNoChange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tarvelo/settings.conf");
    const int processes = 8;
    const int saves = 25;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int p = 0; p < processes; ++p) {
        writers.push_back(std::make_unique<QProcess>());
        // SETTINGS_WRITER names a helper program. Each run gets the path, its own prefix (p0 to
        // p7) and the number of saves.
        writers.back()->start(QStringLiteral(SETTINGS_WRITER), {path, QStringLiteral("p%1").arg(p), QString::number(saves)});
    }
    for (const auto& writer : writers) {
        // Each process gets up to 120000 ms, two minutes.
        ASSERT_TRUE(writer->waitForFinished(120000));
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
    }
    SettingsStore store(std::make_shared<KeyTreeFile>(path));
    const QList<SettingPair> recent = store.readSection("Tarvelo", "Recent");
    // With no change lost, Recent holds 8 × 25 = 200 entries, so every save of every process must
    // survive the others' concurrent writes.
    EXPECT_EQ(recent.size(), processes * saves);
    // The test expects the last save of each process, such as p3-24, to read back as
    // "/daten/p3-24.tdb5f".
    for (int p = 0; p < processes; ++p)
        EXPECT_EQ(store.read("Tarvelo", "Recent", QStringLiteral("p%1-%2").arg(p).arg(saves - 1)),
            QStringLiteral("/daten/p%1-%2.tdb5f").arg(p).arg(saves - 1));
}

TEST(KeyTreeFile, ReadsWhatItCanAndKeepsTheDamagedFileOnceBeforeReplacingIt)
{
    const struct {
        const char* what;
        QByteArray text;
        const char* keptValue; // of [A] "k" after reading
        const char* warning; // the start of the one warning
    } cases[] = {
        {"Latin-1", "[A]\n\"k\"=\"Gr\xfc\xdf" "e\"\n", "Grüße", "Die Einstellungsdatei "},
        {"foreign lines", "[A]\nFremdeZeile=1\n\"k\"=\"ok\"\n\"x\"=dword:zz\n", "ok", "Die Einstellungsdatei "},
    };
    // The first text is not valid UTF-8, yet "k" is expected to read as "Grüße". In the second,
    // the line without a quoted name and the dword with non-hex digits are skipped while "k" is
    // kept.
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.conf");
        writeAll(path, c.text);
        CapturedWarnings warnings;
        SettingsStore store(std::make_shared<KeyTreeFile>(path));
        EXPECT_EQ(store.read("A", "", "k"), QString::fromUtf8(c.keptValue)) << c.what;
        // Two saves: the .bak must still equal the original text after both, and only one warning
        // may appear. So the damaged file is set aside once, and the second save does not copy the
        // rewritten file over it.
        store.save("B", "S", "n", "1");
        store.save("B", "S", "n", "2");
        EXPECT_EQ(readAll(path + ".bak"), c.text) << c.what;
        ASSERT_EQ(warnings.s_lines.size(), 1) << c.what;
        EXPECT_TRUE(warnings.s_lines[0].startsWith(QString::fromUtf8(c.warning))) << c.what;
        EXPECT_TRUE(warnings.s_lines[0].contains(path + ".bak")) << c.what;
        // The new file holds what was read, in UTF-8.
        const KeyTree reread = KeyTree::fromText(readAll(path));
        EXPECT_EQ(KeyTree::dataText(reread.find({"A"})->value("k")->data), QString::fromUtf8(c.keptValue)) << c.what;
        EXPECT_EQ(store.read("B", "S", "n"), "2");
    }
}

TEST(KeyTreeFile, AFileThatCannotBeOpenedIsMovedAsideNotOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.conf");
    // A folder in the file's place cannot be read as a file. The save must move the whole folder,
    // with its "inhalt", to the .bak name instead of overwriting it.
    ASSERT_TRUE(QDir().mkpath(path + "/inhalt")); // a folder in the settings file's place
    CapturedWarnings warnings;
    SettingsStore store(std::make_shared<KeyTreeFile>(path));
    EXPECT_EQ(store.read("A", "S", "k"), "");
    store.save("A", "S", "k", "v");
    EXPECT_TRUE(QDir(path + ".bak/inhalt").exists());
    EXPECT_EQ(store.read("A", "S", "k"), "v");
    ASSERT_EQ(warnings.s_lines.size(), 1);
    EXPECT_TRUE(warnings.s_lines[0].contains("konnte nicht gelesen werden")) << warnings.s_lines[0].toStdString();
}

TEST(KeyTree, ReadingManyValuesKeepsTheLastOfEqualNamesInItsPlace)
{
    QByteArray text = "[A]\n";
    for (int i = 0; i < 20000; ++i)
        text += "\"v" + QByteArray::number(i) + "\"=\"" + QByteArray::number(i) + "\"\n";
    // Key names ignore case, so "[a]" merges into "[A]" even after "[B]". A name read again leaves
    // its old place and goes to the end with its new spelling. Trace: two names leave and two are
    // appended, so the count stays 20000; v6 moves up to index 5, and V5 and v7 land at 19998 and
    // 19999.
    text += "[B]\n\"x\"=\"1\"\n[a]\n\"V5\"=\"neu\"\n\"v7\"=\"neu\"\n";
    const KeyTree tree = KeyTree::fromText(text);
    const auto& values = tree.find({"A"})->values();
    ASSERT_EQ(values.size(), 20000u);
    EXPECT_EQ(values[4].name, "v4");
    EXPECT_EQ(values[5].name, "v6");
    EXPECT_EQ(values[19998].name, "V5");
    EXPECT_EQ(KeyTree::dataText(values[19998].data), "neu");
    EXPECT_EQ(values[19999].name, "v7");
    EXPECT_EQ(tree.find({"B"})->values().size(), 1u);
}

TEST(KeyTreeFile, StepsRunAtomicallyAreWrittenOnceOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.conf");
    SettingsStore store(std::make_shared<KeyTreeFile>(path));
    store.save("A", "S", "k", "0");
    SettingsStore other(std::make_shared<KeyTreeFile>(path));
    // Inside the block, store reads its own pending saves ("0", then "01", then "012") while other
    // still sees the file's "0". The file is written only when the block ends.
    store.atomically([&] {
        store.save("A", "S", "k", store.read("A", "S", "k") + "1");
        store.save("A", "S", "k", store.read("A", "S", "k") + "2");
        EXPECT_EQ(other.read("A", "S", "k"), "0"); // not written yet
    });
    EXPECT_EQ(other.read("A", "S", "k"), "012");
    // The exception passes out of atomically, and the pending "verloren" is dropped for both
    // stores.
    EXPECT_THROW(store.atomically([&] {
        store.save("A", "S", "k", "verloren");
        throw value::Error(value::err::InvalidProcedureCall);
    }),
        value::Error);
    EXPECT_EQ(other.read("A", "S", "k"), "012");
    EXPECT_EQ(store.read("A", "S", "k"), "012");
}
