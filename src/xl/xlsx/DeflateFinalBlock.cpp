/*
 * Finds where the final block of a raw DEFLATE stream begins and ends, in bits, without producing
 * any output. deflateFinalBlock walks the blocks in order. Stored blocks are jumped over by their
 * length. For Huffman blocks, skipCodes decodes each code only to learn how many bits to drop,
 * using either the fixed tables or tables that readDynamicCodes builds. Table packs each symbol's
 * total bit count into a two-level lookup, so a literal, a length or a distance is passed in one
 * skip. BitReader supplies the bits least significant first. Any malformed header, code or length,
 * or reading past the data, gives std::nullopt.
 */
#include "xl/xlsx/DeflateFinalBlock.h"

#include <array>
#include <bit>
#include <cstring>

namespace xl::xlsx {

namespace {

// Bits of the stream, least significant first, read eight bytes at a time. After refill() at least
// 56 bits are buffered; bits above the count may hold the next byte's low bits, which the next
// refill ORs in again at the same place.
class BitReader {
public:
    BitReader(const unsigned char* data, std::size_t size)
        : m_begin(data)
        , m_next(data)
        , m_end(data + size)
    {
    }

    // False once the reading has gone well past the stream's last byte (a refill reads up to 8
    // bytes beyond the bits it counts, and counts up to 7 bytes beyond the bits that were used).
    bool inside() const { return m_next <= m_end + 8; }

    // Reads eight bytes but advances only by the whole bytes that fit above m_count. The new count
    // equals m_count | 56. For example, count 10 advances 6 bytes (48 bits), giving 58, which is
    // 10|56; count 0 advances 7 bytes, giving 56.
    void refill()
    {
        std::uint64_t word;
        std::memcpy(&word, m_next, sizeof word);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        // Bits already buffered above m_count came from the same bytes, so ORing them again leaves
        // them unchanged.
        m_buffer |= word << m_count;
        m_next += (63 - m_count) >> 3;
        m_count |= 56;
    }

    std::uint32_t peek() const { return std::uint32_t(m_buffer); }
    void skip(unsigned bits)
    {
        m_buffer >>= bits;
        m_count -= bits;
    }
    std::uint32_t take(unsigned bits)
    {
        // bits must stay at most 32, the width returned and the width peek exposes.
        const std::uint32_t value = std::uint32_t(m_buffer & ((std::uint64_t(1) << bits) - 1));
        skip(bits);
        return value;
    }

    // Bits consumed from the stream: the bytes passed, minus the bits still buffered.
    std::uint64_t position() const { return std::uint64_t(m_next - m_begin) * 8 - m_count; }
    // Continues at a byte boundary.
    void seek(std::size_t byte)
    {
        // Drops the buffer, so position() becomes exactly byte * 8.
        m_next = m_begin + byte;
        m_buffer = 0;
        m_count = 0;
    }

private:
    const unsigned char* m_begin;
    const unsigned char* m_next;
    const unsigned char* m_end;
    std::uint64_t m_buffer = 0;
    unsigned m_count = 0;
};

// A decoding table entry: the bits to skip (the code's bits in this level and the extra bits of a
// length or distance), what the code is, and its symbol or, for a subtable, its offset.
enum Kind : std::uint32_t { Invalid = 0, Literal, Length, End, Subtable };

constexpr std::uint32_t entry(Kind kind, unsigned bits, unsigned value)
{
    // Packed as bits in the low byte, kind in the next, value in the top 16 bits. For example
    // entry(Length, 9, 265) is 9 | 2 << 8 | 265 << 16.
    return std::uint32_t(bits) | (std::uint32_t(kind) << 8) | (std::uint32_t(value) << 16);
}
constexpr unsigned bitsOf(std::uint32_t e) { return e & 0xFF; }
constexpr Kind kindOf(std::uint32_t e) { return Kind((e >> 8) & 0xFF); }
constexpr unsigned valueOf(std::uint32_t e) { return e >> 16; }

constexpr unsigned MaxCodeBits = 15;
constexpr unsigned LitLenSymbols = 288;
constexpr unsigned DistanceSymbols = 32;

// Codes of up to Bits bits are looked up at once; longer ones through a subtable of the codes that
// share their first Bits bits.
template <unsigned Bits, unsigned Symbols>
struct Table {
    static constexpr unsigned SubBits = MaxCodeBits - Bits;
    static constexpr std::uint32_t Mask = (1u << Bits) - 1;
    static constexpr std::uint32_t SubMask = (1u << SubBits) - 1;
    // The root holds 1 << Bits entries. Room is then reserved for one subtable per symbol, enough
    // for any code.
    std::array<std::uint32_t, (1u << Bits) + Symbols * (1u << SubBits)> entries;

