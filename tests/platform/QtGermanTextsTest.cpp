#include "platform/QtGermanTexts.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

TEST(QtGermanTexts, QtsOwnDialogsSpeakGermanAndFormatSwissGerman)
{
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(platform::installGermanQtTexts(*qApp));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
    // The file dialog's dates and sizes follow the default locale.
    EXPECT_EQ(QLocale().name(), QStringLiteral("de_CH"));
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 14), QLocale::ShortFormat), QStringLiteral("14.12.26"));
    EXPECT_EQ(QLocale().formattedDataSize(1536), QStringLiteral("1.50 KiB"));
}
