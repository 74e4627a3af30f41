// The parallel deflate of the sheet parts: the chunks, each compressed whole and joined, are one
// deflate stream that zlib inflates to the bytes written, whatever their size, kind, level and threads.

#include "xl/xlsx/DeflateStream.h"

#include <zlib.h>

#include <gtest/gtest.h>
#include <random>
#include <string>

using xl::xlsx::DeflateStream;

namespace {

std::string inflated(const std::string& compressed, std::size_t size)
{
    std::string out(size + 1, '\0');
    z_stream stream {};
    EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END) << (stream.msg ? stream.msg : "");
    EXPECT_EQ(stream.avail_in, 0u) << "bytes after the stream's end";
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

// Rows of sheet XML, with stretches of random bytes (stored blocks) where `noise` is set.
std::string sample(std::size_t size, bool noise)
{
    std::mt19937 random(size);
    std::string data;
    for (int row = 1; data.size() < size; ++row) {
        data += "<row><c s=\"4\" t=\"s\"><v>" + std::to_string(random() % 500) + "</v></c><c><v>"
            + std::to_string(row * 1.25) + "</v></c></row>";
        if (noise && row % 5000 == 0) {
            for (int i = 0; i < 70000; ++i)
                data += char(random());
        }
    }
    data.resize(size);
    return data;
}

} // namespace

TEST(DeflateStream, ChunksJoinToOneStream)
{
    constexpr std::size_t Chunk = DeflateStream::ChunkSize;
    struct Case {
        std::size_t size;
        bool noise;
        int level;
        int threads;
    };
    const Case cases[] = {
        {0, false, 1, 1},
        {1, false, 6, 4},
        {Chunk - 1, false, 1, 4},
        {Chunk, false, 1, 4}, // the last chunk is empty
        {2 * Chunk, true, 1, 1},
        {3 * Chunk + 12345, false, 1, 4},
        {3 * Chunk + 12345, true, 6, 4},
        {5 * Chunk + 7, true, 12, 3},
        {4 * Chunk + 99, false, 0, 2}, // stored blocks only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << (c.noise ? " with noise" : "") << ", level "
                                        << c.level << ", threads " << c.threads);
        const std::string data = sample(c.size, c.noise);
        std::string compressed;
        const auto sink = [&](const char* bytes, std::size_t n) { compressed.append(bytes, n); };
        DeflateStream stream(sink, c.level, c.threads);
        // Writes of uneven sizes, across the chunks' ends.
        for (std::size_t at = 0; at < data.size(); at += 99991)
            stream.write(data.data() + at, std::min<std::size_t>(99991, data.size() - at));
        stream.finish();
        EXPECT_EQ(stream.size(), data.size());
        EXPECT_EQ(stream.compressedSize(), compressed.size());
        EXPECT_EQ(stream.crc(), crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
        EXPECT_TRUE(inflated(compressed, data.size()) == data);
    }
}
