#pragma once
// The shared-string part of a saved workbook (xl/sharedStrings.xml): the texts of the streamed cells,
// each once, in the order the cells first use them. A text cell names its text by its place in the
// table, so a code or text that repeats down a sheet is written once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace xl {

class StringPool;

namespace xlsx {

class SharedStringTable {
public:
    using Sink = std::function<void(const char* data, std::size_t size)>;

    // pool: the workbook's texts, which the cells name by their index.
    explicit SharedStringTable(const StringPool& pool);

    // The place of a text of the pool in the table, given on its first use; counts the reference.
    std::uint32_t place(std::uint32_t poolIndex)
    {
        if (poolIndex >= m_places.size())
            m_places.resize(std::size_t(poolIndex) + 1, Unplaced);
        std::uint32_t& at = m_places[poolIndex];
        if (at == Unplaced) {
            at = std::uint32_t(m_texts.size());
            m_texts.push_back(poolIndex);
        }
        ++m_references;
        return at;
    }

    // The part's XML.
    void write(const Sink& sink) const;

private:
    static constexpr std::uint32_t Unplaced = std::numeric_limits<std::uint32_t>::max();

    const StringPool& m_pool;
    std::vector<std::uint32_t> m_places; // per index of the pool
    std::vector<std::uint32_t> m_texts; // per place, the pool's index
    std::uint64_t m_references = 0;
};

} // namespace xlsx
} // namespace xl
