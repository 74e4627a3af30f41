#pragma once
// Raw deflate of a stream of bytes in chunks that are compressed in parallel, as parallel gzip tools
// do: every chunk but the last ends on a byte boundary with an empty stored block (a sync flush), so
// the chunks joined in order are one deflate stream any inflater reads. The compressed bytes go to
// a sink in order; the CRC-32 and both sizes are kept for the zip entry.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <string>

namespace xl::xlsx {

class DeflateStream {
public:
    using Sink = std::function<void(const char* data, std::size_t size)>;

    // level: zlib's 0-9; threads: chunks compressed at once (at least 1).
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

    // The number of threads to use on this machine.
    static int defaultThreads();

private:
    struct Chunk {
        std::string compressed;
        std::uint32_t crc = 0;
        std::size_t size = 0;
    };
    static Chunk compress(std::string input, int level, bool last);
    void submit(bool last);
    void drainOne();

    Sink m_sink;
    int m_level;
    std::size_t m_threads;
    std::string m_pending;
    std::deque<std::future<Chunk>> m_running;
    std::uint32_t m_crc = 0;
    std::uint64_t m_size = 0;
    std::uint64_t m_compressedSize = 0;
    bool m_finished = false;
};

} // namespace xl::xlsx
