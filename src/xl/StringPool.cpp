/*
 * Interns texts. intern hashes the text and probes the open-addressed slot table linearly. It then
 * either returns the index of an equal stored text, or copies the characters through store and
 * appends an entry. Slots hold the entry index plus one, so zero marks a free slot. grow rebuilds
 * the table from the hashes kept in the entries and never rehashes characters. Copied characters
 * live in blocks that are never freed or moved, so views into them stay valid while the pool
 * lives.
 */
#include "xl/StringPool.h"

#include <algorithm>
#include <cstring>

namespace xl {

namespace {

// A shared block holds 32768 characters, and a text longer than a quarter of that (8192) gets a
// block of its own.
constexpr std::size_t BlockChars = std::size_t(1) << 15;

// A hash for the pool's own index: eight bytes a step, mixed at the end (texts in cells are short,
// and the index only needs its slots spread).
std::uint32_t hashOf(QStringView text)
{
    constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.utf16());
    std::size_t size = std::size_t(text.size()) * sizeof(char16_t);
    std::uint64_t hash = size * Multiplier;
    for (; size >= 8; bytes += 8, size -= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        hash = (hash ^ word) * Multiplier;
        hash ^= hash >> 29;
    }
    if (size > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, size);
        hash = (hash ^ word) * Multiplier;
    }
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    return std::uint32_t(hash);
}

}  // namespace

std::uint32_t StringPool::intern(QStringView text)
{
    // Keeps the table at most half full. On the first call both vectors are empty (0 >= 0), so the
    // 64-slot table is built here.
    if (m_entries.size() * 2 >= m_slots.size())
        grow();
    const std::uint32_t hash = hashOf(text);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = m_slots[i];
        if (slot == 0) {
            const auto index = std::uint32_t(m_entries.size());
            m_entries.push_back({store(text), std::uint32_t(text.size()), hash});
            m_slots[i] = index + 1;
            return index;
        }
        const Entry& e = m_entries[slot - 1];
        if (e.hash == hash && e.size == std::size_t(text.size())
            && std::equal(text.utf16(), text.utf16() + text.size(), e.text))
            return slot - 1;
    }
}

const char16_t* StringPool::store(QStringView text)
{
    const auto size = std::size_t(text.size());
    if (size == 0)
        return nullptr;
    char16_t* place;
    if (size > BlockChars / 4) {
        // A long text takes a block of its own; the current block stays open.
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
        place = m_blocks.back().get();
    } else {
        // A short text that does not fit starts a fresh shared block, and the old block's leftover
        // room is never used again.
        if (size > m_room) {
            m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(BlockChars));
            m_free = m_blocks.back().get();
            m_room = BlockChars;
        }
        place = m_free;
        m_free += size;
        m_room -= size;
    }
    std::memcpy(place, text.utf16(), size * sizeof(char16_t));
    return place;
}

void StringPool::grow()
{
    // Doubling keeps the size a power of two, which the masks rely on. Reinsertion follows entry
    // order, so no entry index changes.
    m_slots.assign(std::max<std::size_t>(64, m_slots.size() * 2), 0);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        std::size_t i = m_entries[index].hash & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = std::uint32_t(index + 1);
    }
}

}  // namespace xl
