/*
 * Wraps one open registry key reached through platform::registryHive(). KeyOpen remembers a root
 * and path, and each operation calls OpenKey with the access right it needs. OpenKey keeps the
 * handle while AccessMode covers that right; otherwise it reopens the key with the widened mode,
 * so rights pile up until KeyClose resets them. Enumerations keep their own indices and report the
 * end through EOF flags. Other hive failures are raised as value::Error carrying the hive's code.
 */
#include "foundation/Registry.h"

#include "platform/RegistryHive.h"
#include "value/Error.h"

namespace foundation {

using namespace platform::reg;
using value::Variant;

namespace {

constexpr qsizetype NameBuffer = 255;
constexpr qsizetype EnumDataBuffer = 255;
constexpr qsizetype ValueBuffer = 1024;

// The hive's return code becomes the error number, and the message is "Error " followed by that
// code.
[[noreturn]] void raise(int code)
{
    throw value::Error(code, QStringLiteral("Error %1").arg(code));
}

} // namespace

Registry::~Registry()
{
    if (m_hCurrentKey)
        platform::registryHive().closeKey(m_hCurrentKey);
}

void Registry::KeyClose()
{
    if (m_hCurrentKey)
        platform::registryHive().closeKey(m_hCurrentKey);
    AccessMode = KEY_QUERY_VALUE;
    m_hKey = 0;
    m_hCurrentKey = 0;
    m_key.clear();
    m_subKey.clear();
    m_valueName.clear();
}

void Registry::KeyOpenLocalMachine(const QString& szKey, bool Force)
{
    KeyOpen(HKEY_LOCAL_MACHINE, szKey, Force);
}
void Registry::KeyOpenCurrentUser(const QString& szKey, bool Force)
{
    KeyOpen(HKEY_CURRENT_USER, szKey, Force);
}
void Registry::KeyOpenClassesRoot(const QString& szKey, bool Force)
{
    KeyOpen(HKEY_CLASSES_ROOT, szKey, Force);
}
void Registry::KeyOpenUsers(const QString& szKey, bool Force)
{
    KeyOpen(HKEY_USERS, szKey, Force);
}

void Registry::KeyOpen(quint32 hKey, const QString& szKey, bool Force)
{
    if (m_hCurrentKey) {
        platform::registryHive().closeKey(m_hCurrentKey);
        m_hCurrentKey = 0;
    }
    m_hKey = hKey;
    m_key = szKey;
    // Needing no extra right keeps the AccessMode left by earlier calls; only KeyClose resets it.
    OpenKey(0, Force);
}

void Registry::OpenKey(quint32 needed, bool force)
{
    platform::RegistryHive& hive = platform::registryHive();
    if (m_hCurrentKey) {
        // A right already in AccessMode needs no reopen; e.g. KEY_SET_VALUE after a Value call
        // closes the handle and reopens it with both rights.
        if ((AccessMode & needed) == needed)
            return;
        hive.closeKey(m_hCurrentKey);
        m_hCurrentKey = 0;
        AccessMode |= needed;
    }
    quint32 opened = 0;
    int rc = hive.openKey(m_hKey, m_key, AccessMode, opened);
    // After a failed open with force, the key is created using KEY_CREATE_SUB_KEY, that right is
    // added to the mode, and the open is retried once.
    if (rc != ERROR_SUCCESS && force) {
        AccessMode |= KEY_CREATE_SUB_KEY;
        quint32 created = 0;
        rc = hive.createKey(m_hKey, m_key, KEY_CREATE_SUB_KEY, created);
        if (rc == ERROR_SUCCESS) {
            hive.closeKey(created);
            rc = hive.openKey(m_hKey, m_key, AccessMode, opened);
        }
    }
    // KeyClose clears the path, so the key text is copied first for the message.
    if (rc != ERROR_SUCCESS) {
        const QString key = m_key;
        KeyClose();
        throw value::Error(rc, QStringLiteral("Key not opened: ") + key);
    }
    m_hCurrentKey = opened;
}

void Registry::SubKeyFirst()
{
    m_subKeyIndex = 0;
    SubKeyNext();
}

void Registry::SubKeyNext()
{
    OpenKey(KEY_ENUMERATE_SUB_KEYS, false);
    QString name;
    const int rc = platform::registryHive().enumKey(m_hCurrentKey, m_subKeyIndex++, name, NameBuffer);
    m_subKey.clear();
    // The flag is set before the result is checked, so a raised error also leaves it true with no
    // current name.
    EOF_SubKey = true;
    if (rc == ERROR_NO_MORE_ITEMS)
        return;
    if (rc != ERROR_SUCCESS)
        raise(rc);
    m_subKey = name;
    EOF_SubKey = false;
}

void Registry::ValueNameFirst()
{
    m_valueIndex = 0;
    ValueNameNext();
}

void Registry::ValueNameNext()
{
    OpenKey(KEY_ENUMERATE_SUB_KEYS, false);
    QString name;
    const int rc = platform::registryHive().enumValue(m_hCurrentKey, m_valueIndex++, name, NameBuffer, EnumDataBuffer);
    m_valueName.clear();
    EOF_ValueName = true;
    if (rc == ERROR_NO_MORE_ITEMS)
        return;
    if (rc != ERROR_SUCCESS)
        raise(rc);
    m_valueName = name;
    EOF_ValueName = false;
}

void Registry::SubKeyCreate(const QString& NewSubKey)
{
    OpenKey(KEY_CREATE_SUB_KEY, false);
    quint32 created = 0;
    if (const int rc = platform::registryHive().createKey(m_hCurrentKey, NewSubKey, KEY_CREATE_SUB_KEY, created))
        raise(rc);
    platform::registryHive().closeKey(created);
}

void Registry::SubKeyDelete(const QString& name)
{
    OpenKey(KEY_CREATE_SUB_KEY, false);
    if (const int rc = platform::registryHive().deleteKey(m_hCurrentKey, name))
        raise(rc);
}

void Registry::ValueNameDelete(const QString& name)
{
    OpenKey(KEY_SET_VALUE, false);
    if (const int rc = platform::registryHive().deleteValue(m_hCurrentKey, name))
        raise(rc);
}

Variant Registry::Value(const QString& name)
{
    OpenKey(KEY_QUERY_VALUE, false);
    quint32 type = 0;
    QByteArray data;
    if (const int rc = platform::registryHive().queryValue(m_hCurrentKey, name, type, data, ValueBuffer))
        raise(rc);
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: return QString::fromUtf8(data.left(data.size() - 1)); // without the terminating NUL
    case REG_DWORD: {
        quint32 n = 0;
        // Up to four bytes are read little-endian, the last byte first; e.g. bytes 01 02 00 00
        // give 0x0201 = 513.
        for (qsizetype i = qMin<qsizetype>(data.size(), 4) - 1; i >= 0; --i)
            n = (n << 8) | quint8(data[i]);
        // Values from 0x80000000 up do not fit the signed Long and raise Overflow.
        if (n >= 0x80000000u)
            throw value::Error(value::err::Overflow);
        return Variant::longValue(qint32(n));
    }
    default: return Variant::null();
    }
}

void Registry::setValue(const QString& name, const Variant& item)
{
    OpenKey(KEY_SET_VALUE, false);
    quint32 type = 0;
    QByteArray data;
    switch (item.kind()) {
    case Variant::Kind::Byte:
    case Variant::Kind::Integer:
    case Variant::Kind::Long: {
        // Byte, Integer and Long are written as four little-endian bytes; e.g. 300 gives 2C 01 00
        // 00.
        qint64 n = item.integralValue();
        // Negative numbers raise InvalidProcedureCall before anything is written.
        if (n < 0)
            throw value::Error(value::err::InvalidProcedureCall);
        for (int i = 0; i < 4; ++i, n /= 256)
            data.append(char(n % 256));
        type = REG_DWORD;
        break;
    }
    case Variant::Kind::String:
        data = platform::KeyTree::textData(item.stringValue());
        type = REG_SZ;
        break;
    // Other kinds write nothing and raise nothing, although the key may already have been reopened
    // with KEY_SET_VALUE.
    default: return;
    }
    if (const int rc = platform::registryHive().setValue(m_hCurrentKey, name, type, data))
        raise(rc);
}

} // namespace foundation
