/*
 * Checks that a live host::HostPlatform installs the Qt event pump and its own key state as the
 * platform-wide ones. An Escape typed in any widget is latched until the next read, which clears
 * it. An Escape that closes a menu or dialog is not latched. Once the platform is destroyed,
 * Escape no longer latches.
 */
#include "host/HostPlatform.h"
#include "support/ValueTesting.h"

#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

TEST(HostPlatform, EscInAnyWindowLatchesIntoTheKeyState)
{
    // The widgets outlive the inner scope so that a key can still be sent after the platform is
    // gone.
    QWidget first;
    QWidget second;
    {
        host::HostPlatform platform;
        EXPECT_NE(dynamic_cast<platform::QtEventPump*>(&platform::eventPump()), nullptr);
        EXPECT_EQ(&platform::keyState(), &platform.keys());
        QTest::keyClick(&first, Qt::Key_A);
        EXPECT_FALSE(platform::keyState().escapePressedSinceLastRead());
        QTest::keyClick(&first, Qt::Key_Escape);
        EXPECT_TRUE(platform::keyState().escapePressedSinceLastRead());
        EXPECT_FALSE(platform::keyState().escapePressedSinceLastRead());  // read once
        QTest::keyClick(&second, Qt::Key_Escape);
        EXPECT_TRUE(platform::keyState().escapePressedSinceLastRead());
    }
    QTest::keyClick(&first, Qt::Key_Escape);
    EXPECT_FALSE(platform::keyState().escapePressedSinceLastRead());
}

TEST(HostPlatform, EscThatClosesAMenuOrADialogIsNotLatched)
{
    host::HostPlatform platform;
    QWidget window;
    window.show();
    QMenu menu;
    menu.addAction(QStringLiteral("Kopieren"));
    // menu.exec blocks in its own event loop, so the zero-delay timer fires inside that loop and
    // sends the Escape that closes the menu.
    QTimer::singleShot(0, &menu, [&] { QTest::keyClick(&menu, Qt::Key_Escape); });
    menu.exec(QPoint(10, 10));
    EXPECT_FALSE(platform::keyState().escapePressedSinceLastRead());

    QDialog dialog(&window);
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    // Rejected confirms that the Escape reached the dialog and closed it rather than being
    // swallowed elsewhere.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(platform::keyState().escapePressedSinceLastRead());

    // The same key in the window while a command runs stops it.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(platform::keyState().escapePressedSinceLastRead());
}
