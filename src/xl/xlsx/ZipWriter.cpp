/*
 * Writes a zip archive to the file the constructor opens, tracking in m_offset every byte written
 * through put so each entry knows where its local header starts. A part given to add is compressed
 * whole in memory, then its header and data are written. A streamed part's header is written with
 * zero CRC and sizes; its DeflateStream then writes straight to the file through put, and end
 * seeks back to rewrite that header. close writes the central directory from m_entries. Between
 * begin and end no other add, begin or close may run, since one m_stream is kept and end completes
 * m_entries.back().
 */
#include "xl/xlsx/ZipWriter.h"

#include "platform/Clock.h"

#include <QDateTime>
#include <algorithm>
#include <cerrno>
#include <system_error>

namespace xl::xlsx {

namespace {

// The all-ones 32-bit value marks a field whose real value stands in a Zip64 field; clipped maps
// anything at or above it to it.
constexpr std::uint32_t Limit32 = 0xFFFFFFFFu;
constexpr std::uint16_t Deflated = 8;
constexpr std::uint16_t Utf8Names = 0x0800;
constexpr std::uint16_t Version20 = 20;
constexpr std::uint16_t Version45 = 45; // Zip64
constexpr std::uint16_t Zip64Tag = 0x0001;
// Tag (2) + size (2) + two 8-byte sizes = 20.
constexpr std::size_t ReservedExtra = 20; // a Zip64 field with both sizes

// Little-endian fields of a header.
class Fields {
public:
    Fields& u16(std::uint32_t v)
    {
        m_bytes.push_back(char(v & 0xFF));
        m_bytes.push_back(char((v >> 8) & 0xFF));
        return *this;
    }
    // Each wider field is split into halves, low half first, so every field comes out
    // little-endian.
    Fields& u32(std::uint64_t v) { return u16(std::uint32_t(v & 0xFFFF)).u16(std::uint32_t((v >> 16) & 0xFFFF)); }
    Fields& u64(std::uint64_t v) { return u32(v & Limit32).u32(v >> 32); }
    Fields& text(const std::string& s)
    {
        m_bytes += s;
        return *this;
    }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

std::uint32_t clipped(std::uint64_t v)
{
    return v >= Limit32 ? Limit32 : std::uint32_t(v);
}

} // namespace

ZipWriter::ZipWriter(const std::string& path, int level, int threads)
    : m_level(level)
    , m_threads(threads)
{
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file)
        fail();
    // The entries' time is the clock's (a pinned clock pins the file).
    const QDateTime now = platform::clock().now().toQDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    // DOS time packs hour into bits 11-15, minute into 5-10 and halved seconds into 0-4: 14:35:07
    // gives (14<<11)|(35<<5)|3 = 29795. The date's year counts from 1980, clamped at 0 for earlier
    // clocks.
    m_time = std::uint16_t((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
    m_date = std::uint16_t((std::max(date.year() - 1980, 0) << 9) | (date.month() << 5) | date.day());
}

ZipWriter::~ZipWriter()
{
    // The stream's sink writes to m_file through put, so it is dropped before the file is closed.
    m_stream.reset();
    if (m_file)
        std::fclose(m_file);
}

void ZipWriter::fail() const
{
    // errno may be 0 after a short write; EIO keeps the error code from meaning success.
    throw std::system_error(errno ? errno : EIO, std::generic_category());
}

void ZipWriter::put(const void* data, std::size_t size)
{
    if (size > 0 && std::fwrite(data, 1, size, m_file) != size)
        fail();
    m_offset += size;
}

// A streamed entry's header carries a Zip64 field from the start, as zip writers that stream do;
// its sizes are filled in only when the 32-bit fields cannot hold them.
void ZipWriter::writeLocalHeader(const Entry& entry, bool reserveZip64)
{
    Fields header;
    // Signature, version needed, flag bit 11 (UTF-8 names), method 8 (deflate).
    header.u32(0x04034b50).u16(reserveZip64 ? Version45 : Version20).u16(Utf8Names).u16(Deflated);
    header.u16(m_time).u16(m_date).u32(entry.crc).u32(clipped(entry.compressedSize)).u32(clipped(entry.size));
    header.u16(std::uint32_t(entry.name.size())).u16(reserveZip64 ? ReservedExtra : 0).text(entry.name);
    if (reserveZip64)
        header.u16(Zip64Tag).u16(ReservedExtra - 4).u64(0).u64(0);
    put(header.bytes().data(), header.bytes().size());
}

void ZipWriter::completeLocalHeader(const Entry& entry)
{
    // The rewrite always uses Version45 and the 20-byte extra, so it has the same length as a
    // header written with reserveZip64 and overwrites it exactly; it is only valid for such
    // entries. The file position is restored to m_offset afterwards.
    const bool zip64 = entry.size >= Limit32 || entry.compressedSize >= Limit32;
    Fields header;
    header.u32(0x04034b50).u16(Version45).u16(Utf8Names).u16(Deflated).u16(m_time).u16(m_date);
    header.u32(entry.crc).u32(clipped(entry.compressedSize)).u32(clipped(entry.size));
    header.u16(std::uint32_t(entry.name.size())).u16(ReservedExtra).text(entry.name);
    header.u16(Zip64Tag).u16(ReservedExtra - 4).u64(zip64 ? entry.size : 0).u64(zip64 ? entry.compressedSize : 0);
    if (fseeko(m_file, off_t(entry.offset), SEEK_SET) != 0
        || std::fwrite(header.bytes().data(), 1, header.bytes().size(), m_file) != header.bytes().size()
        || fseeko(m_file, off_t(m_offset), SEEK_SET) != 0)
        fail();
}

void ZipWriter::add(const std::string& name, const char* data, std::size_t size)
{
    std::string compressed;
    // Always level 6 on one thread, not m_level and m_threads; the whole compressed part is held
    // so the header can carry final CRC and sizes.
    DeflateStream stream([&](const char* bytes, std::size_t n) { compressed.append(bytes, n); }, 6, 1);
    stream.write(data, size);
    stream.finish();
    Entry entry {name, stream.crc(), compressed.size(), stream.size(), m_offset};
    const bool zip64 = entry.size >= Limit32;
    writeLocalHeader(entry, zip64);
    if (zip64)
        completeLocalHeader(entry);
    put(compressed.data(), compressed.size());
    m_entries.push_back(std::move(entry));
}

void ZipWriter::begin(const std::string& name)
{
    // streamed makes the directory entry state Version45 to match its local header.
    Entry entry {name, 0, 0, 0, m_offset, true};
    writeLocalHeader(entry, true);
    m_entries.push_back(std::move(entry));
    m_stream = std::make_unique<DeflateStream>(
        [this](const char* bytes, std::size_t n) { put(bytes, n); }, m_level, m_threads);
}

void ZipWriter::write(const char* data, std::size_t size)
{
    m_stream->write(data, size);
}

void ZipWriter::end()
{
    // finish pushes the last compressed bytes through put, so m_offset is past the data before the
    // header is rewritten.
    m_stream->finish();
    Entry& entry = m_entries.back();
    entry.crc = m_stream->crc();
    entry.size = m_stream->size();
    entry.compressedSize = m_stream->compressedSize();
    m_stream.reset();
    completeLocalHeader(entry);
}

void ZipWriter::writeCentralDirectory()
{
    const std::uint64_t start = m_offset;
    for (const Entry& entry : m_entries) {
        Fields zip64;
        if (entry.size >= Limit32)
            zip64.u64(entry.size);
        if (entry.compressedSize >= Limit32)
            zip64.u64(entry.compressedSize);
        if (entry.offset >= Limit32)
            zip64.u64(entry.offset);
        // Only the overflowing values go in, in the order size, compressed size, offset; an entry
        // at offset 5 GiB alone gets 8 bytes of data, extra = 12.
        const std::size_t extra = zip64.bytes().empty() ? 0 : zip64.bytes().size() + 4;
        const std::uint16_t version = extra || entry.streamed ? Version45 : Version20;
        Fields header;
        header.u32(0x02014b50).u16(version).u16(version).u16(Utf8Names).u16(Deflated).u16(m_time).u16(m_date);
        header.u32(entry.crc).u32(clipped(entry.compressedSize)).u32(clipped(entry.size));
        header.u16(std::uint32_t(entry.name.size())).u16(std::uint32_t(extra)).u16(0).u16(0).u16(0).u32(0);
        header.u32(clipped(entry.offset)).text(entry.name);
        if (extra)
            header.u16(Zip64Tag).u16(std::uint32_t(zip64.bytes().size())).text(zip64.bytes());
        put(header.bytes().data(), header.bytes().size());
    }
    const std::uint64_t size = m_offset - start;
    const std::uint64_t count = m_entries.size();
    // A Zip64 end record and locator follow when the directory's start, size or entry count
    // overflow the classic fields. 44 is the record's length after its first 12 bytes; the locator
    // names disk 0, the record's offset and one disk.
    if (start >= Limit32 || size >= Limit32 || count >= 0xFFFF) {
        const std::uint64_t record = m_offset;
        Fields end64;
        end64.u32(0x06064b50).u64(44).u16(Version45).u16(Version45).u32(0).u32(0);
        end64.u64(count).u64(count).u64(size).u64(start);
        end64.u32(0x07064b50).u32(0).u64(record).u32(1);
        put(end64.bytes().data(), end64.bytes().size());
    }
    Fields end;
    end.u32(0x06054b50).u16(0).u16(0);
    // Counts of 0xFFFF or more are clipped, the real count standing in the Zip64 record.
    end.u16(std::uint32_t(std::min<std::uint64_t>(count, 0xFFFF))).u16(std::uint32_t(std::min<std::uint64_t>(count, 0xFFFF)));
    end.u32(clipped(size)).u32(clipped(start)).u16(0);
    put(end.bytes().data(), end.bytes().size());
}

void ZipWriter::close()
{
    writeCentralDirectory();
    // m_file is cleared first so the destructor never closes it again, even when fclose fails.
    std::FILE* file = m_file;
    m_file = nullptr;
    if (std::fclose(file) != 0)
        fail();
}

} // namespace xl::xlsx
