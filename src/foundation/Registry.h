#pragma once
// One registry key at a time under one of the four roots (platform::registryHive()): open it, upgrade
// its rights when a member needs more, enumerate subkeys and value names, create and delete subkeys,
// read and write texts and 32-bit numbers.
//
// Every failure raises value::Error with the registry's result code as its number: a failed open
// (also one caused by a member needing more rights) resets the object first and says
// "Key not opened: " and the path; the other failures say "Error " and the code.

#include "value/Variant.h"

#include <QString>

namespace foundation {

class Registry {
public:
    bool EOF_SubKey = false;
    bool EOF_ValueName = false;
    // Rights requested when the key is opened; KEY_QUERY_VALUE (1) after creation and KeyClose.
    quint32 AccessMode = 1;

    Registry() = default;
    // Closes a key left open (the handle would otherwise stay taken); never throws.
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    quint32 hKey() const { return m_hKey; }
    quint32 hCurrentKey() const { return m_hCurrentKey; }
    const QString& Key() const { return m_key; }
    const QString& SubKey() const { return m_subKey; }
    const QString& ValueName() const { return m_valueName; }

    // Closes the open key and resets: AccessMode 1, no root, no key, empty names.
    void KeyClose();
    void KeyOpenLocalMachine(const QString& szKey, bool Force = false);
    void KeyOpenCurrentUser(const QString& szKey, bool Force = false);
    void KeyOpenClassesRoot(const QString& szKey, bool Force = false);
    void KeyOpenUsers(const QString& szKey, bool Force = false);
    // Opens szKey under the root with AccessMode; Force creates a missing path first. A key still
    // open is closed first.
    void KeyOpen(quint32 hKey, const QString& szKey, bool Force = false);

    // Subkey enumeration in the registry's order: SubKey holds the name, "" with EOF_SubKey at the end.
    void SubKeyFirst();
    void SubKeyNext();
    // Creates a path of one or more levels beneath the open key.
    void SubKeyCreate(const QString& NewSubKey);
    // Deletes a subkey (without subkeys of its own) of the open key.
    void SubKeyDelete(const QString& name);
    // Value-name enumeration: ValueName holds the name, "" with EOF_ValueName at the end; a value
    // whose data exceeds 255 bytes raises 234.
    void ValueNameFirst();
    void ValueNameNext();
    void ValueNameDelete(const QString& name);

    // REG_SZ and REG_EXPAND_SZ give the text (not expanded), REG_DWORD the Long (6 from 0x80000000
    // up), other types Null. 2 when the value is missing, 234 for data over 1024 bytes.
    value::Variant Value(const QString& name);
    // Byte, Integer and Long are written as REG_DWORD (5 for a negative number), String as REG_SZ;
    // any other kind writes nothing and raises nothing.
    void setValue(const QString& name, const value::Variant& item);

private:
    void OpenKey(quint32 needed, bool force);

    quint32 m_hKey = 0;
    QString m_key;
    quint32 m_hCurrentKey = 0;
    QString m_subKey;
    QString m_valueName;
    quint32 m_subKeyIndex = 0;
    quint32 m_valueIndex = 0;
};

} // namespace foundation