    std::uint32_t lookup(BitReader& bits) const
    {
        // Only the low Bits bits index the root. A subtable entry consumes those bits, and its own
        // entry indexes the following SubBits bits. The returned entry's bit count then covers
        // only the rest of the code plus its extra bits.
        std::uint32_t e = entries[bits.peek() & Mask];
        if (kindOf(e) == Subtable) {
            bits.skip(Bits);
            e = entries[valueOf(e) + (bits.peek() & SubMask)];
        }
        return e;
    }

    // The canonical Huffman code of the lengths; false when they are over-subscribed (an incomplete
    // code leaves its unused codes invalid). symbolEntry(symbol, length) gives a symbol's entry.
    template <typename SymbolEntry>
    bool build(const unsigned char* lengths, unsigned count, SymbolEntry symbolEntry)
    {
        unsigned counts[MaxCodeBits + 1] = {};
        for (unsigned s = 0; s < count; ++s)
            ++counts[lengths[s]];
        // Length 0 marks an unused symbol; it is not counted, so it takes no code space.
        counts[0] = 0;
        unsigned next[MaxCodeBits + 1] = {};
        int left = 1;
        unsigned code = 0;
        for (unsigned length = 1; length <= MaxCodeBits; ++length) {
            // left is the number of codes still free at this length: it doubles per extra bit,
            // minus the codes used. Below zero, the lengths claim more codes than exist.
            left = left * 2 - int(counts[length]);
            if (left < 0)
                return false;
            // Canonical numbering as in DEFLATE: the first code of each length follows the last
            // code of the shorter length, shifted left by one.
            code = (code + counts[length - 1]) << 1;
            next[length] = code;
        }
        // Only the root is cleared, to 0, which is Invalid; each subtable is cleared when it is
        // created. Codes left unassigned therefore decode as Invalid.
        std::fill_n(entries.begin(), 1u << Bits, 0u);
        unsigned used = 1u << Bits;
        for (unsigned s = 0; s < count; ++s) {
            const unsigned length = lengths[s];
            if (length == 0)
                continue;
            // Huffman codes are stored most significant bit first within the
            // least-significant-first stream, so each code is reversed before indexing.
            const unsigned reversed = reverse(next[length]++, length);
            if (length <= Bits) {
                const std::uint32_t e = symbolEntry(s, length);
                // A short code is repeated for every value of the unused higher bits. For example,
                // with Bits 7, a 3-bit code fills every 8th root slot, 16 in all.
                for (unsigned i = reversed; i < (1u << Bits); i += 1u << length)
                    entries[i] = e;
                continue;
            }
            // Longer codes sharing the same low Bits bits share one subtable, found through their
            // root entry.
            std::uint32_t& head = entries[reversed & Mask];
            if (kindOf(head) != Subtable) {
                head = entry(Subtable, Bits, used);
                std::fill_n(entries.begin() + used, 1u << SubBits, 0u);
                used += 1u << SubBits;
            }
            const std::uint32_t e = symbolEntry(s, length - Bits);
            for (unsigned i = reversed >> Bits; i < (1u << SubBits); i += 1u << (length - Bits))
                entries[valueOf(head) + i] = e;
        }
        return true;
    }

