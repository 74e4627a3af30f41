/*
 * Checks that once installGermanQtTexts succeeds on the running application, Qt's own button
 * labels and file-dialog strings come back in German through the standard translation lookup.
 */
#include "host/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(QtTranslations, QtsOwnDialogsAndButtonsSpeakGerman)
{
    ASSERT_TRUE(host::installGermanQtTexts(*qApp));
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
}
