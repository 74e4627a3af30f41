#pragma once
// The registry: four root keys, keys by "\" paths beneath them, typed values, and handles opened
// with an access mask that each operation checks. The calls return the registry's result codes
// (0 success, 2 not found, 5 access denied, 6 invalid handle, 234 more data, 259 no more items,
// 1018 key deleted) instead of raising, as the registry functions do.
//
// The user's hive is the file registry.conf in userSettingsFolder(); the program-settings area
// (SettingsStore) appears in it as HKEY_CURRENT_USER\Software\Program Settings, so both views see
// the same settings. Keys under HKEY_LOCAL_MACHINE and HKEY_USERS are read-only for the user by
// default: opening them with write rights, or writing there, gives 5.
// Texts are stored as UTF-8, the code page of the system; sizes count bytes.

#include "platform/KeyTreeStorage.h"

#include <functional>
#include <map>
#include <memory>

namespace platform {

namespace reg {
inline constexpr quint32 HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr quint32 HKEY_CURRENT_USER = 0x80000001;
inline constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr quint32 HKEY_USERS = 0x80000003;

inline constexpr quint32 KEY_QUERY_VALUE = 1;
inline constexpr quint32 KEY_SET_VALUE = 2;
inline constexpr quint32 KEY_CREATE_SUB_KEY = 4;
inline constexpr quint32 KEY_ENUMERATE_SUB_KEYS = 8;

inline constexpr int ERROR_SUCCESS = 0;
inline constexpr int ERROR_FILE_NOT_FOUND = 2;
inline constexpr int ERROR_ACCESS_DENIED = 5;
inline constexpr int ERROR_INVALID_HANDLE = 6;
inline constexpr int ERROR_MORE_DATA = 234;
inline constexpr int ERROR_NO_MORE_ITEMS = 259;
inline constexpr int ERROR_KEY_DELETED = 1018;

// Where the program-settings area appears beneath HKEY_CURRENT_USER.
inline constexpr const char* SettingsAreaPath = "Software\\Program Settings";
} // namespace reg

class RegistryHive {
public:
    // main holds the four roots (top-level keys named "HKEY_CURRENT_USER" and so on); settingsArea is
    // the program-settings area. A storage that cannot be written makes a change fail with 5.
    RegistryHive(std::shared_ptr<KeyTreeStorage> main, std::shared_ptr<KeyTreeStorage> settingsArea,
        std::vector<quint32> readOnlyRoots = {reg::HKEY_LOCAL_MACHINE, reg::HKEY_USERS});
    RegistryHive(const RegistryHive&) = delete;
    RegistryHive& operator=(const RegistryHive&) = delete;

    // A root handle or an open key's handle as key; subKey may hold several levels ("" the key itself).
    int openKey(quint32 key, const QString& subKey, quint32 access, quint32& opened);
    // Opens the subkey, creating every missing level; needs KEY_CREATE_SUB_KEY on key.
    int createKey(quint32 key, const QString& subKey, quint32 access, quint32& opened);
    // Deletes a subkey that has no subkeys of its own (5 when it has); needs KEY_CREATE_SUB_KEY on key.
    int deleteKey(quint32 key, const QString& subKey);
    // The name of the subkey at index (in name order); 234 when the name needs more than
    // nameCapacity - 1 characters. Needs KEY_ENUMERATE_SUB_KEYS.
    int enumKey(quint32 key, quint32 index, QString& name, qsizetype nameCapacity = 256);
    // The name of the value at index (in the order written); 234 when the name needs more than
    // nameCapacity - 1 characters or the data more than dataCapacity bytes. Needs KEY_QUERY_VALUE.
    int enumValue(quint32 key, quint32 index, QString& name, qsizetype nameCapacity, qsizetype dataCapacity);
    // 2 when the value is missing, 234 when its data exceeds capacity bytes. Needs KEY_QUERY_VALUE.
    int queryValue(quint32 key, const QString& name, quint32& type, QByteArray& data, qsizetype capacity);
    // Needs KEY_SET_VALUE.
    int setValue(quint32 key, const QString& name, quint32 type, const QByteArray& data);
    // 2 when the value is missing. Needs KEY_SET_VALUE.
    int deleteValue(quint32 key, const QString& name);
    // Closing a root handle does nothing.
    int closeKey(quint32 key);

    // Keys opened and not yet closed.
    int openHandles() const { return int(m_handles.size()); }

private:
    struct Handle {
        quint32 root;
        QStringList path;
        quint32 access;
    };
    struct Place {
        KeyTreeStorage* storage;
        QStringList path; // in that storage's tree
    };

    // The target of subKey beneath key, after checking the needed rights on key.
    int resolve(quint32 key, const QString& subKey, quint32 needed, Handle& target);
    Place place(const Handle& key) const;
    const KeyTree::Key* keyAt(const Handle& key);
    bool exists(const Handle& key);
    bool isReadOnly(quint32 root) const;
    quint32 addHandle(const Handle& key, quint32 access);
    // Applies an edit to the tree that holds key (the path is the key's path in that tree).
    int change(const Handle& key, const std::function<void(KeyTree&, const QStringList&)>& edit);

    std::shared_ptr<KeyTreeStorage> m_main;
    std::shared_ptr<KeyTreeStorage> m_settingsArea;
    std::vector<quint32> m_readOnlyRoots;
    std::map<quint32, Handle> m_handles;
    quint32 m_nextHandle = 0x100;
};

// $XDG_CONFIG_HOME/tarvelo/registry.conf with the user's settings area; a host or test may set
// another (null restores it).
RegistryHive& registryHive();
void setRegistryHive(RegistryHive* hive);

} // namespace platform
