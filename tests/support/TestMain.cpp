// Test entry: a QApplication on the offscreen platform, the de-CH locale and the calendar date,
// pinned for every test.

#include "value/Locale.h"
#include "value/Today.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    value::Locale::setCurrent(value::Locale::deCH());
    value::Today::setSource([] { return QDate(2026, 12, 14); });
    return RUN_ALL_TESTS();
}
