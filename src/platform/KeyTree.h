#pragma once
// A tree of registry-style keys: each key has named subkeys (kept in name order) and named typed values
// (kept in the order they were first written). Names compare without regard to case and keep the case
// they were created with. The tree has a plain text form, written and read by KeyTreeFile:
//
//   [Tarvelo\TLX5\Interface\Config]
//   "UseOld"="Boolean>False"
//   "Count"=dword:00000014
//   "Path"=expand:"%HOME%/x"
//   "Raw"=hex(3):01,ff
//
// A key line names the key's path from the root, levels joined by "\"; control characters and "%" in
// key names are written as %XX. Value names and texts are quoted with the escapes \\ \" \n \r \t and
// \xHH for other control characters.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

// Value types as the registry numbers them.
namespace reg {
inline constexpr quint32 REG_NONE = 0;
inline constexpr quint32 REG_SZ = 1;
inline constexpr quint32 REG_EXPAND_SZ = 2;
inline constexpr quint32 REG_BINARY = 3;
inline constexpr quint32 REG_DWORD = 4;
inline constexpr quint32 REG_MULTI_SZ = 7;
} // namespace reg

class KeyTree {
public:
    struct Value {
        QString name;
        quint32 type = reg::REG_NONE;
        QByteArray data;
        bool operator==(const Value&) const = default;
    };

    class Key {
    public:
        Key() = default;
        explicit Key(const QString& name)
            : m_name(name)
        {
        }

        const QString& name() const { return m_name; }
        const std::vector<Value>& values() const { return m_values; }
        const std::vector<Key>& subkeys() const { return m_subkeys; }

        const Key* subkey(const QString& name) const;
        Key* subkey(const QString& name);
        // The subkey of that name, created when absent.
        Key& ensureSubkey(const QString& name);
        // Removes a subkey with everything beneath it; false when there is none.
        bool removeSubkey(const QString& name);

        const Value* value(const QString& name) const;
        // Writes a value; an existing one keeps its place and the case of its name.
        void setValue(const QString& name, quint32 type, const QByteArray& data);
        // Removes a value of that name when present and writes it anew at the end of the order.
        void appendValue(const QString& name, quint32 type, const QByteArray& data);
        bool removeValue(const QString& name);

        bool operator==(const Key&) const = default;

    private:
        friend class KeyTree; // fromText fills the values directly

        QString m_name;
        std::vector<Value> m_values;
        std::vector<Key> m_subkeys;
    };

    Key& root() { return m_root; }
    const Key& root() const { return m_root; }
    // The key at a path of levels from the root; null when a level is missing. An empty path is the root.
    const Key* find(const QStringList& path) const;
    Key* find(const QStringList& path);
    // The key at a path, with every missing level created.
    Key& ensure(const QStringList& path);
    // Removes the key at a non-empty path with its subtree; false when it does not exist.
    bool remove(const QStringList& path);

    // The levels of a "\" separated key path; empty levels are dropped.
    static QStringList splitPath(const QString& path);
    static bool sameName(const QString& a, const QString& b);

    // Text values are stored as UTF-8 with a terminating NUL.
    static QByteArray textData(const QString& text);
    // The text of string data, up to its first NUL.
    static QString dataText(const QByteArray& data);

    QByteArray toText() const;
    // Reads the text form in time linear in its size. Lines that cannot be read are skipped; lines that
    // are not UTF-8 are read as Latin-1. damagedLines, when given, counts both kinds.
    static KeyTree fromText(const QByteArray& text, int* damagedLines = nullptr);

    bool operator==(const KeyTree&) const = default;

private:
    Key m_root;
};

} // namespace platform
