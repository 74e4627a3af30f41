#pragma once
// Raw deflate of a stream of bytes in chunks that are compressed in parallel, as parallel gzip tools
// do. libdeflate compresses each chunk whole, as a stream of its own; every chunk but the last then
// has its final block (found by walking the chunk's blocks, DeflateFinalBlock.h) marked as not final
// and ends on a byte boundary with an empty stored block (as a sync flush would end it), so the
// chunks joined in order are one deflate stream any inflater reads. The compressed bytes go to a sink in order; the CRC-32 and both sizes are kept for the zip
// entry.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace xl::xlsx {

class DeflateStream {
public:
    using Sink = std::function<void(const char* data, std::size_t size)>;

    // level: libdeflate's 0-12 (0 stores, 1 is the fastest); threads: chunks compressed at once (at
    // least 1).
    DeflateStream(Sink sink, int level, int threads);
    ~DeflateStream();
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;

    void write(const char* data, std::size_t size);
    // Compresses what is left with the final block and waits for every chunk.
    void finish();

    std::uint32_t crc() const { return m_crc; }
    std::uint64_t size() const { return m_size; }
    std::uint64_t compressedSize() const { return m_compressedSize; }

    // The bytes of a chunk.
    static constexpr std::size_t ChunkSize = std::size_t(1) << 18;

    // The number of threads to use on this machine.
    static int defaultThreads();

private:
    struct Chunk {
        std::string compressed;
        std::uint32_t crc = 0;
        std::size_t size = 0;
    };
    struct Compressor;
    static Chunk compress(std::string input, Compressor& compressor, bool last);
    void submit(bool last);
    void drainOne();

    Sink m_sink;
    std::size_t m_threads;
    std::string m_pending;
    std::deque<std::future<Chunk>> m_running;
    // One per thread: chunk n uses the one of n modulo the threads, free once chunk n - threads is
    // drained.
    std::vector<std::unique_ptr<Compressor>> m_compressors;
    std::size_t m_submitted = 0;
    std::uint32_t m_crc = 0;
    std::uint64_t m_size = 0;
    std::uint64_t m_compressedSize = 0;
    bool m_finished = false;
};

} // namespace xl::xlsx
