/*
 * Checks that the installed start entry matches the program: its file name, its window class, its
 * icon and its name all agree with the application, and a new window gets an icon.
 */
#include "host/DesktopIdentity.h"
#include "support/ValueTesting.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Returns what follows "key=" on the first line that begins with it, or an empty string; "Name"
// matches only "Name=", not "Name[de]=".
QString entryValue(const QString& text, const QString& key)
{
    for (const QString& line : text.split(u'\n'))
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    return QString();
}

}  // namespace

// The start entry names the window class the program sets and the icon its windows show.
TEST(DesktopIdentity, TheProgramAnswersToItsStartEntry)
{
    // The desktop file name and the application name checked below are read only after this call.
    host::presentAsDesktopProgram();
    QFile file(QStringLiteral(TLX5_DESKTOP_ENTRY));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(file.readAll());
    EXPECT_EQ(QFileInfo(file).completeBaseName(), QGuiApplication::desktopFileName());
    EXPECT_EQ(entryValue(entry, QStringLiteral("StartupWMClass")), QCoreApplication::applicationName());
    EXPECT_EQ(entryValue(entry, QStringLiteral("Icon")), QGuiApplication::desktopFileName());
    EXPECT_EQ(entryValue(entry, QStringLiteral("Name")), QStringLiteral("Tarvelo Suite 5"));
    QWidget window;
    // A 32 by 32 pixmap that is not null shows that a window created now gets an icon.
    EXPECT_FALSE(window.windowIcon().pixmap(32, 32).isNull());
}
