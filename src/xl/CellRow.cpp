/*
 * Keeps a row's cells in a raw buffer from operator new. Cells are never constructed or destroyed,
 * only copied with memcpy and memmove. Every growth goes through reallocate, which enforces the
 * 65,535-cell cap.
 */
#include "xl/CellRow.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace xl {

namespace {

constexpr std::size_t MaxCells = 0xFFFF;

// Zero cells get no buffer, so an empty row holds a null pointer.
Cell* allocate(std::size_t count)
{
    return count == 0 ? nullptr : static_cast<Cell*>(::operator new(count * sizeof(Cell)));
}

}  // namespace

CellRow::CellRow(const CellRow& other)
{
    assign(other.begin(), other.end());
}

CellRow::CellRow(CellRow&& other) noexcept
    : m_data(other.m_data)
    , m_size(other.m_size)
    , m_capacity(other.m_capacity)
{
    other.m_data = nullptr;
    other.m_size = 0;
    other.m_capacity = 0;
}

CellRow& CellRow::operator=(const CellRow& other)
{
    if (this != &other)
        assign(other.begin(), other.end());
    return *this;
}

// The row's own buffer is freed before it takes over the other's.
CellRow& CellRow::operator=(CellRow&& other) noexcept
{
    if (this != &other) {
        ::operator delete(m_data);
        m_data = other.m_data;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_data = nullptr;
        other.m_size = 0;
        other.m_capacity = 0;
    }
    return *this;
}

CellRow::~CellRow()
{
    ::operator delete(m_data);
}

void CellRow::reallocate(std::size_t capacity)
{
    // The limit is checked before anything is allocated or freed, so a throw leaves the row as it
    // was.
    if (capacity > MaxCells)
        throw std::length_error("a row holds at most 65,535 cells");
    Cell* data = allocate(capacity);
    if (m_size > 0)
        std::memcpy(static_cast<void*>(data), m_data, m_size * sizeof(Cell));
    ::operator delete(m_data);
    m_data = data;
    m_capacity = std::uint16_t(capacity);
}

void CellRow::assign(const Cell* first, const Cell* last)
{
    const auto count = std::size_t(last - first);
    if (count != m_capacity) {
        // m_size goes to 0 first so reallocate copies none of the cells that are about to be
        // overwritten.
        m_size = 0;
        reallocate(count);
    }
    if (count > 0)
        std::memcpy(static_cast<void*>(m_data), first, count * sizeof(Cell));
    m_size = std::uint16_t(count);
}

CellRow::iterator CellRow::insert(const_iterator at, const Cell* first, const Cell* last)
{
    const auto offset = std::size_t(at - m_data);
    const auto count = std::size_t(last - first);
    if (count == 0)
        return m_data + offset;
    const std::size_t needed = m_size + count;
    if (needed > m_capacity) {
        // Rows grow by half rather than double: most rows stop at a few cells.
        const std::size_t grown = m_size + std::max<std::size_t>(4, m_size / 2);
        // With 10 cells in a capacity of 10, inserting one needs 11 and grows to 10 + max(4, 5) =
        // 15. A need above MaxCells is passed as is, so reallocate throws.
        reallocate(needed > MaxCells ? needed : std::min(MaxCells, std::max(needed, grown)));
    }
    Cell* place = m_data + offset;
    // The tail from the insertion point moves right by count, then the new cells are copied into
    // the gap.
    std::memmove(static_cast<void*>(place + count), place, (m_size - offset) * sizeof(Cell));
    std::memcpy(static_cast<void*>(place), first, count * sizeof(Cell));
    m_size = std::uint16_t(m_size + count);
    return place;
}

CellRow::iterator CellRow::erase(const_iterator first, const_iterator last)
{
    Cell* from = m_data + (first - m_data);
    const auto count = std::size_t(last - first);
    if (count > 0) {
        std::memmove(static_cast<void*>(from), from + count, std::size_t(end() - (from + count)) * sizeof(Cell));
        m_size = std::uint16_t(m_size - count);
    }
    return from;
}

}  // namespace xl
