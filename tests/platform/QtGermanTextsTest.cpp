#include "platform/QtGermanTexts.h"
#include "platform/SwissFileDialog.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QLocale>
#include <gtest/gtest.h>

TEST(QtGermanTexts, QtsOwnDialogsSpeakGermanAndFormatSwissGerman)
{
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(platform::installGermanQtTexts(*qApp));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("de_CH"));
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 14), QLocale::ShortFormat), QStringLiteral("14.12.26"));
}

TEST(QtGermanTexts, TheFileDialogsSizesAndDatesAreSwissGermanWhateverTheSystemsLocale)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Bilanz.xlsx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(12390, 'x'));
    file.close();
    const QDateTime moment(QDate(2026, 12, 14), QTime(9, 30));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(moment, QFileDevice::FileModificationTime));
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("Öffnen"), folder.path());
    platform::useSwissFileColumns(dialog);
    auto* columns = qobject_cast<platform::SwissFileColumns*>(dialog.proxyModel());
    ASSERT_NE(columns, nullptr);
    auto* files = qobject_cast<QFileSystemModel*>(columns->sourceModel());
    ASSERT_NE(files, nullptr);
    const QModelIndex source = files->index(file.fileName());
    ASSERT_TRUE(source.isValid());
    // The model reads the folder in the background.
    QTRY_COMPARE(columns->mapFromSource(source.siblingAtColumn(1)).data().toString(), QStringLiteral("12.1 kB"));
    EXPECT_EQ(columns->mapFromSource(source.siblingAtColumn(3)).data().toString(), QStringLiteral("14.12.2026 09:30"));
    EXPECT_EQ(columns->mapFromSource(source).data().toString(), QStringLiteral("Bilanz.xlsx"));
}
