/*
 * Field reads one column of a RecordsetCore by position. Fields builds one Field per column and
 * resolves names to positions. An open-addressed hash table, m_buckets, is keyed by a case-folded
 * name hash. Names that miss it are tried as qualified names through the SQL criteria translator,
 * and those results are cached in the core's fieldIndex. Lookups by C string use an extra 32-slot
 * cache keyed by the string's address and also hash the bytes directly, so a literal asked for on
 * every row is found without building a QString.
 */
#include "jet/Field.h"

#include "jet/engine/RecordsetCore.h"
#include "value/Conversions.h"

#include <cstring>

namespace jet {

const QString& Field::Name() const
{
    return m_core->columns[std::size_t(m_index)].name;
}

int Field::Type() const
{
    return m_core->columns[std::size_t(m_index)].type;
}

value::Variant Field::Value() const
{
    return m_core->value(m_index);
}

const QString& Field::SourceTable() const
{
    static const QString none;
    const auto& origins = m_core->columns[std::size_t(m_index)].origins;
    // The last entry of origins is taken as the source table; without origins a static empty
    // string is returned, so the reference stays valid.
    return origins.isEmpty() ? none : origins.last();
}

const QString& Field::SourceField() const
{
    return m_core->columns[std::size_t(m_index)].originColumn;
}

namespace {

// Hash of a name with its case folded, the same for UTF-16 and for ASCII bytes.
constexpr std::size_t HashStart = 14695981039346656037ULL;

std::size_t mix(std::size_t h, char16_t c)
{
    return (h ^ c) * 1099511628211ULL;
}

char16_t fold(char16_t c)
{
    // ASCII folds by hand so that lookup() hashes raw bytes to the same value that foldedHash
    // gives the UTF-16 name.
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return QChar(c).toCaseFolded().unicode();
}

std::size_t foldedHash(QStringView name)
{
    std::size_t h = HashStart;
    for (QChar c : name)
        h = mix(h, fold(c.unicode()));
    return h;
}

} // namespace

Fields::Fields(detail::RecordsetCore* core)
    : m_core(core)
{
    const int n = int(core->columns.size());
    for (int i = 0; i < n; ++i)
        m_fields.emplace_back(core, i);
    // The table size is the smallest power of two of at least 8 and at least twice the field count
    // (5 fields: 8 < 10, so 16). The power of two lets `& (size - 1)` replace a modulo. At most
    // half the slots are ever filled, so every probe ends at a -1.
    std::size_t size = 8;
    while (size < std::size_t(n) * 2)
        size *= 2;
    m_buckets.assign(size, -1);
    for (int i = 0; i < n; ++i) {
        const QString& name = core->columns[std::size_t(i)].name;
        const std::size_t hash = foldedHash(name);
        if (find(name, hash) >= 0)
            continue; // a second field of the same name is reached by position only
        std::size_t b = hash & (size - 1);
        // Linear probing: step to the next slot, wrapping around, until an empty one is found.
        while (m_buckets[b] >= 0)
            b = (b + 1) & (size - 1);
        m_buckets[b] = i;
    }
}

int Fields::find(QStringView name, std::size_t hash) const
{
    const std::size_t mask = m_buckets.size() - 1;
    // Probes from the hash slot until an empty slot; a match compares the names
    // case-insensitively, since different names can share a slot.
    for (std::size_t b = hash & mask; m_buckets[b] >= 0; b = (b + 1) & mask) {
        const int i = m_buckets[b];
        if (name.compare(m_core->columns[std::size_t(i)].name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Fields::indexOf(QStringView name) const
{
    const int i = find(name, foldedHash(name));
    // A name that is not a field name is tried as a qualified name ("Table.Column").
    return i >= 0 ? i : findQualified(name.toString());
}

// A qualified name resolves as in a query over these fields; resolved names are kept.
int Fields::findQualified(const QString& name) const
{
    // Cached results are keyed by the lowercased name and include misses (-1), so each distinct
    // name is translated at most once.
    if (auto it = m_core->fieldIndex.constFind(name.toLower()); it != m_core->fieldIndex.constEnd())
        return it.value();
    int found = -1;
    try {
        const sql::CriteriaTranslation t = sql::translateCriteria(name, m_core->columns);
        // Accepted only when the name translates to exactly one parameter that refers to a single
        // field: field 2 gives "?3", since parameters count from 1. Any other expression counts as
        // not found.
        if (t.fields.size() == 1 && t.sql == QStringLiteral("?") + QString::number(t.fields[0] + 1))
            found = t.fields[0];
    } catch (const value::Error&) {
        // A name that is no column expression is not found (-1).
    }
    m_core->fieldIndex.insert(name.toLower(), found);
    return found;
}

void Fields::notFound(const QString& name) const
{
    // Raises 3265; a null name (a bad position or argument) leaves the quoted name out of the
    // message.
    throw value::Error(value::err::ItemNotFound,
        QStringLiteral("Element ") + (name.isNull() ? QString() : QStringLiteral("'") + name + QStringLiteral("' "))
            + QStringLiteral("in dieser Auflistung nicht gefunden."));
}

Field& Fields::Item(int index)
{
    m_core->checkUsable();
    if (index < 0 || index >= int(m_fields.size()))
        notFound(QString());
    return m_fields[std::size_t(index)];
}

Field& Fields::Item(QStringView name)
{
    m_core->checkUsable();
    const int i = indexOf(name);
    if (i < 0)
        notFound(name.toString());
    return m_fields[std::size_t(i)];
}

Field& Fields::Item(const char* name)
{
    m_core->checkUsable();
    if (!name)
        notFound(QString());
    // Up to four places per address: a few names asked for in turn on every row do not evict
    // each other.
    const std::uint64_t spread = std::uint64_t(reinterpret_cast<std::uintptr_t>(name)) * 0x9E3779B97F4A7C15ULL;
    // Multiplying scatters nearby addresses; the top five bits of the 64-bit product pick one of
    // the 32 slots (0 to 31), and up to four consecutive slots are checked, wrapping around.
    const std::size_t first = std::size_t(spread >> 59);
    Recent* free = nullptr;
    for (std::size_t k = 0; k < 4; ++k) {
        Recent& recent = m_recent[(first + k) % m_recent.size()];
        if (recent.address == name) {
            // The address alone is not trusted. Comparing size + 1 characters includes the
            // terminator, so a text that has grown behind the same address (for example "Date" to
            // "DateTo") misses.
            if (std::strncmp(name, recent.text.constData(), std::size_t(recent.text.size()) + 1) == 0)
                return m_fields[std::size_t(recent.index)];
            // Same address with different text: that slot is reused for the new text.
            free = &recent;
            break;
        }
        if (!recent.address && !free)
            free = &recent;
    }
    Field& field = lookup(name);
    // With no matching and no empty slot among the four, the first slot is overwritten.
    Recent& slot = free ? *free : m_recent[first];
    slot.address = name;
    slot.text = QByteArray(name);
    // Stores the position, derived from where the field sits in m_fields, so a later hit indexes
    // m_fields directly.
    slot.index = int(&field - m_fields.data());
    return field;
}

Field& Fields::lookup(const char* name)
{
    std::size_t h = HashStart;
    std::size_t length = 0;
    for (const char* p = name; *p; ++p, ++length) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // A byte of 128 or more may be part of a multi-byte character, so the name is decoded as
        // UTF-8 and resolved by the QString path.
        if (c >= 128)
            return Item(QStringView(QString::fromUtf8(name)));
        h = mix(h, fold(c));
    }
    const std::size_t mask = m_buckets.size() - 1;
    for (std::size_t b = h & mask; m_buckets[b] >= 0; b = (b + 1) & mask) {
        const int i = m_buckets[b];
        const QString& candidate = m_core->columns[std::size_t(i)].name;
        // Only ASCII has been hashed, so a candidate of another length cannot match, and comparing
        // folded characters one by one stands in for the case-insensitive compare.
        if (std::size_t(candidate.size()) != length)
            continue;
        std::size_t k = 0;
        while (k < length && fold(candidate[qsizetype(k)].unicode()) == fold(static_cast<unsigned char>(name[k])))
            ++k;
        if (k == length)
            return m_fields[std::size_t(i)];
    }
    // A miss in the table still goes through Item(QStringView), which tries qualified names and
    // raises 3265 if those fail too.
    return Item(QStringView(QString::fromLatin1(name)));
}

Field& Fields::Item(const value::Variant& nameOrIndex)
{
    if (nameOrIndex.isString())
        return Item(QStringView(nameOrIndex.stringValue()));
    if (nameOrIndex.isNumber())
        return Item(int(value::CLng(nameOrIndex)));
    // Neither text nor number: 3420 on a closed recordset takes precedence over 3265.
    m_core->checkUsable();
    notFound(QString());
}

} // namespace jet
