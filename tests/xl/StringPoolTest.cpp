#include "xl/StringPool.h"

#include <QStringList>
#include <gtest/gtest.h>

using xl::StringPool;

// Each text is stored once and read back as it was: through the growth of the index, for the
// empty text, and for texts longer than a block of the pool.
TEST(StringPool, InternsEachTextOnce)
{
    StringPool pool;
    const QString longText(40000, QChar(u'ä'));
    const QStringList texts {QString(), QStringLiteral("Miete"), QStringLiteral("miete"), longText,
        QStringLiteral("Miete "), QString(9000, QChar(u'x'))};
    std::vector<std::uint32_t> indexes;
    for (const QString& text : texts)
        indexes.push_back(pool.intern(text));
    for (int i = 0; i < 100000; ++i)
        EXPECT_EQ(pool.intern(QStringLiteral("Buchung %1").arg(i)), std::uint32_t(texts.size() + i));
    EXPECT_EQ(pool.count(), texts.size() + 100000);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(pool.intern(texts[i]), indexes[std::size_t(i)]);
        EXPECT_EQ(pool.at(indexes[std::size_t(i)]), texts[i]);
    }
    EXPECT_EQ(pool.intern(QString(QLatin1String(""))), indexes[0]) << "null and empty are one text";
    EXPECT_EQ(pool.at(std::uint32_t(texts.size() + 4711)), QStringLiteral("Buchung 4711"));
    EXPECT_EQ(pool.count(), texts.size() + 100000);
}
