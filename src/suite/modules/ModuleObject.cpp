/*
 * Owns one database engine per module object and at most one open database. That database is
 * closed on Terminate, on destruction and before each new open.
 */
#include "suite/modules/ModuleObject.h"

#include "jet/DBEngine.h"
#include "suite/interface/SuiteVersion.h"
#include "jet/Database.h"

#include <QFileInfo>

namespace suite {

ModuleObject::ModuleObject()
    : m_dbEngine(std::make_unique<jet::DBEngine>())
{
}

ModuleObject::~ModuleObject()
{
    databaseClose();
}

QString ModuleObject::DatabaseName() const
{
    return m_database ? m_database->Name() : QString();
}

QString ModuleObject::Version() const
{
    return SuiteVersion();
}

void ModuleObject::Terminate()
{
    databaseClose();
}

void ModuleObject::databaseOpen(const QString& path)
{
    databaseClose();
    // The path is made absolute first, so DatabaseName reports a full path even for relative
    // input. If opening throws, the module stays closed, since the old database was already
    // released.
    m_database = m_dbEngine->OpenDatabase(QFileInfo(path).absoluteFilePath());
}

void ModuleObject::databaseClose()
{
    if (m_database) {
        m_database->Close();
        // Resetting after Close makes a second call do nothing, so the destructor may safely
        // follow Terminate.
        m_database.reset();
    }
}

} // namespace suite
