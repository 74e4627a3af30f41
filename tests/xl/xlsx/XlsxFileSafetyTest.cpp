// What saving and loading do to and expect of the files around them: the modes of saved files,
// write-protected files, messages of failed saves, and files that would unpack to far more than a
// sheet can hold.

#include "xl/XlFixture.h"

#include "xl/PageSetup.h"
#include "xl/xlsx/FileSupport.h"
#include "support/Leftovers.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/mount.h>
#include <sys/stat.h>

using namespace xl;
using namespace xltest;
using value::Variant;

namespace {

struct XlsxFileSafety : XlFixture {
    QTemporaryDir folder;
    mode_t savedMask = umask(022);

    XlsxFileSafety() { installFileSupport(*app); }
    ~XlsxFileSafety() override { umask(savedMask); }

    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    static mode_t modeOf(const QString& path)
    {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_mode & 07777;
    }

    // The description of the error a call raises; empty when it raises none.
    template <typename F> static QString messageOf(F f)
    {
        try {
            f();
        } catch (const value::Error& e) {
            return e.description();
        }
        return {};
    }
};

} // namespace

TEST_F(XlsxFileSafety, ANewFileTakesTheUmasksModeAReplacedFileKeepsItsOwn)
{
    cell("A1").setValue(Variant("Inhalt"));
    const struct {
        mode_t mask;
        mode_t expected;
    } cases[] = {{022, 0644}, {077, 0600}, {002, 0664}};
    for (const auto& c : cases) {
        umask(c.mask);
        const QString path = folder.filePath(QStringLiteral("neu-%1.xlsx").arg(c.mask, 0, 8));
        book->SaveAs(path);
        EXPECT_EQ(modeOf(path), c.expected) << std::oct << c.mask;
    }
    umask(077);
    const QString kept = file("bestand.xlsx");
    book->SaveAs(kept);
    ::chmod(QFile::encodeName(kept).constData(), 0640);
    book->SaveAs(kept);
    EXPECT_EQ(modeOf(kept), mode_t(0640));
}

TEST_F(XlsxFileSafety, AWriteProtectedFileIsNotReplaced)
{
    cell("A1").setValue(Variant("alt"));
    const QString path = file("geschuetzt.xlsx");
    book->SaveAs(path);
    ::chmod(QFile::encodeName(path).constData(), 0444);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();

    cell("A1").setValue(Variant("neu"));
    const QString message = messageOf([&] { book->SaveAs(path); });
    EXPECT_TRUE(message.contains(QStringLiteral("geschuetzt.xlsx")) && message.contains(QStringLiteral("schreibgeschützt")))
        << message.toStdString();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    EXPECT_EQ(modeOf(path), mode_t(0444));
}

TEST_F(XlsxFileSafety, FailedSavesSayWhyInGerman)
{
    cell("A1").setValue(Variant("Inhalt"));
    EXPECT_EQ(messageOf([&] { book->SaveAs(file("fehlt/Bericht.xlsx")); }),
        QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: Der Ordner existiert nicht")
            .arg(file("fehlt/Bericht.xlsx")));
}

// A header or footer takes at most 255 characters in a file, its sections' codes counted: a text that
// would make it longer is refused where it is set, so that the workbook can always be saved.
TEST_F(XlsxFileSafety, AHeaderLongerThanAFileHoldsIsRefusedWhereItIsSet)
{
    PageSetup& setup = sheet->PageSetup();
    setup.setLeftHeader(QString(100, u'l'));
    setup.setCenterHeader(QString(100, u'ü'));
    setup.setRightHeader(QString(49, u'r'));  // 3 codes + 249 characters: 255
    EXPECT_EQ(messageOf([&] { setup.setRightHeader(QString(50, u'r')); }),
        "Die Eigenschaft RightHeader kann nicht festgelegt werden: die Kopfzeile hätte 256 Zeichen, eine Datei fasst "
        "höchstens 255.");
    EXPECT_EQ(setup.RightHeader(), QString(49, u'r'));
    EXPECT_EQ(messageOf([&] { setup.setCenterFooter(QString(300, u'x')); }),
        "Die Eigenschaft CenterFooter kann nicht festgelegt werden: die Fusszeile hätte 302 Zeichen, eine Datei fasst "
        "höchstens 255.");
    EXPECT_EQ(setup.CenterFooter(), QString());

    book->SaveAs(file("Kopf.xlsx"));
    const auto loaded = app->Workbooks().Add();
    loadWorkbook(loaded, file("Kopf.xlsx"));
    EXPECT_EQ(loaded->ActiveSheet()->PageSetup().CenterHeader(), QString(100, u'ü'));
}

