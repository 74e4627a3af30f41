#pragma once
// The add-in's typed settings: one section of the per-user program-settings area
// (platform::settings()), cached in memory, written at once (direct mode) or when written back.
//
// Each value is stored as its type name, ">" and its text under the current regional settings
// ("Boolean>True", "Long>20", "Null>"); only the first ">" separates. Type names: String, Long,
// Integer, Currency, Double, Single, Boolean, Date, Byte, Decimal, Variant, Null; any other value
// (Empty included) is stored as String. Stored texts never fail to decode: an unknown or missing type
// name gives the text, a failed conversion the Integer 0 (False for Boolean). "Decimal" decodes to a
// Double, the closest kind this system has.
//
// The write-back (Update, and the release of the store) writes the whole section in one step: the
// keys deleted since the last load are removed and every cached key is written again, moved to the
// end of the section in cache order. A write-back that fails leaves the stored section as it was.
// The write-back lets the host process pending events (platform::eventPump()) after each key and at
// the end.

#include "foundation/OptItems.h"

#include <QString>
#include <optional>

namespace foundation {

class Opt {
public:
    // Paths "Tarvelo\TLX5", "Interface", "Options" (section "Interface\Options"), deferred mode; nothing
    // is read before Init or the first access.
    Opt();
    // Writes the cache back (loading the section first when it was never loaded); never throws.
    ~Opt();
    Opt(const Opt&) = delete;
    Opt& operator=(const Opt&) = delete;

    // Replaces the path parts that are given, sets the mode and loads the section; changes not yet
    // written back are dropped.
    void Init(const std::optional<QString>& thisBasePath = std::nullopt,
        const std::optional<QString>& thisModulePath = std::nullopt,
        const std::optional<QString>& thisFolderPath = std::nullopt, bool thisDirectMode = false);

    const QString& BasePath() const { return m_basePath; }
    const QString& ProgPath() const { return m_progPath; }
    const QString& OptionsPath() const { return m_optionsPath; }
    const QString& FullPath() const { return m_fullPath; }
    const QString& AppName() const { return m_appName; }

    // The cache, loaded first when absent. Entries added here are written at the next write-back.
    OptItems& Items();
    // The key's value: in direct mode decoded from the stored text, in deferred mode the cached value
    // (Empty when not cached). With a default, the value's text is decoded again with the default's
    // type when the text names none; the default's value is never used. The key is cached afterwards
    // (moved to the end), so it is written at the next write-back even when it was missing.
    // Error 94 when the value is Null and a default is given.
    value::Variant Item(const QString& key, const value::Variant& defaultValue = value::Variant::missing());
    // Caches the value under the key (moved to the end); direct mode stores it at once, raising what
    // the store or the value's text conversion raises (13 for a value without text).
    void setItem(const QString& key, const value::Variant& item);
    // Removes the key; direct mode deletes it from the section at once and passes the store's Error 5
    // for a key that is not stored (the cache is then unchanged).
    void ItemDel(const QString& key);
    // Deletes the whole section at once (in both modes, errors ignored) and starts an empty cache.
    void ItemDelAll();
    // Writes the cache back, errors ignored; the next access loads the section again.
    void Update();

private:
    void SplitFullPath();
    void LoadItems();
    void SaveItems();
    OptItems& cache();
    static void pumpEvents();

    QString m_basePath;
    QString m_progPath;
    QString m_optionsPath;
    QString m_fullPath;
    QString m_appName;
    QString m_section;
    std::optional<OptItems> m_cache;
    QStringList m_deletedKeys;
    bool m_directMode = false;
};

} // namespace foundation
