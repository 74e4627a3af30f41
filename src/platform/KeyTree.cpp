/*
 * Implements the key tree and its text form. Subkeys stay sorted by case-insensitive name, so
 * findKey and ensureSubkey can binary-search with std::lower_bound, while values are searched
 * linearly and keep their write order. toText walks the tree depth-first through writeKey: a key
 * line, then values through quoted and valueText, then subkeys. fromText reads the lines back with
 * unquote, readValue and keyNameFromText, the inverses of quoted, valueText and keyNameText. A
 * line that fails to parse is counted and skipped rather than ending the read.
 */
#include "platform/KeyTree.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>

namespace platform {

namespace {

// The subkey order; it uses the same case-insensitive comparison as sameName, so a name that
// sameName calls equal sorts into the same place.
bool nameLess(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

template <typename Keys> auto findKey(Keys& keys, const QString& name)
{
    // lower_bound finds the first subkey not less than the name, and that key is a match only when
    // it compares equal. For example, "config" in [Alpha, Config] lands on Config and matches,
    // while "beta" lands on Config and yields end().
    auto it = std::lower_bound(
        keys.begin(), keys.end(), name, [](const KeyTree::Key& k, const QString& n) { return nameLess(k.name(), n); });
    return (it != keys.end() && KeyTree::sameName(it->name(), name)) ? it : keys.end();
}

// Two lowercase hex digits, zero-padded: 9 gives "09".
QString hex2(uint c)
{
    return QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0'));
}

// Wraps text in double quotes with backslash escapes, so a written value never holds a raw line
// break that would split its line.
QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            // Other control characters and DEL become \xHH, e.g. character 1 becomes \x01.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\x") + hex2(c.unicode());
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

// Reads a quoted text starting at pos (on the opening quote); pos ends after the closing quote.
bool unquote(const QString& line, qsizetype& pos, QString& out)
{
    // Fails unless pos is on an opening quote; out is cleared only after this check.
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // A backslash at the very end of the line has nothing to escape, so the text is
        // unterminated.
        if (++pos >= line.size())
            return false;
        switch (line[pos].unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'x': {
            bool ok = false;
            // For \x1f the two characters after x read as 0x1f; pos then skips them, and the
            // loop's ++pos moves past the last one.
            const uint code = line.mid(pos + 1, 2).toUInt(&ok, 16);
            if (!ok)
                return false;
            out += QChar(char16_t(code));
            pos += 2;
            break;
        }
        default: out += line[pos];
        }
    }
    // The line ended without a closing quote.
    return false;
}

// Escapes a key name for a key line. Control characters, DEL and % become %XX, so a literal %
// survives the round trip: "50%" becomes "50%25".
QString keyNameText(const QString& name)
{
    QString out;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('%'))
            out += QLatin1Char('%') + hex2(c.unicode());
        else
            out += c;
    }
    return out;
}