    static unsigned reverse(unsigned code, unsigned length)
    {
        unsigned reversed = 0;
        for (unsigned i = 0; i < length; ++i, code >>= 1)
            reversed = (reversed << 1) | (code & 1);
        return reversed;
    }
};

using LitLenTable = Table<10, LitLenSymbols>;
using DistanceTable = Table<8, DistanceSymbols>;
using PrecodeTable = Table<7, 19>;

// Extra bits for each length code 257 to 285, and for each distance code 0 to 29, as the DEFLATE
// format defines them.
constexpr unsigned char LengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5,
    5, 5, 5, 0};
constexpr unsigned char DistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10,
    11, 11, 12, 12, 13, 13};

std::uint32_t litLenEntry(unsigned symbol, unsigned bits)
{
    if (symbol < 256)
        return entry(Literal, bits, symbol);
    if (symbol == 256)
        return entry(End, bits, symbol);
    // Symbols 286 and 287 have lengths in the fixed code but are not valid lengths; they decode as
    // Invalid.
    if (symbol < 257 + sizeof LengthExtra)
        return entry(Length, bits + LengthExtra[symbol - 257], symbol);
    return entry(Invalid, 0, symbol);
}

std::uint32_t distanceEntry(unsigned symbol, unsigned bits)
{
    // Kind Length marks a valid distance; skipCodes accepts a distance only with that kind, so
    // codes 30 and 31 fail.
    if (symbol < sizeof DistanceExtra)
        return entry(Length, bits + DistanceExtra[symbol], symbol);
    return entry(Invalid, 0, symbol);
}

struct Codes {
    LitLenTable litLen;
    DistanceTable distance;
};

const Codes& fixedCodes()
{
    // The fixed code lengths from the DEFLATE format are built once, on first use, and shared
    // afterwards.
    static const Codes codes = [] {
        Codes fixed;
        unsigned char lengths[LitLenSymbols];
        std::fill(lengths, lengths + 144, 8);
        std::fill(lengths + 144, lengths + 256, 9);
        std::fill(lengths + 256, lengths + 280, 7);
        std::fill(lengths + 280, lengths + 288, 8);
        fixed.litLen.build(lengths, LitLenSymbols, litLenEntry);
        std::fill(lengths, lengths + DistanceSymbols, 5);
        fixed.distance.build(lengths, DistanceSymbols, distanceEntry);
        return fixed;
    }();
    return codes;
}

// Reads a dynamic block's code lengths into codes.
bool readDynamicCodes(BitReader& bits, Codes& codes)
{
    static constexpr unsigned char Order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    // One refill covers the 14 header bits. The counts are stored minus 257, 1 and 4.
    bits.refill();
    const unsigned litLenCount = bits.take(5) + 257;
    const unsigned distanceCount = bits.take(5) + 1;
    const unsigned precodeCount = bits.take(4) + 4;
    if (litLenCount > 286 || distanceCount > 30)
        return false;
    unsigned char precodeLengths[19] = {};
    for (unsigned i = 0; i < precodeCount; ++i) {
        bits.refill();
        // Precode lengths arrive in the fixed Order permutation. Those not sent stay 0, meaning
        // unused.
        precodeLengths[Order[i]] = static_cast<unsigned char>(bits.take(3));
    }
    PrecodeTable precode;
    // Every precode symbol is a length or a repeat instruction, so all are marked Literal; only
    // unassigned codes stay Invalid.
    if (!precode.build(precodeLengths, 19, [](unsigned symbol, unsigned length) {
            return entry(Literal, length, symbol);
        }))
        return false;
    unsigned char lengths[LitLenSymbols + DistanceSymbols];
    const unsigned total = litLenCount + distanceCount;
    for (unsigned i = 0; i < total;) {
        if (!bits.inside())
            return false;
        bits.refill();
        const std::uint32_t e = precode.lookup(bits);
        if (kindOf(e) == Invalid)
            return false;
        bits.skip(bitsOf(e));
        const unsigned symbol = valueOf(e);
        if (symbol < 16) {
            lengths[i++] = static_cast<unsigned char>(symbol);
            continue;
        }
        unsigned char repeated = 0;
        unsigned times;
        // 16 repeats the previous length 3 to 6 times. 17 writes 3 to 10 zeros, and 18 writes 11
        // to 138 zeros. Litlen and distance lengths share one array, so a run may continue from
        // one into the other.
        if (symbol == 16) {
            if (i == 0)
                return false;
            repeated = lengths[i - 1];
            times = 3 + bits.take(2);
        } else if (symbol == 17) {
            times = 3 + bits.take(3);
        } else {
            times = 11 + bits.take(7);
        }
        if (i + times > total)
            return false;
        std::fill_n(lengths + i, times, repeated);
        i += times;
    }
    // Without a code for symbol 256, the block could never end.
    if (lengths[256] == 0)
        return false;
    // The distance lengths start right after the litLenCount litlen lengths in the same array.
    return codes.litLen.build(lengths, litLenCount, litLenEntry)
        && codes.distance.build(lengths + litLenCount, distanceCount, distanceEntry);
}

