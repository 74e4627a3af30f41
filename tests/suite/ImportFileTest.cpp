// A file from outside read by an import: never more than the size it had when it was opened, and
// refused when it changed while it was read.

#include "suite/store/ImportFile.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using suite::ImportFile;

TEST(ImportFile, AFileGrowingWhileItIsReadIsReadToItsFirstSizeAndRefused)
{
    QTemporaryDir folder;
    const QString path = testsupport::writtenFile(folder.filePath("Bank.v11"), QByteArray(1000, 'a'));
    const auto appendTo = [&path](const QByteArray& more) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(more);
    };
    try {
        ImportFile::readWith(path, [&](QIODevice& in) {
            QByteArray read = in.read(400);
            appendTo(QByteArray(5000, 'b'));
            read += in.readAll();
            EXPECT_EQ(read, QByteArray(1000, 'a')); // nothing of what was appended
            EXPECT_TRUE(in.atEnd());
            return read.size();
        });
        ADD_FAILURE() << "not refused";
    } catch (const value::Error& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_EQ(e.description(),
            QStringLiteral("Die Datei \"%1\" hat sich beim Einlesen verändert (beim Öffnen 1000 Bytes, jetzt 6000). "
                           "Lesen Sie sie ein, wenn sie fertig geschrieben ist.")
                .arg(path));
    }

    // Cut short while it is read: refused too, also when the reader failed on what it got, naming the
    // size the file has now. The file is larger than what a device reads ahead, so that reading ends
    // early.
    const QByteArray large(1024 * 1024, 'a');
    const auto cut = [&](bool readerFails) {
        try {
            ImportFile::readWith(path, [&](QIODevice& in) {
                in.read(10);
                QFile(path).resize(100);
                while (!in.atEnd()) // ends where the file now ends
                    in.readLine();
                if (readerFails)
                    throw value::Error(5, QStringLiteral("Der Totalsatz fehlt."));
                return 0;
            });
        } catch (const value::Error& e) {
            return e.description();
        }
        return QString();
    };
    for (const bool readerFails : {false, true}) {
        testsupport::writtenFile(path, large);
        const QString message = cut(readerFails);
        EXPECT_TRUE(message.contains("hat sich beim Einlesen verändert (beim Öffnen 1048576 Bytes, jetzt 100)"))
            << message.toStdString();
    }

    // Unchanged: the reader's own answer and its own errors.
    testsupport::writtenFile(path, QByteArray(1000, 'a'));
    EXPECT_EQ(ImportFile::readWith(path, [](QIODevice& in) { return in.readAll().size(); }), 1000);
    try {
        ImportFile::readWith(path, [](QIODevice&) -> int { throw value::Error(5, QStringLiteral("Zeile 1")); });
    } catch (const value::Error& e) {
        EXPECT_EQ(e.description(), "Zeile 1");
    }
}

} // namespace