// Reverses keyNameText: a % followed by hex digits becomes that character and the digits are
// skipped, while a % not followed by hex digits is kept as is. "a%25b" gives "a%b".
QString keyNameFromText(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        const uint code = text[i] == QLatin1Char('%') ? text.mid(i + 1, 2).toUInt(&ok, 16) : 0;
        if (ok) {
            out += QChar(char16_t(code));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Picks the most readable form that reads back to the same bytes. A string type is written quoted
// only when its data is exactly UTF-8 text plus one NUL, because data with an inner NUL or no
// terminator would change on reading. Everything else falls back to hex(type):bytes.
QString valueText(const KeyTree::Value& v)
{
    const QString text = KeyTree::dataText(v.data);
    const bool plainText = KeyTree::textData(text) == v.data;
    if (v.type == reg::REG_SZ && plainText)
        return quoted(text);
    if (v.type == reg::REG_EXPAND_SZ && plainText)
        return QStringLiteral("expand:") + quoted(text);
    // DWORD data is little-endian: bytes 14 00 00 00 give 0x14 and "dword:00000014".
    if (v.type == reg::REG_DWORD && v.data.size() == 4) {
        quint32 n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | quint8(v.data[i]);
        return QStringLiteral("dword:%1").arg(n, 8, 16, QLatin1Char('0'));
    }
    QStringList bytes;
    for (char b : v.data)
        bytes << hex2(quint8(b));
    return QStringLiteral("hex(%1):").arg(v.type) + bytes.join(QLatin1Char(','));
}

// Parses the part after a value line's "=" into v, choosing the kind by prefix. The dword and hex
// branches return directly, while both quoted kinds fall through to unquote the rest.
bool readValue(const QString& form, KeyTree::Value& v)
{
    qsizetype pos = 0;
    QString text;
    if (form.startsWith(QLatin1Char('"'))) {
        v.type = reg::REG_SZ;
    } else if (form.startsWith(QStringLiteral("expand:"))) {
        v.type = reg::REG_EXPAND_SZ;
        // Skips the 7 characters of "expand:" so pos lands on the opening quote.
        pos = 7;
    } else if (form.startsWith(QStringLiteral("dword:"))) {
        bool ok = false;
        const quint32 n = form.mid(6).toUInt(&ok, 16);
        if (!ok)
            return false;
        v.type = reg::REG_DWORD;
        v.data.clear();
        // Stores the number little-endian, the reverse of valueText: 0x14 becomes bytes 14 00 00
        // 00.
        for (int i = 0; i < 4; ++i)
            v.data.append(char((n >> (8 * i)) & 0xff));
        return true;
    } else if (form.startsWith(QStringLiteral("hex("))) {
        const qsizetype close = form.indexOf(QStringLiteral("):"));
        bool ok = false;
        // close must lie past "hex(" so the type has at least one digit; otherwise ok stays false
        // and the line is rejected.
        if (close > 4)
            v.type = form.mid(4, close - 4).toUInt(&ok);
        if (!ok)
            return false;
        v.data.clear();
        const QString list = form.mid(close + 2);
        // Empty items are skipped, so "hex(3):" gives a value with empty data.
        for (const QString& b : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const uint byte = b.trimmed().toUInt(&ok, 16);
            if (!ok || byte > 0xff)
                return false;
            v.data.append(char(byte));
        }
        return true;
    } else {
        return false;
    }
    // The quoted text must end the form; any trailing characters make the line damaged.
    if (!unquote(form, pos, text) || pos != form.size())
        return false;
    v.data = KeyTree::textData(text);
    return true;
}

// Writes the key line and the values of key, then recurses into each subkey with its name added to
// the path. A key line is left out only for a root without values, so empty intermediate keys
// still get a line and are recreated on reading.
void writeKey(const KeyTree::Key& key, const QStringList& path, QString& out)
{
    if (!path.isEmpty() || !key.values().empty()) {
        QStringList levels;
        for (const QString& level : path)
            levels << keyNameText(level);
        out += QLatin1Char('[') + levels.join(QLatin1Char('\\')) + QStringLiteral("]\n");
    }
    for (const KeyTree::Value& v : key.values())
        out += quoted(v.name) + QLatin1Char('=') + valueText(v) + QLatin1Char('\n');
    for (const KeyTree::Key& sub : key.subkeys())
        writeKey(sub, path + QStringList {sub.name()}, out);
}

} // namespace

bool KeyTree::sameName(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

const KeyTree::Key* KeyTree::Key::subkey(const QString& name) const
{
    auto it = findKey(m_subkeys, name);
    return it == m_subkeys.end() ? nullptr : &*it;
}

KeyTree::Key* KeyTree::Key::subkey(const QString& name)
{
    auto it = findKey(m_subkeys, name);
    return it == m_subkeys.end() ? nullptr : &*it;
}

// Inserts at the lower_bound position so the subkeys stay sorted for later binary searches.
KeyTree::Key& KeyTree::Key::ensureSubkey(const QString& name)
{
    if (Key* existing = subkey(name))
        return *existing;
    auto at = std::lower_bound(
        m_subkeys.begin(), m_subkeys.end(), name, [](const Key& k, const QString& n) { return nameLess(k.name(), n); });
    return *m_subkeys.insert(at, Key(name));
}

bool KeyTree::Key::removeSubkey(const QString& name)
{
    auto it = findKey(m_subkeys, name);
    if (it == m_subkeys.end())
        return false;
    m_subkeys.erase(it);
    return true;
}

const KeyTree::Value* KeyTree::Key::value(const QString& name) const
{
    for (const Value& v : m_values)
        if (sameName(v.name, name))
            return &v;
    return nullptr;
}

// An existing value keeps its position and the case of its name; only its type and data are
// replaced.
void KeyTree::Key::setValue(const QString& name, quint32 type, const QByteArray& data)
{
    for (Value& v : m_values) {
        if (sameName(v.name, name)) {
            v.type = type;
            v.data = data;
            return;
        }
    }
    m_values.push_back(Value {name, type, data});
}

void KeyTree::Key::appendValue(const QString& name, quint32 type, const QByteArray& data)
{
    // Removing first moves a rewritten value to the end of the order.
    removeValue(name);
    m_values.push_back(Value {name, type, data});
}

bool KeyTree::Key::removeValue(const QString& name)
{
    auto it = std::find_if(m_values.begin(), m_values.end(), [&](const Value& v) { return sameName(v.name, name); });
    if (it == m_values.end())
        return false;
    m_values.erase(it);
    return true;
}

const KeyTree::Key* KeyTree::find(const QStringList& path) const
{
    // Walking from the root means an empty path returns the root itself.
    const Key* key = &m_root;
    for (const QString& level : path)
        if (!(key = key->subkey(level)))
            return nullptr;
    return key;
}

KeyTree::Key* KeyTree::find(const QStringList& path)
{
    // Reuses the const lookup; the pointer it returns points into this non-const tree.
    return const_cast<Key*>(static_cast<const KeyTree*>(this)->find(path));
}

KeyTree::Key& KeyTree::ensure(const QStringList& path)
{
    Key* key = &m_root;
    for (const QString& level : path)
        key = &key->ensureSubkey(level);
    return *key;
}

bool KeyTree::remove(const QStringList& path)
{
    // The root cannot be removed. For other paths, the parent is found from all levels but the
    // last, and that last level is removed from it.
    if (path.isEmpty())
        return false;
    Key* parent = find(path.mid(0, path.size() - 1));
    return parent && parent->removeSubkey(path.last());
}

QStringList KeyTree::splitPath(const QString& path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QByteArray KeyTree::textData(const QString& text)
{
    QByteArray data = text.toUtf8();
    // One NUL follows the UTF-8 bytes: "ab" becomes 61 62 00.
    data.append('\0');
    return data;
}

QString KeyTree::dataText(const QByteArray& data)
{
    const qsizetype nul = data.indexOf('\0');
    // Data without a NUL is taken whole as text.
    return QString::fromUtf8(nul < 0 ? data : data.left(nul));
}

QByteArray KeyTree::toText() const
{
    // The comment line starts with ";", so fromText skips it.
    QString out = QStringLiteral("; Settings of the Tarvelo programs. Each save replaces this file in one step.\n");
    writeKey(m_root, {}, out);
    return out.toUtf8();
}

KeyTree KeyTree::fromText(const QByteArray& text, int* damagedLines)
{
    KeyTree tree;
    int damaged = 0;
    // The values read into the current key so far, by name folded to lower case: a later value of the
    // same name replaces the earlier one as appendValue does, without a search through the key.
    Key* current = &tree.m_root;
    QHash<QString, qsizetype> seen;
    // Switches to a key and rebuilds seen from the values it already holds. A key named again
    // later in the file, or reordered by appendValue, still has its duplicates caught.
    const auto startKey = [&](Key& key) {
        current = &key;
        seen.clear();
        for (qsizetype i = 0; i < qsizetype(key.m_values.size()); ++i)
            seen.insert(key.m_values[i].name.toCaseFolded(), i);
    };
    // The <= makes a last line without a newline still count. After a final newline it yields one
    // empty line, which is skipped.
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView bytes(text.constData() + start, end - start);
        start = end + 1;
        // Accepts CRLF line endings.
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // A fresh decoder for each line, so one bad line's error state does not carry into the
        // next.
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString line = utf8.decode(bytes);
        if (utf8.hasError()) {
            // Not UTF-8: a line written by another program in Latin-1 keeps its umlauts.
            line = QString::fromLatin1(bytes);
            ++damaged;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            QStringList path;
            // An empty key line "[]" gives an empty path and selects the root.
            for (const QString& level : splitPath(line.mid(1, line.size() - 2)))
                path << keyNameFromText(level);
            startKey(tree.ensure(path));
            continue;
        }
        qsizetype pos = 0;
        Value v;
        // A value line is a quoted name, "=" right after it, then a value form; spaces around "="
        // make it damaged.
        if (!unquote(line, pos, v.name) || pos >= line.size() || line[pos] != QLatin1Char('=')
            || !readValue(line.mid(pos + 1), v)) {
            ++damaged;
            continue;
        }
        const QString folded = v.name.toCaseFolded();
        if (seen.contains(folded)) {
            // A duplicate goes through appendValue, which moves it to the end, so the stored
            // indices shift and seen must be rebuilt.
            current->appendValue(v.name, v.type, v.data);
            startKey(*current);
        } else {
            // A new name is recorded at the index it is about to take and pushed directly.
            seen.insert(folded, qsizetype(current->m_values.size()));
            current->m_values.push_back(std::move(v));
        }
    }
    if (damagedLines)
        *damagedLines = damaged;
    return tree;
}

} // namespace platform
