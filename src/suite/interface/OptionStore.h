#pragma once
// The suite's option store (SuiteInterface.Options): typed values by section and key, kept in the
// settings storage as the type name, ">" and the text ("Boolean>True", "Long>12", "String>abc").

#include "value/Variant.h"

#include <memory>

namespace suite {

class SettingsStorage;

class OptionStore : public value::Object {
public:
    explicit OptionStore(std::shared_ptr<SettingsStorage> storage)
        : m_storage(std::move(storage))
    {
    }

    // The stored value in its type; Empty when the key is not stored. A value without a type name
    // reads as a String.
    value::Variant Get(const QString& section, const QString& key) const;
    // Stores Boolean, Integer, Long, Double, Currency, Date and String values; others raise error 13.
    void Set(const QString& section, const QString& key, const value::Variant& v);

private:
    std::shared_ptr<SettingsStorage> m_storage;
};

} // namespace suite
