#pragma once
// The cells of one row, sorted by column: an array that takes twelve bytes beside its cells (a
// std::vector takes 24), so that a row with its properties takes 24. A row filled in one step
// (assign) is allocated to its size; inserts grow it by half, at least by four cells. A row holds
// at most one cell per column, so its size never exceeds MaxColumns.

#include "xl/Cell.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

namespace xl {

#pragma pack(push, 4)
class CellRow {
public:
    using value_type = Cell;
    using iterator = Cell*;
    using const_iterator = const Cell*;
    using reverse_iterator = std::reverse_iterator<Cell*>;
    using const_reverse_iterator = std::reverse_iterator<const Cell*>;

    CellRow() = default;
    CellRow(const CellRow& other);
    CellRow(CellRow&& other) noexcept;
    CellRow& operator=(const CellRow& other);
    CellRow& operator=(CellRow&& other) noexcept;
    ~CellRow();

    iterator begin() { return m_data; }
    iterator end() { return m_data + m_size; }
    const_iterator begin() const { return m_data; }
    const_iterator end() const { return m_data + m_size; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    Cell* data() { return m_data; }
    const Cell* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }
    Cell& operator[](std::size_t i) { return m_data[i]; }
    const Cell& operator[](std::size_t i) const { return m_data[i]; }
    const Cell& front() const { return m_data[0]; }
    const Cell& back() const { return m_data[m_size - 1]; }

    // Replaces the cells with a copy of [first, last), allocated to its size.
    void assign(const Cell* first, const Cell* last);
    iterator insert(const_iterator at, const Cell& cell) { return insert(at, &cell, &cell + 1); }
    // Inserts a copy of [first, last), which must not lie in this row.
    iterator insert(const_iterator at, const Cell* first, const Cell* last);
    template <std::contiguous_iterator Cells>
    iterator insert(const_iterator at, Cells first, Cells last)
    {
        return insert(at, static_cast<const Cell*>(std::to_address(first)),
            static_cast<const Cell*>(std::to_address(last)));
    }
    iterator erase(const_iterator at) { return erase(at, at + 1); }
    iterator erase(const_iterator first, const_iterator last);
    void clear() { m_size = 0; }

private:
    void reallocate(std::size_t capacity);

    Cell* m_data = nullptr;
    std::uint16_t m_size = 0;
    std::uint16_t m_capacity = 0;
};
#pragma pack(pop)
static_assert(sizeof(CellRow) == 12, "a row's cell array is meant to take twelve bytes");

}  // namespace xl
