/*
 * Sets up the Remitex module with its name and file filter, and hands out its four helper objects.
 * Each helper is created on first request with the module itself and kept for the module's life.
 * The helpers and editors reach the open database through requiredDatabaseName and openStore,
 * which raise while no database is open.
 */
#include "suite/modules/RemitexModule.h"

#include "suite/remitex/ImportJournal.h"
#include "suite/remitex/PayData.h"
#include "suite/remitex/ReceiverList.h"
#include "suite/remitex/SenderList.h"
#include "suite/store/SqliteDb.h"
#include "value/Error.h"

namespace suite {

RemitexModule::RemitexModule()
    : DatabaseModule(QStringLiteral("Remitex"), QStringLiteral("Remitex (*.tdb5x)"))
{
}

RemitexModule::~RemitexModule() = default;

std::shared_ptr<ImportJournal> RemitexModule::ImportJournal()
{
    // One instance per module, so a caller holding an earlier pointer shares its state with later
    // callers.
    if (!m_importJournal)
        m_importJournal = std::make_shared<suite::ImportJournal>(*this);
    return m_importJournal;
}

std::shared_ptr<PayData> RemitexModule::PayData()
{
    if (!m_payData)
        m_payData = std::make_shared<suite::PayData>(*this);
    return m_payData;
}

std::shared_ptr<SenderList> RemitexModule::Senders()
{
    if (!m_senders)
        m_senders = std::make_shared<SenderList>(*this);
    return m_senders;
}

std::shared_ptr<ReceiverList> RemitexModule::Receivers()
{
    if (!m_receivers)
        m_receivers = std::make_shared<ReceiverList>(*this);
    return m_receivers;
}

QString RemitexModule::requiredDatabaseName() const
{
    const QString file = DatabaseName();
    // This relies on DatabaseName being "" while no database is open.
    if (file.isEmpty())
        throw value::Error(value::err::ObjectVariableNotSet, QStringLiteral("Keine Remitex Datenbank geöffnet."));
    return file;
}

std::unique_ptr<SqliteDb> RemitexModule::openStore() const
{
    // Each call creates a new SqliteDb, owned by the caller.
    return std::make_unique<SqliteDb>(requiredDatabaseName());
}

} // namespace suite
