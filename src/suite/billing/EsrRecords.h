#pragma once
// The payments of an ESR file, read and checked whole before any is used, and kept compactly: a
// record costs less memory than its line in the file, so a file of 100 MB is held in less than that.
// Each payment is unpacked again as it is visited.

#include "suite/billing/EsrRecordFile.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace suite {

class EsrRecords {
public:
    EsrRecords() = default;
    // Reads the file (EsrRecordFile::Read) and raises its errors; then nothing is kept.
    explicit EsrRecords(QIODevice& in);

    qsizetype size() const { return qsizetype(m_records.size()); }
    bool isEmpty() const { return m_records.empty(); }
    EsrPayment at(qsizetype index) const;
    // For each record in file order, whether an earlier record of the file equals it in every column
    // (the line number apart), the reject code, reserve and charges among them. Worked out by
    // sorting, with four bytes a record, not a copy of them.
    std::vector<bool> repeats() const;

    // Visits the payments in file order; each one is unpacked when it is read.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = EsrPayment;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = EsrPayment;

        const_iterator(const EsrRecords* records, qsizetype index)
            : m_records(records)
            , m_index(index)
        {
        }
        EsrPayment operator*() const { return m_records->at(m_index); }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const EsrRecords* m_records;
        qsizetype m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    // One record: the code, participant and reference (39 digits) two digits to a byte, the other
    // texts as their characters, the dates as day numbers.
    struct Packed {
        std::int64_t amount; // ten-thousandths, a reversal below zero
        std::int32_t line;
        std::int32_t submitted;
        std::int32_t processed;
        std::int32_t credited;
        char digits[20];
        char bankReference[19];
        char rejectCode[1];
        char reserve[9];
        char charges[4];
    };
    static_assert(sizeof(Packed) <= 100, "a record must cost less than its line");

    std::vector<Packed> m_records;
};

} // namespace suite
