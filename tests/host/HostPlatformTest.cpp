#include "host/HostPlatform.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(HostPlatform, EscInAnyWindowLatchesIntoTheKeyState)
{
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
