#include "suite/schema/ModuleSchema.h"

#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "suite/schema/SchemaText.h"
#include "suite/store/SqliteDb.h"
#include "value/Error.h"

#include <QFile>
#include <QFileInfo>

namespace suite {

namespace {

bool isReporting(const QString& module)
{
    if (module == QLatin1String("Reporting"))
        return true;
    if (module == QLatin1String("Remitex"))
        return false;
    throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Unbekanntes Modul: ") + module);
}

} // namespace

QString ModuleSchema::text(const QString& module)
{
    return isReporting(module) ? reportingText() : remitexText();
}

QString ModuleSchema::fileExtension(const QString& module)
{
    return QString::fromLatin1(isReporting(module) ? ReportingExtension : RemitexExtension);
}

void ModuleSchema::createFile(const QString& path, const QString& module)
{
    const QString schema = text(module);
    if (QFileInfo::exists(path))
        throw value::Error(value::err::FileAlreadyExists, QStringLiteral("Die Datei besteht bereits: %1").arg(path));
    try {
        {
            SqliteDb db(path, SqliteDb::Mode::Create);
            db.exec(SchemaText::tablesSql(schema));
            db.prepare(QStringLiteral("INSERT INTO Setup (ID, SchemaVersion) VALUES (1, ?)")).bind(1, Version).run();
        }
        jet::DBEngine engine;
        const auto database = engine.OpenDatabase(QFileInfo(path).absoluteFilePath());
        SchemaText::saveQueries(schema, *database);
        database->Close();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

} // namespace suite
