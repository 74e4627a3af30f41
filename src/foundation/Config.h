#pragma once
// The add-in's configuration: the section "Interface\Config" of the options store, in direct mode.
// Keys: UseOld, UseNew, ExcelManual (Booleans), LocalDir (retired text).

#include "foundation/Opt.h"

namespace foundation {

class Config {
public:
    Config();
    // Reads ExcelManual (no default) and UseNew (default False), then writes the store back, so both
    // keys are always stored afterwards; never throws.
    ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // As Opt::Item and Opt::setItem.
    value::Variant Item(const QString& key, const value::Variant& defaultValue = value::Variant::missing())
    {
        return m_store.Item(key, defaultValue);
    }
    void setItem(const QString& key, const value::Variant& item) { m_store.setItem(key, item); }

private:
    Opt m_store;
};

} // namespace foundation
