// Failures of the database files as a user reads them: in German, naming the file and what to do.

#include "suite/store/SqliteDb.h"
#include "value/Error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SqliteFailure, AFullDiskIsReportedInGermanWithTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Voll.tdb5f"));
    suite::SqliteDb db(path, suite::SqliteDb::Mode::Create);
    db.exec(QStringLiteral("CREATE TABLE Notes (Text TEXT)"));
    // A database that cannot grow beyond a few pages is full as a full disk is.
    db.exec(QStringLiteral("PRAGMA max_page_count = 3"));
    try {
        db.exec(QStringLiteral("INSERT INTO Notes VALUES (hex(randomblob(20000)))"));
        FAIL() << "no error";
    } catch (const value::Error& e) {
        EXPECT_EQ(e.number(), value::err::DiskOrNetworkError);
        EXPECT_EQ(e.description(),
            QStringLiteral("Die Datenbank %1 kann nicht gelesen oder geschrieben werden: der Datenträger ist voll. "
                           "Schaffen Sie Platz und wiederholen Sie den Vorgang.")
                .arg(path));
    }
}
