#include "xl/xlsx/DeflateStream.h"

#include "xl/xlsx/DeflateFinalBlock.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <thread>

namespace xl::xlsx {

namespace {

// Turns a complete deflate stream into the leading part of a longer one: its last block is no longer
// marked final, and an empty stored block brings it to a byte boundary.
bool continueAfter(std::string& compressed)
{
    const std::size_t size = compressed.size();
    compressed.resize(size + DeflateWalkPadding);
    const std::optional<DeflateFinalBlock> block
        = deflateFinalBlock(reinterpret_cast<const unsigned char*>(compressed.data()), size);
    compressed.resize(size);
    if (!block)
        return false;
    compressed[block->start / 8] = char(compressed[block->start / 8] & ~(1 << (block->start % 8)));
    if (block->end % 8 != 0)
        compressed[block->end / 8] = char(compressed[block->end / 8] & ((1 << (block->end % 8)) - 1));
    // The stored block's three header bits (not final, stored) are zero; then its empty length.
    compressed.resize((block->end + 3 + 7) / 8, '\0');
    compressed.append("\0\0\xFF\xFF", 4);
    return true;
}

} // namespace

struct DeflateStream::Compressor {
    explicit Compressor(int level)
        : handle(libdeflate_alloc_compressor(level))
    {
        if (!handle)
            throw std::bad_alloc();
    }
    ~Compressor() { libdeflate_free_compressor(handle); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    libdeflate_compressor* handle;
};

DeflateStream::DeflateStream(Sink sink, int level, int threads)
    : m_sink(std::move(sink))
    , m_threads(std::size_t(std::max(threads, 1)))
{
    m_pending.reserve(ChunkSize);
    for (std::size_t i = 0; i < m_threads; ++i)
        m_compressors.push_back(std::make_unique<Compressor>(level));
}

DeflateStream::~DeflateStream()
{
    // After an error the chunks still running are waited for, their output dropped.
    for (auto& running : m_running) {
        if (running.valid())
            running.wait();
    }
}

int DeflateStream::defaultThreads()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

void DeflateStream::write(const char* data, std::size_t size)
{
    while (size > 0) {
        const std::size_t part = std::min(size, ChunkSize - m_pending.size());
        m_pending.append(data, part);
        data += part;
        size -= part;
        if (m_pending.size() == ChunkSize)
            submit(false);
    }
}

void DeflateStream::finish()
{
    if (m_finished)
        return;
    submit(true);
    while (!m_running.empty())
        drainOne();
    m_finished = true;
}

void DeflateStream::submit(bool last)
{
    while (m_running.size() >= m_threads)
        drainOne();
    std::string input;
    input.swap(m_pending);
    m_pending.reserve(ChunkSize);
    Compressor& compressor = *m_compressors[m_submitted++ % m_threads];
    const auto policy = m_threads == 1 ? std::launch::deferred : std::launch::async;
    m_running.push_back(std::async(policy, compress, std::move(input), std::ref(compressor), last));
}

void DeflateStream::drainOne()
{
    Chunk chunk = m_running.front().get();
    m_running.pop_front();
    m_crc = std::uint32_t(crc32_combine(m_crc, chunk.crc, z_off_t(chunk.size)));
    m_size += chunk.size;
    m_compressedSize += chunk.compressed.size();
    m_sink(chunk.compressed.data(), chunk.compressed.size());
}

DeflateStream::Chunk DeflateStream::compress(std::string input, Compressor& compressor, bool last)
{
    Chunk chunk;
    chunk.size = input.size();
    chunk.crc = std::uint32_t(libdeflate_crc32(0, input.data(), input.size()));
    // A chunk but the last that is empty adds nothing to the stream.
    if (input.empty() && !last)
        return chunk;
    chunk.compressed.resize(libdeflate_deflate_compress_bound(compressor.handle, input.size()));
    const std::size_t size = libdeflate_deflate_compress(
        compressor.handle, input.data(), input.size(), chunk.compressed.data(), chunk.compressed.size());
    chunk.compressed.resize(size);
    if (size == 0 || (!last && !continueAfter(chunk.compressed)))
        throw std::runtime_error("deflate");
    return chunk;
}

} // namespace xl::xlsx
