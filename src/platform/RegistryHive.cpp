/*
 * Serves registry calls from two key trees. Keys under HKEY_CURRENT_USER at or below the settings
 * area path live in their own storage with that prefix cut off; every other key lives in the main
 * storage under a first component naming its root. Handles are numbers from addHandle() that map
 * to a root, a path and the access granted. Before each call, resolve() turns a root or handle
 * plus a subkey into such a target, checking access and that the handle's key still exists. Every
 * change goes through KeyTreeStorage::update(), and a storage error becomes ERROR_ACCESS_DENIED.
 */
#include "platform/RegistryHive.h"

#include "platform/SettingsStore.h"
#include "value/Error.h"

#include <algorithm>

namespace platform {

namespace {

constexpr quint32 AllAccess = 0xF003F;
// The access bits that change keys; read-only roots refuse them.
constexpr quint32 WriteAccess = reg::KEY_SET_VALUE | reg::KEY_CREATE_SUB_KEY;

bool isRoot(quint32 key)
{
    // Any value in this range counts as a root; rootName() names every one other than the first
    // three HKEY_USERS.
    return key >= reg::HKEY_CLASSES_ROOT && key <= reg::HKEY_USERS;
}

QString rootName(quint32 root)
{
    switch (root) {
    case reg::HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case reg::HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case reg::HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    default: return QStringLiteral("HKEY_USERS");
    }
}

const QStringList& settingsAreaPath()
{
    static const QStringList path = KeyTree::splitPath(QString::fromLatin1(reg::SettingsAreaPath));
    return path;
}

bool startsWith(const QStringList& path, const QStringList& prefix)
{
    // Names compare by KeyTree::sameName. A prefix longer than the path never matches, and an
    // empty prefix always does.
    if (path.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (!KeyTree::sameName(path[i], prefix[i]))
            return false;
    return true;
}

// True for HKEY_CURRENT_USER and its keys on the way to the settings area, which always exist.
bool onWayToSettingsArea(quint32 root, const QStringList& path)
{
    // Only paths shorter than the settings area path count, the empty path included. The area
    // itself and anything below it must exist in the settings storage.
    return root == reg::HKEY_CURRENT_USER && path.size() < settingsAreaPath().size()
        && startsWith(settingsAreaPath(), path);
}

RegistryHive* g_hive = nullptr;

} // namespace

RegistryHive::RegistryHive(std::shared_ptr<KeyTreeStorage> main, std::shared_ptr<KeyTreeStorage> settingsArea,
    std::vector<quint32> readOnlyRoots)
    : m_main(std::move(main))
    , m_settingsArea(std::move(settingsArea))
    , m_readOnlyRoots(std::move(readOnlyRoots))
{
}

bool RegistryHive::isReadOnly(quint32 root) const
{
    return std::find(m_readOnlyRoots.begin(), m_readOnlyRoots.end(), root) != m_readOnlyRoots.end();
}

RegistryHive::Place RegistryHive::place(const Handle& key) const
{
    // The settings storage sees paths relative to the area, so the area's own key is its empty
    // path.
    if (key.root == reg::HKEY_CURRENT_USER && startsWith(key.path, settingsAreaPath()))
        return {m_settingsArea.get(), key.path.mid(settingsAreaPath().size())};
    // In the main tree the root's name is the first component, which keeps the roots apart.
    return {m_main.get(), QStringList {rootName(key.root)} + key.path};
}

const KeyTree::Key* RegistryHive::keyAt(const Handle& key)
{
    const Place p = place(key);
    return p.storage->tree().find(p.path);
}

bool RegistryHive::exists(const Handle& key)
{
    // An empty path (a root itself) always exists, and so do the keys on the way to the settings
    // area, stored or not.
    return key.path.isEmpty() || onWayToSettingsArea(key.root, key.path) || keyAt(key);
}

int RegistryHive::resolve(quint32 key, const QString& subKey, quint32 needed, Handle& target)
{
    if (isRoot(key)) {
        // Roots are not handles: each is resolved afresh with all access, and only a read-only
        // root refuses write access here.
        if (isReadOnly(key) && (needed & WriteAccess))
            return reg::ERROR_ACCESS_DENIED;
        target = Handle {key, KeyTree::splitPath(subKey), AllAccess};
        return reg::ERROR_SUCCESS;
    }
    auto it = m_handles.find(key);
    if (it == m_handles.end())
        return reg::ERROR_INVALID_HANDLE;
    // Every access bit needed must have been granted when the handle was opened.
    if ((it->second.access & needed) != needed)
        return reg::ERROR_ACCESS_DENIED;
    // A handle whose key has been deleted since it was opened fails with ERROR_KEY_DELETED.
    if (!exists(it->second))
        return reg::ERROR_KEY_DELETED;
    target = it->second;
    target.path += KeyTree::splitPath(subKey);
    return reg::ERROR_SUCCESS;
}

quint32 RegistryHive::addHandle(const Handle& key, quint32 access)
{
    // Numbers step by 4 from m_nextHandle; closeKey() does not give a number back.
    const quint32 handle = m_nextHandle;
    m_nextHandle += 4;
    // The new handle keeps the access asked for, not the access of the handle it was opened from.
    m_handles[handle] = Handle {key.root, key.path, access};
    return handle;
}

int RegistryHive::change(const Handle& key, const std::function<void(KeyTree&, const QStringList&)>& edit)
{
    const Place p = place(key);
    try {
        // The edit runs on the storage's copy with the path inside that storage. When storing
        // throws value::Error, the stored tree stays as it was.
        p.storage->update([&](KeyTree& tree) { edit(tree, p.path); });
    } catch (const value::Error&) {
        return reg::ERROR_ACCESS_DENIED;
    }
    return reg::ERROR_SUCCESS;
}

int RegistryHive::openKey(quint32 key, const QString& subKey, quint32 access, quint32& opened)
{
    opened = 0;
    Handle target;
    // Opening needs no access on the parent handle; only a read-only root refuses write access on
    // the new handle.
    if (int rc = resolve(key, subKey, 0, target))
        return rc;
    if (!exists(target))
        return reg::ERROR_FILE_NOT_FOUND;
    if (isReadOnly(target.root) && (access & WriteAccess))
        return reg::ERROR_ACCESS_DENIED;
    opened = addHandle(target, access);
    return reg::ERROR_SUCCESS;
}

int RegistryHive::createKey(quint32 key, const QString& subKey, quint32 access, quint32& opened)
{
    opened = 0;
    Handle target;
    if (int rc = resolve(key, subKey, reg::KEY_CREATE_SUB_KEY, target))
        return rc;
    if (isReadOnly(target.root))
        return reg::ERROR_ACCESS_DENIED;
    // An existing key is opened as it is; a missing one is made by ensure() before the handle is
    // added.
    if (!exists(target))
        if (int rc = change(target, [](KeyTree& tree, const QStringList& path) { tree.ensure(path); }))
            return rc;
    opened = addHandle(target, access);
    return reg::ERROR_SUCCESS;
}

int RegistryHive::deleteKey(quint32 key, const QString& subKey)
{
    Handle target;
    if (int rc = resolve(key, subKey, reg::KEY_CREATE_SUB_KEY, target))
        return rc;
    // An empty subkey would delete the handle's own key or a root, so it is refused.
    if (KeyTree::splitPath(subKey).isEmpty() || isReadOnly(target.root))
        return reg::ERROR_ACCESS_DENIED;
    if (!exists(target))
        return reg::ERROR_FILE_NOT_FOUND;
    const KeyTree::Key* node = keyAt(target);
    // The settings area and the keys above it stay, and so does a key with subkeys: only a key
    // with no subkeys is deleted.
    const bool settingsAreaOrAbove
        = target.root == reg::HKEY_CURRENT_USER && startsWith(settingsAreaPath(), target.path);
    if (settingsAreaOrAbove || !node || !node->subkeys().empty())
        return reg::ERROR_ACCESS_DENIED;
    return change(target, [](KeyTree& tree, const QStringList& path) { tree.remove(path); });
}

int RegistryHive::enumKey(quint32 key, quint32 index, QString& name, qsizetype nameCapacity)
{
    name.clear();
    Handle target;
    if (int rc = resolve(key, {}, reg::KEY_ENUMERATE_SUB_KEYS, target))
        return rc;
    QStringList names;
    if (const KeyTree::Key* node = keyAt(target))
        for (const KeyTree::Key& sub : node->subkeys())
            names << sub.name();
    // Above the settings area, the next name of the area's path is added when it is not stored,
    // and the list is sorted again without regard to case. Enumeration thus shows the way down
    // even in an empty tree.
    if (onWayToSettingsArea(target.root, target.path)) {
        const QString next = settingsAreaPath()[target.path.size()];
        if (std::none_of(names.begin(), names.end(), [&](const QString& n) { return KeyTree::sameName(n, next); })) {
            names << next;
            std::sort(names.begin(), names.end(),
                [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        }
    }
    if (index >= quint32(names.size()))
        return reg::ERROR_NO_MORE_ITEMS;
    // The capacity must leave room for a terminating character: a name of 5 characters needs a
    // capacity of at least 6.
    if (names[index].size() >= nameCapacity)
        return reg::ERROR_MORE_DATA;
    name = names[index];
    return reg::ERROR_SUCCESS;
}

int RegistryHive::enumValue(quint32 key, quint32 index, QString& name, qsizetype nameCapacity, qsizetype dataCapacity)
{
    name.clear();
    Handle target;
    if (int rc = resolve(key, {}, reg::KEY_QUERY_VALUE, target))
        return rc;
    const KeyTree::Key* node = keyAt(target);
    if (!node || index >= node->values().size())
        return reg::ERROR_NO_MORE_ITEMS;
    const KeyTree::Value& v = node->values()[index];
    // Data may fill its capacity exactly, while a name needs one place more, as in enumKey().
    if (v.name.size() >= nameCapacity || v.data.size() > dataCapacity)
        return reg::ERROR_MORE_DATA;
    name = v.name;
    return reg::ERROR_SUCCESS;
}

int RegistryHive::queryValue(quint32 key, const QString& name, quint32& type, QByteArray& data, qsizetype capacity)
{
    type = reg::REG_NONE;
    data.clear();
    Handle target;
    if (int rc = resolve(key, {}, reg::KEY_QUERY_VALUE, target))
        return rc;
    const KeyTree::Key* node = keyAt(target);
    const KeyTree::Value* v = node ? node->value(name) : nullptr;
    if (!v)
        return reg::ERROR_FILE_NOT_FOUND;
    // The type is set even when ERROR_MORE_DATA follows; the data then stays empty.
    type = v->type;
    if (v->data.size() > capacity)
        return reg::ERROR_MORE_DATA;
    data = v->data;
    return reg::ERROR_SUCCESS;
}

int RegistryHive::setValue(quint32 key, const QString& name, quint32 type, const QByteArray& data)
{
    Handle target;
    if (int rc = resolve(key, {}, reg::KEY_SET_VALUE, target))
        return rc;
    return change(
        target, [&](KeyTree& tree, const QStringList& path) { tree.ensure(path).setValue(name, type, data); });
}

int RegistryHive::deleteValue(quint32 key, const QString& name)
{
    Handle target;
    if (int rc = resolve(key, {}, reg::KEY_SET_VALUE, target))
        return rc;
    const KeyTree::Key* node = keyAt(target);
    // A missing value is reported before any change, so nothing is written.
    if (!node || !node->value(name))
        return reg::ERROR_FILE_NOT_FOUND;
    return change(target, [&](KeyTree& tree, const QStringList& path) { tree.ensure(path).removeValue(name); });
}

int RegistryHive::closeKey(quint32 key)
{
    // Closing a root always succeeds; a second close of a handle gives ERROR_INVALID_HANDLE.
    if (isRoot(key))
        return reg::ERROR_SUCCESS;
    return m_handles.erase(key) ? reg::ERROR_SUCCESS : reg::ERROR_INVALID_HANDLE;
}

RegistryHive& registryHive()
{
    // The user's hive is made on first use; a hive set with setRegistryHive() takes its place
    // while it is not null.
    static RegistryHive userHive(userRegistryStorage(), userSettingsStorage());
    return g_hive ? *g_hive : userHive;
}

void setRegistryHive(RegistryHive* hive)
{
    g_hive = hive;
}

} // namespace platform
