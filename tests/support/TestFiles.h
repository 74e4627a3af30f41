#pragma once
// Files the tests read and write, and the files an import must refuse before reading.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace testsupport {

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The path of the file written.
inline QString writtenFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    return path;
}

// Made at run time in the folder: a FIFO, and a file one byte over the imports' 100 MB (sparse, so
// it costs no disk).
struct UnreadableFiles {
    QString fifo;
    QString huge;
};

inline UnreadableFiles unreadableFiles(const QDir& folder, const QString& extension)
{
    UnreadableFiles made {folder.filePath("Zahlungen" + extension), folder.filePath("Gross" + extension)};
    EXPECT_EQ(mkfifo(QFile::encodeName(made.fifo).constData(), 0600), 0);
    QFile huge(made.huge);
    EXPECT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(100 * 1024 * 1024 + 1));
    return made;
}

} // namespace testsupport
