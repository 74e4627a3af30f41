#pragma once
// Writes a zip archive: parts given whole, and parts streamed through a DeflateStream. Each local
// header is completed once its entry is written (the file is seekable), so no data descriptors are
// needed; streamed entries carry a Zip64 field from the start, filled when an entry passes 4 GiB,
// and the directory gets Zip64 records when the archive does. Failures of the file raise
// std::system_error with the errno.

#include "xl/xlsx/DeflateStream.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace xl::xlsx {

class ZipWriter {
public:
    // level: libdeflate's level of the streamed entries; threads as DeflateStream takes them.
    ZipWriter(const std::string& path, int level, int threads);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // A part given whole.
    void add(const std::string& name, const char* data, std::size_t size);
    // A streamed part: begin, write as often as needed, end.
    void begin(const std::string& name);
    void write(const char* data, std::size_t size);
    void end();
    // Writes the central directory and closes the file.
    void close();

private:
    struct Entry {
        std::string name;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t size = 0;
        std::uint64_t offset = 0;
        bool streamed = false;
    };
    void put(const void* data, std::size_t size);
    void writeLocalHeader(const Entry& entry, bool reserveZip64);
    void completeLocalHeader(const Entry& entry);
    void writeCentralDirectory();
    [[noreturn]] void fail() const;

    std::FILE* m_file = nullptr;
    int m_level;
    int m_threads;
    std::uint64_t m_offset = 0;
    std::uint16_t m_time = 0;
    std::uint16_t m_date = 0;
    std::vector<Entry> m_entries;
    std::unique_ptr<DeflateStream> m_stream;
};

} // namespace xl::xlsx