// Walks a Huffman block's codes to its end-of-block code.
bool skipCodes(BitReader& bits, const Codes& codes)
{
    for (;;) {
        if (!bits.inside())
            return false;
        // 56 bits: a length's code and extra bits (at most 20), then a distance's (at most 28).
        bits.refill();
        const std::uint32_t e = codes.litLen.lookup(bits);
        bits.skip(bitsOf(e));
        switch (kindOf(e)) {
        case Literal:
            continue;
        case Length: {
            const std::uint32_t d = codes.distance.lookup(bits);
            if (kindOf(d) != Length)
                return false;
            bits.skip(bitsOf(d));
            continue;
        }
        // The End code finishes the block; the reader then stands just after it.
        case End:
            return true;
        default:
            return false;
        }
    }
}

} // namespace

std::optional<DeflateFinalBlock> deflateFinalBlock(const unsigned char* data, std::size_t size)
{
    BitReader bits(data, size);
    Codes dynamic;
    for (;;) {
        if (!bits.inside())
            return std::nullopt;
        bits.refill();
        // start is the position of the block's first header bit, before BFINAL and BTYPE are
        // taken.
        const std::uint64_t start = bits.position();
        const bool final = bits.take(1) != 0;
        const unsigned type = bits.take(2);
        if (type == 0) {
            // Stored data starts at the next byte boundary. For example, a header from bit 13 ends
            // at bit 16, giving byte 2; from bit 14 it ends at bit 17, giving byte 3.
            const std::size_t byte = std::size_t((bits.position() + 7) / 8);
            if (byte + 4 > size)
                return std::nullopt;
            // LEN and NLEN are little-endian. NLEN must be the one's complement of LEN, and all
            // LEN bytes must lie inside the data.
            const unsigned length = data[byte] | unsigned(data[byte + 1]) << 8;
            const unsigned complement = data[byte + 2] | unsigned(data[byte + 3]) << 8;
            if (length != (~complement & 0xFFFF) || byte + 4 + length > size)
                return std::nullopt;
            bits.seek(byte + 4 + length);
        } else if (type == 1) {
            if (!skipCodes(bits, fixedCodes()))
                return std::nullopt;
        } else if (type == 2) {
            // The dynamic tables are rebuilt for each dynamic block. The same Codes object is
            // reused across blocks.
            if (!readDynamicCodes(bits, dynamic) || !skipCodes(bits, dynamic))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (final) {
            const std::uint64_t end = bits.position();
            // Refills may read beyond the data. A final block that only ends past the last byte is
            // therefore rejected rather than returned.
            if (end > std::uint64_t(size) * 8)
                return std::nullopt;
            return DeflateFinalBlock {start, end};
        }
    }
}

} // namespace xl::xlsx
