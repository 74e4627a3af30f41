// Test entry: a QApplication on the offscreen platform and the de-CH locale, pinned for every test.

#include "value/Locale.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    value::Locale::setCurrent(value::Locale::deCH());
    return RUN_ALL_TESTS();
}
