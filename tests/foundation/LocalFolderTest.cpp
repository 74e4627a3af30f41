/*
 * Tests how the local working folder is found and kept. DefaultLocalFolder walks through candidate
 * folders read from a fake environment installed for each case. LocalFolderGet returns the folder
 * and removes a retired key from the stored settings. ChooseFolder and BrowseForFolder pass their
 * requests to a scripted folder chooser that records them. Probe file names and file modification
 * dates are checked on real temporary files.
 */
#include "foundation/LocalFolder.h"

#include "platform/Environment.h"
#include "platform/SettingsStore.h"
#include "ui/ScriptedFolderChooser.h"

#include "support/ValueTesting.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// A folder that exists and cannot be written. Permissions do not stop root, whose tests use /proc.
QString readOnlyFolder(const QTemporaryDir& dir)
{
    const QString folder = dir.filePath("readonly");
    QDir().mkpath(folder);
    // Only read and execute rights for the owner, so a write into the folder should fail.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(folder + "/probe");
    // A failed probe write proves the folder is read-only. Otherwise the probe is removed and
    // /proc is returned instead.
    if (!probe.open(QIODevice::WriteOnly))
        return folder;
    probe.remove();
    return QStringLiteral("/proc");
}

// Installs itself as the process environment for its lifetime and removes itself on destruction,
// so each loop case starts from an empty fake.
class ScopedEnvironment : public platform::FakeEnvironment {
public:
    ScopedEnvironment() { platform::setEnvironment(this); }
    ~ScopedEnvironment() override { platform::setEnvironment(nullptr); }
};

} // namespace

TEST(LocalFolder, DefaultFolderIsTheFirstUsableCandidate)
{
    QTemporaryDir dir;
    // Creates every folder the cases may point to. "missing" is never created.
    for (const char* sub : {"debug", "home/Documents", "home/Eigene Dateien", "onlyEigene/Eigene Dateien", "xdgdocs",
             "temp", "tmp", "tmpdir"})
        QDir().mkpath(dir.filePath(sub));
    const QString readOnly = readOnlyFolder(dir);
    const QString missing = dir.filePath("missing");
    auto at = [&](const char* sub) { return dir.filePath(sub); };

    // The debug variable wins when its folder exists and can be written. A documents folder that
    // is set wins over HOME/Documents. When that documents folder is read-only, the fallback is
    // HOME's "Eigene Dateien", not its Documents. Without HOME the order is TEMP, TMP, TMPDIR, and
    // "/tmp" is last. With existenceOnly a read-only folder is accepted.
    const struct {
        const char* what;
        QString debug, home, documents, temp, tmp, tmpdir;
        bool existenceOnly;
        QString expected;
    } cases[] = {
        {"debug folder", at("debug"), at("home"), {}, at("temp"), at("tmp"), at("tmpdir"), false, at("debug")},
        {"missing debug folder", missing, at("home"), {}, at("temp"), {}, {}, false, at("home/Documents")},
        {"read-only debug folder", readOnly, at("home"), {}, at("temp"), {}, {}, false, at("home/Documents")},
        {"desktop's documents", {}, at("home"), at("xdgdocs"), at("temp"), {}, {}, false, at("xdgdocs")},
        {"read-only documents", {}, at("home"), readOnly, at("temp"), {}, {}, false, at("home/Eigene Dateien")},
        {"read-only documents, existence only", {}, at("home"), readOnly, at("temp"), {}, {}, true, readOnly},
        {"no Documents", {}, at("onlyEigene"), {}, at("temp"), {}, {}, false, at("onlyEigene/Eigene Dateien")},
        {"no home", {}, {}, {}, at("temp"), at("tmp"), at("tmpdir"), false, at("temp")},
        {"TMP", {}, {}, {}, missing, at("tmp"), at("tmpdir"), false, at("tmp")},
        {"TMPDIR", {}, {}, {}, {}, {}, at("tmpdir"), false, at("tmpdir")},
        {"nothing usable", missing, missing, {}, readOnly, {}, {}, false, "/tmp"},
    };
    for (const auto& c : cases) {
        ScopedEnvironment env;
        env.set("TARVELO_DEBUG", c.debug);
        env.set("HOME", c.home);
        env.setDocumentsFolder(c.documents);
        env.set("TEMP", c.temp);
        env.set("TMP", c.tmp);
        env.set("TMPDIR", c.tmpdir);
        EXPECT_EQ(DefaultLocalFolder(c.existenceOnly), c.expected) << c.what;
    }
    EXPECT_EQ(QDir(at("debug")).entryList(QDir::Files), QStringList {}); // probe files are removed
}

