#include "foundation/Config.h"

namespace foundation {

Config::Config()
{
    m_store.Init(std::nullopt, std::nullopt, QStringLiteral("Config"), true);
}

Config::~Config()
{
    try {
        m_store.Item(QStringLiteral("ExcelManual"));
        m_store.Item(QStringLiteral("UseNew"), false);
    } catch (...) {
        // A destructor must not throw; settings that cannot be written keep their old values.
    }
}

} // namespace foundation
