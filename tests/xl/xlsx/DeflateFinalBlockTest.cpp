// Finding a deflate stream's last block without inflating it: the positions are those zlib reports
// when it inflates the stream block by block, for every kind of block libdeflate writes; a stream cut
// short or damaged gives none, and nothing past the padding is read.

#include "xl/xlsx/DeflateFinalBlock.h"

#include <libdeflate.h>
#include <zlib.h>

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

using xl::xlsx::deflateFinalBlock;
using xl::xlsx::DeflateWalkPadding;

namespace {

struct Positions {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    bool operator==(const Positions&) const = default;
};

// zlib's view: it stops after each block and tells the bits left unused in its last byte.
std::optional<Positions> inflatedPositions(const std::string& compressed)
{
    z_stream stream {};
    EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    const auto bitsRead = [&] {
        return std::uint64_t(compressed.size() - stream.avail_in) * 8 - std::uint64_t(stream.data_type & 7);
    };
    std::string scratch(1 << 16, '\0');
    Positions positions;
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(scratch.data());
        stream.avail_out = uInt(scratch.size());
        result = inflate(&stream, Z_BLOCK);
        if (result == Z_OK && (stream.data_type & 128)) {
            if (stream.data_type & 64)
                positions.end = bitsRead();
            else
                positions.start = bitsRead();
        }
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::nullopt;
    return positions;
}

std::optional<Positions> walkedPositions(std::string compressed, std::size_t size, char padding = '\0')
{
    compressed.resize(size);
    compressed.append(DeflateWalkPadding, padding);
    const auto block = deflateFinalBlock(reinterpret_cast<const unsigned char*>(compressed.data()), size);
    if (!block)
        return std::nullopt;
    return Positions {block->start, block->end};
}

std::string compressed(const std::string& data, int level)
{
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
    std::string out(libdeflate_deflate_compress_bound(compressor, data.size()), '\0');
    out.resize(libdeflate_deflate_compress(compressor, data.data(), data.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

// Text with long repeats and a run of every byte value, random bytes (stored blocks), a few letters
// (a fixed-code block), or rows of sheet XML.
std::string sample(int kind, std::size_t size)
{
    std::mt19937 random(unsigned(size + kind));
    std::string data;
    while (data.size() < size) {
        switch (kind) {
        case 0:
            data += std::string(300, 'a') + char(random()) + "xyz";
            break;
        case 1:
            data += char(random());
            break;
        case 2:
            data += "ab";
            break;
        default:
            data += "<row><c t=\"s\"><v>" + std::to_string(random() % 4000) + "</v></c><c><v>"
                + std::to_string(random() * 0.01) + "</v></c></row>";
        }
    }
    data.resize(size);
    return data;
}

} // namespace

TEST(DeflateFinalBlock, FoundWhereInflatingFindsIt)
{
    for (int kind = 0; kind < 4; ++kind) {
        for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(5000), std::size_t(70000),
                 std::size_t(1) << 18}) {
            for (const int level : {0, 1, 6, 12}) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << ", size " << size << ", level " << level);
                const std::string stream = compressed(sample(kind, size), level);
                ASSERT_FALSE(stream.empty());
                const std::optional<Positions> expected = inflatedPositions(stream);
                ASSERT_TRUE(expected);
                EXPECT_EQ(walkedPositions(stream, stream.size()), expected);
                // The padding's bytes change nothing.
                EXPECT_EQ(walkedPositions(stream, stream.size(), '\xFF'), expected);
            }
        }
    }
}

TEST(DeflateFinalBlock, NoneInAStreamCutShortOrDamaged)
{
    const std::string stream = compressed(sample(3, 100000) + sample(1, 3000) + sample(0, 5000), 6);
    ASSERT_TRUE(inflatedPositions(stream));
    for (std::size_t cut = 0; cut + 1 < stream.size(); cut += 1 + cut / 3) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut << " of " << stream.size());
        EXPECT_FALSE(walkedPositions(stream, cut));
        EXPECT_FALSE(walkedPositions(stream, cut, '\xFF'));
    }
    // Damaged bytes may still read as blocks, but never beyond the bytes given.
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        std::string damaged = stream;
        damaged[random() % damaged.size()] ^= char(1 << (random() % 8));
        if (const auto block = walkedPositions(damaged, damaged.size())) {
            EXPECT_LE(block->end, damaged.size() * 8);
        }
    }
    EXPECT_FALSE(walkedPositions(std::string("\x07", 1), 1)); // a block of the reserved type
}