TEST(LocalFolder, LocalFolderGetClearsTheRetiredKeyFromEverySection)
{
    QTemporaryDir dir;
    ScopedEnvironment env;
    env.set("TARVELO_DEBUG", dir.path());
    // An in-memory settings store replaces the real one for this test.
    platform::ScopedMemorySettings store;
    const QString app = "Tarvelo\\TLX5";
    for (const char* section : {"Config", "Options", "Interface\\Options", "Interface\\Config"}) {
        // Each section gets the retired key and an unrelated key, so the test can tell whether
        // only the retired key is removed.
        store.save(app, section, "LocalDir", "String>C:\\alt");
        store.save(app, section, "Other", "plain");
    }
    // Both with and without ignoreStored, the debug folder from the environment is returned, and
    // the retired key must be gone from all four sections afterwards.
    for (bool ignoreStored : {false, true})
        EXPECT_EQ(LocalFolderGet(false, true, ignoreStored), dir.path());
    for (const char* section : {"Config", "Options", "Interface\\Options", "Interface\\Config"}) {
        EXPECT_EQ(store.read(app, section, "LocalDir"), "") << section;
        EXPECT_EQ(store.read(app, section, "Other"), "String>plain") << section; // rewritten in stored form
    }
    LocalDirClear(); // nothing left to delete: no failure
}

TEST(LocalFolder, ProbeFileNameAndFileDates)
{
    // The probe name is six or seven digits between two "_$_$_" marks.
    EXPECT_TRUE(QRegularExpression("^_\\$_\\$_\\d{6,7}_\\$_\\$_$").match(ProbeFileName()).hasMatch())
        << qPrintable(ProbeFileName());

    QTemporaryDir dir;
    QFile file(dir.filePath("a.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush();
    // The modification time is set to a fixed moment and must come back as a Date variant with
    // seconds. Folders and missing paths give Null.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 10)), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(FileDateLastModified(file.fileName()), value::Variant(value::Date::fromYmdHms(2024, 3, 5, 14, 30, 10)));
    EXPECT_EQ(FileDateLastModified(dir.path()), value::Variant::null());
    EXPECT_EQ(FileDateLastModified(dir.filePath("missing")), value::Variant::null());
}

TEST(LocalFolder, ChooseFolderStartsInAWritableFolderOrTheCurrentOne)
{
    QTemporaryDir dir;
    ui::ScopedScriptedFolderChooser chooser;
    // Only one answer is queued, so the later calls see the chooser cancel and return empty text.
    chooser.enqueue("/chosen");
    EXPECT_EQ(ChooseFolder(42, "Lokales Verzeichnis wählen", dir.path()), "/chosen");
    EXPECT_EQ(ChooseFolder(42, "Lokales Verzeichnis wählen", dir.filePath("missing")), ""); // cancelled
    // "/proc" cannot be written, so the start folder falls back to the current directory.
    EXPECT_EQ(ChooseFolder(0, "$", "/proc"), "");
    ASSERT_EQ(chooser.requests().size(), 3);
    const ui::FolderRequest& first = chooser.requests()[0];
    EXPECT_EQ(first.title, "Lokales Verzeichnis wählen");
    EXPECT_EQ(first.startFolder, dir.path());
    EXPECT_EQ(first.owner, 42);
    EXPECT_TRUE(first.statusLine);
    EXPECT_FALSE(first.newDialogStyle || first.includeFiles);
    EXPECT_EQ(first.rootFolder, "");
    EXPECT_EQ(chooser.requests()[1].startFolder, QDir::currentPath());
    EXPECT_EQ(chooser.requests()[2].startFolder, QDir::currentPath()); // /proc cannot be written
    EXPECT_EQ(chooser.requests()[2].title, ""); // "$" marks the status line

    // BrowseForFolder passes the title, root folder and file inclusion straight into the fourth
    // request.
    BrowseForFolder("$", "/", 0, false, "/home", true, true);
    EXPECT_EQ(chooser.requests()[3].title, "$");
    EXPECT_EQ(chooser.requests()[3].rootFolder, "/home");
    EXPECT_TRUE(chooser.requests()[3].includeFiles);
}
