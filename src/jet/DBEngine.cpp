/*
 * DBEngine opens and creates database files by handing one settings object, owned jointly through
 * a shared pointer, to every connection it opens. The settings start with the platform clock and
 * can be changed afterwards through the setters.
 */
#include "jet/DBEngine.h"

#include "jet/Database.h"
#include "jet/engine/Connection.h"
#include "platform/Clock.h"
#include "value/Conversions.h"

namespace jet {

// Adds nothing to detail::EngineSettings; being declared only here lets the header name Settings
// without including the engine internals.
struct DBEngine::Settings : detail::EngineSettings { };

DBEngine::DBEngine()
    : m_settings(std::make_shared<Settings>())
{
    // Default clock for the SQL functions Date() and Now(); setClock restores this same lambda
    // when given an empty function.
    m_settings->now = [] { return platform::clock().now(); };
}

DBEngine::~DBEngine() = default;

std::shared_ptr<Database> DBEngine::OpenDatabase(
    const QString& name, const value::Variant& options, const value::Variant& readOnly, const value::Variant& connect)
{
    Q_UNUSED(options);
    Q_UNUSED(connect);
    // Read-only only when the argument is present and converts to True; Missing, Empty or False
    // all open for writing.
    const bool ro = readOnly.hasValue() && value::CBool(readOnly);
    // Differs from CreateDatabase only in the flags: read-only as asked and false as the third
    // argument, where CreateDatabase passes false and true.
    return std::make_shared<Database>(detail::Connection::open(name, ro, false, m_settings));
}

std::shared_ptr<Database> DBEngine::CreateDatabase(const QString& name)
{
    return std::make_shared<Database>(detail::Connection::open(name, false, true, m_settings));
}

void DBEngine::setBusyTimeoutMs(int ms)
{
    m_settings->busyTimeoutMs = ms;
}

void DBEngine::setClock(std::function<value::Date()> now)
{
    // An empty function does not clear the clock but falls back to platform::clock(), so
    // m_settings->now is never left empty.
    m_settings->now = now ? std::move(now) : std::function<value::Date()>([] { return platform::clock().now(); });
}

} // namespace jet