// What a killed save left beside its file goes at the next save there; the parts libxlsxwriter writes
// first lie in TMPDIR, whose failures name it rather than the folder of the file.
TEST_F(XlsxFileSafety, ASaveRemovesLeftoversOfKilledSavesAndNamesTmpdirWhenItFails)
{
    cell("A1").setValue(Variant("Inhalt"));
    const QString left = testsupport::leftoverOfEndedProcess(folder.path(), QStringLiteral("Bericht.xlsx"));
    ASSERT_FALSE(left.isEmpty());
    const QString target = file("Bericht.xlsx");
    book->SaveAs(target);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Bericht.xlsx"}));

    QTemporaryDir small;
    const QByteArray savedTmpdir = qgetenv("TMPDIR");
    const QString missing = file("kein-temp");
    qputenv("TMPDIR", QFile::encodeName(missing));
    cell("A1").setValue(Variant("neu"));
    const QString message = messageOf([&] { book->SaveAs(target); });
    EXPECT_EQ(message,
        QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: Zwischendatei im Ordner für temporäre Dateien %2 "
                       "(TMPDIR) nicht nutzbar: Der Ordner existiert nicht")
            .arg(target, missing));

    // A full TMPDIR: a small file system of its own (mounting needs the super-user).
    const bool mounted = ::mount("tmpfs", QFile::encodeName(small.path()).constData(), "tmpfs", 0, "size=64k") == 0;
    if (mounted) {
        QFile filler(QDir(small.path()).filePath(QStringLiteral("voll")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        qputenv("TMPDIR", QFile::encodeName(small.path()));
        const QString full = messageOf([&] { book->SaveAs(target); });
        ::umount(QFile::encodeName(small.path()).constData());
        EXPECT_EQ(full,
            QStringLiteral("Die Datei \"%1\" kann nicht gespeichert werden: Der Ordner für temporäre Dateien %2 (TMPDIR) "
                           "ist voll. Schaffen Sie dort Platz oder setzen Sie TMPDIR auf einen Ordner mit genug Platz")
                .arg(target, small.path()));
    }
    if (savedTmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmpdir);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Bericht.xlsx"}));
    if (!mounted)
        GTEST_SKIP() << "no tmpfs for the full TMPDIR (not the super-user)";
}

// A part that would unpack to a hundred times its packed size is refused before it is unpacked.
TEST_F(XlsxFileSafety, APartThatExpandsBeyondWhatASheetNeedsIsRefused)
{
    cell("A1").setValue(Variant("Inhalt"));
    const QString path = file("Bombe.xlsx");
    book->SaveAs(path);
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), 0, &code);
    ASSERT_NE(archive, nullptr);
    static QByteArray padding;
    padding = "<worksheet>" + QByteArray(16 << 20, ' ') + "</worksheet>";
    zip_source_t* source = zip_source_buffer(archive, padding.constData(), zip_uint64_t(padding.size()), 0);
    ASSERT_GE(zip_file_add(archive, "xl/worksheets/sheet1.xml", source, ZIP_FL_OVERWRITE), 0);
    ASSERT_EQ(zip_close(archive), 0);

    auto loaded = app->Workbooks().Add();
    const QString message = messageOf([&] { loadWorkbook(loaded, path); });
    EXPECT_TRUE(message.contains(QStringLiteral("Bombe.xlsx")) && message.contains(QStringLiteral("xl/worksheets/sheet1.xml")))
        << message.toStdString();
    EXPECT_EQ(errorOf([&] { loadWorkbook(loaded, path); }), value::err::ApplicationDefined);
}

// The longest text a cell takes is saved and loaded back; a longer one is refused when it is written,
// so that a save never fails on what a cell holds.
TEST_F(XlsxFileSafety, ACellTakesTextsUpToTheFilesLimit)
{
    cell("B2").setValue(Variant("vorher"));
    const QString message = messageOf([&] { cell("B2").setValue(Variant(QString(32768, u'x'))); });
    EXPECT_EQ(message, QStringLiteral("Der Text für Tabelle1!B2 hat 32768 Zeichen; eine Zelle fasst höchstens 32767 Zeichen."));
    EXPECT_EQ(sheet->cellValue(2, 2), Variant("vorher"));

    const QString longest = QString(32766, u'ü') + QChar(0);
    cell("B2").setValue(Variant(longest));
    const QString path = file("Lang.xlsx");
    book->SaveAs(path);
    auto loaded = app->Workbooks().Add();
    loadWorkbook(loaded, path);
    EXPECT_EQ(loaded->ActiveSheet()->cellValue(2, 2), Variant(longest));
}
