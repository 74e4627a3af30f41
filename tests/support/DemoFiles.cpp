/*
 * Generates a demo data set once per booking count and keeps it for the rest of the program. The
 * helpers copy its year files or module files into a test's folder, rewrite a module file to an
 * older schema by dropping columns and setting its version, and read a file's bytes.
 */
#include "support/DemoFiles.h"

#include "suite/demo/DemoBillingWriter.h"
#include "suite/demo/DemoRemitexWriter.h"
#include "suite/interface/SuiteFolderSettings.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace testsupport {

const suite::DemoDataResult& demoFiles(int bookingsPerYear)
{
    struct Generated {
        QTemporaryDir folder;
        suite::DemoDataResult result;
    };
    // Keyed by booking count: the first call for a count generates into a temporary folder owned
    // by its slot, and later calls return the same result. The static lives until exit, so the
    // files stay.
    static std::map<int, std::unique_ptr<Generated>> generated;
    // operator[] inserts an empty slot on first use, and that empty slot is what triggers
    // generation.
    auto& slot = generated[bookingsPerYear];
    if (!slot) {
        slot = std::make_unique<Generated>();
        suite::DemoDataOptions options;
        options.folder = slot->folder.filePath(QStringLiteral("Alpenblick"));
        options.bookingsPerYear = bookingsPerYear;
        slot->result = suite::DemoDataGenerator::generate(options);
    }
    return slot->result;
}

namespace {

QStringList copyFiles(const QStringList& files, const QString& folder)
{
    QStringList copies;
    QDir().mkpath(folder);
    for (const QString& file : files) {
        const QString copy = QDir(folder).filePath(QFileInfo(file).fileName());
        // QFile::copy refuses an existing target, so copying twice into one folder aborts the
        // program here.
        if (!QFile::copy(file, copy))
            qFatal("demo file not copied: %s", qPrintable(copy));
        copies.append(copy);
    }
    return copies;
}

} // namespace

QStringList copyDemo(const suite::DemoDataResult& demo, const QString& folder)
{
    return copyFiles(demo.files, folder);
}

QStringList copyDemoModules(const suite::DemoDataResult& demo, const QString& folder)
{
    // The settings, payment and ESR files beside the first module file are copied too, but the
    // returned list names only the module copies.
    const QDir demoFolder(QFileInfo(demo.moduleFiles.value(0)).absolutePath());
    copyFiles({demoFolder.filePath(suite::SuiteFolderSettings::FileName),
                  demoFolder.filePath(suite::DemoRemitexWriter::PaymentFileName),
                  demoFolder.filePath(suite::DemoBillingWriter::EsrFileName)},
        folder);
    return copyFiles(demo.moduleFiles, folder);
}

void makeOlderModuleFile(const QString& path, int version, const QStringList& lacking)
{
    suite::SqliteDb db(path);
    suite::SqliteTransaction transaction(db);
    QStringList tables;
    // The table is the part before the first dot of each "Table.Column" entry, listed once however
    // many of its columns are lacking.
    for (const QString& column : lacking)
        if (!tables.contains(column.section('.', 0, 0)))
            tables << column.section('.', 0, 0);
    for (const QString& table : tables) {
        auto columns = db.prepare("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)");
        columns.bind(1, table);
        QStringList kept;
        QStringList defined;
        while (columns.step()) {
            // Lacking columns are left out of both the definition and the copied column list.
            if (lacking.contains(table + '.' + columns.text(0)))
                continue;
            kept << columns.text(0);
            // The definition is rebuilt from name, type, primary key, not-null and default, in
            // that order.
            defined << columns.text(0) + ' ' + columns.text(1) + (columns.int64(4) ? " PRIMARY KEY" : "")
                    + (columns.int64(2) ? " NOT NULL" : "")
                    + (columns.isNull(3) ? QString() : " DEFAULT " + columns.text(3));
        }
        // Reset before the table it read is dropped and replaced.
        columns.reset();
        // Copies the kept columns into a new table, drops the original and renames the copy; for
        // example, lacking {"Setup.X"} rebuilds Setup without X.
        db.exec(QStringLiteral("CREATE TABLE Older (%1); INSERT INTO Older SELECT %2 FROM %3; DROP TABLE %3; "
                               "ALTER TABLE Older RENAME TO %3")
                    .arg(defined.join(", "), kept.join(", "), table));
    }
    db.exec(QStringLiteral("UPDATE Setup SET SchemaVersion = %1").arg(version));
    // The column rewrites and the version update are committed together as one transaction.
    transaction.commit();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
