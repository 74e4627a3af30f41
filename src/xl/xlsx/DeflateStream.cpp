#include "xl/xlsx/DeflateStream.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace xl::xlsx {

namespace {

constexpr std::size_t ChunkSize = std::size_t(1) << 18;

} // namespace

DeflateStream::DeflateStream(Sink sink, int level, int threads)
    : m_sink(std::move(sink))
    , m_level(level)
    , m_threads(std::size_t(std::max(threads, 1)))
{
    m_pending.reserve(ChunkSize);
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
    if (m_threads == 1)
        m_running.push_back(std::async(std::launch::deferred, compress, std::move(input), m_level, last));
    else
        m_running.push_back(std::async(std::launch::async, compress, std::move(input), m_level, last));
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

DeflateStream::Chunk DeflateStream::compress(std::string input, int level, bool last)
{
    Chunk chunk;
    chunk.size = input.size();
    chunk.crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(input.data()), uInt(input.size())));
    z_stream stream {};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // deflateBound covers the final block; a sync flush adds at most its empty stored block.
    chunk.compressed.resize(deflateBound(&stream, uLong(input.size())) + 16);
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = uInt(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(chunk.compressed.data());
    stream.avail_out = uInt(chunk.compressed.size());
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool complete = last ? result == Z_STREAM_END : (result == Z_OK && stream.avail_in == 0);
    chunk.compressed.resize(stream.total_out);
    deflateEnd(&stream);
    if (!complete)
        throw std::runtime_error("deflate");
    return chunk;
}

} // namespace xl::xlsx
