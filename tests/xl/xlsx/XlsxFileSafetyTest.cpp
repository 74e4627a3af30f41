// What saving and loading do to and expect of the files around them: the modes of saved files,
// write-protected files, messages of failed saves, and files that would unpack to far more than a
// sheet can hold.

#include "xl/XlFixture.h"

#include "xl/PageSetup.h"
#include "xl/xlsx/FileSupport.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
    sheet->PageSetup().setCenterHeader(QString(300, u'x'));
    EXPECT_TRUE(messageOf([&] { book->SaveAs(file("Kopf.xlsx")); }).endsWith(QStringLiteral("zu lang für die Datei (Kopf- oder Fusszeile, Name, Eigenschaft oder Zahlenformat)")));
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
