/*
 * Writes the shared-strings XML from the table that place() filled while the cells were written,
 * so it must run after every sheet's cells. count is every reference and uniqueCount the number of
 * distinct texts.
 */
#include "xl/xlsx/SharedStringTable.h"

#include "xl/StringPool.h"
#include "xl/xlsx/SheetDataWriter.h"

#include <string>

namespace xl::xlsx {

namespace {

constexpr std::size_t FlushSize = std::size_t(1) << 18;

} // namespace

SharedStringTable::SharedStringTable(const StringPool& pool)
    : m_pool(pool)
    , m_places(std::size_t(pool.count()), Unplaced)
{
}

void SharedStringTable::write(const Sink& sink) const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"";
    out += std::to_string(m_references);
    out += "\" uniqueCount=\"";
    out += std::to_string(m_texts.size());
    out += "\">";
    for (const std::uint32_t text : m_texts) {
        out += "<si>";
        SheetDataWriter::appendTextElement(out, m_pool.view(text));
        out += "</si>";
        // Flushing at about 256 KiB keeps the buffer small even for tables with many texts.
        if (out.size() >= FlushSize) {
            sink(out.data(), out.size());
            out.clear();
        }
    }
    out += "</sst>";
    sink(out.data(), out.size());
}

} // namespace xl::xlsx
