#pragma once
// The texts of a workbook, each stored once: their characters in large blocks, an entry of sixteen
// bytes per text and an open-addressed index of four bytes a slot, so that a text costs little more
// than its characters. Texts stay until the workbook ends.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace xl {

class StringPool {
public:
    StringPool() = default;
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;

    // The index of the text, added when the pool does not hold it yet.
    std::uint32_t intern(QStringView text);
    QString at(std::uint32_t index) const { return view(index).toString(); }
    // Valid while the pool lives.
    QStringView view(std::uint32_t index) const
    {
        const Entry& e = m_entries[index];
        return QStringView(e.text, qsizetype(e.size));
    }
    int count() const { return int(m_entries.size()); }

private:
    struct Entry {
        const char16_t* text;
        std::uint32_t size;
        std::uint32_t hash;
    };

    const char16_t* store(QStringView text);
    void grow();

    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_slots; // entry index + 1, 0 for a free slot; a power of two long
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    char16_t* m_free = nullptr; // the unused end of the last block
    std::size_t m_room = 0;
};

}  // namespace xl
