#pragma once
// Where the last block of a complete raw deflate stream starts and where the stream ends, in bits
// from its first byte. The blocks are walked without inflating them: a stored block is skipped by its
// length, a Huffman block's codes are decoded to its end-of-block code with the extra bits of lengths
// and distances skipped, and nothing is written or copied.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace xl::xlsx {

struct DeflateFinalBlock {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

// data holds size bytes of the stream followed by at least DeflateWalkPadding readable bytes (their
// values do not matter). Empty when the bytes are no complete deflate stream or the stream ends
// before its last byte.
std::optional<DeflateFinalBlock> deflateFinalBlock(const unsigned char* data, std::size_t size);

constexpr std::size_t DeflateWalkPadding = 16;

} // namespace xl::xlsx
