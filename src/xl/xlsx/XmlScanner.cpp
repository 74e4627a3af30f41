/*
 * A pull scanner over XML read from a QIODevice. fill() keeps the unread bytes between m_at and
 * m_end of a growing buffer, and next() turns them into start, end and text tokens. Names, texts
 * and attribute values are views into that buffer, and fill() may move or resize it, so they hold
 * only until the next call to next(). Text stays raw until decoded() or appendDecoded() resolves
 * its entities. The first failure sets m_error, and every later next() returns Error.
 */
#include "xl/xlsx/XmlScanner.h"

#include "xl/xlsx/Utf8.h"

#include <QIODevice>
#include <algorithm>
#include <charconv>
#include <cstring>

namespace xl::xlsx {

namespace {

// Each refill reads up to one block, and the buffer grows by one block whenever it is full.
constexpr qsizetype BlockSize = qsizetype(1) << 20;
// No tag or text of a spreadsheet part comes near this; a longer one is refused, not buffered.
constexpr qsizetype TokenLimit = qsizetype(64) << 20;

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

QByteArrayView localName(QByteArrayView name)
{
    const qsizetype colon = name.indexOf(':');
    return colon < 0 ? name : name.sliced(colon + 1);
}

} // namespace

XmlScanner::XmlScanner(QIODevice* device)
    : m_device(device)
{
    m_attributes.reserve(16);
}

// Ensures at least count unread bytes, or returns false. Unread bytes move to the front first. For
// example, with m_at 900000 and m_end 1048576, 148576 bytes move to 0, and the buffer grows to
// 148576 plus one block if that no longer fits. A read of 0 marks the end, and the next pass
// returns false if bytes are still missing.
bool XmlScanner::fill(qsizetype count)
{
    while (m_end - m_at < count) {
        if (m_eof)
            return false;
        if (m_at > 0) {
            std::memmove(m_buffer.data(), m_buffer.constData() + m_at, std::size_t(m_end - m_at));
            m_end -= m_at;
            m_at = 0;
        }
        if (m_end + BlockSize > m_buffer.size()) {
            if (m_end >= TokenLimit) {
                m_error = true;
                return false;
            }
            m_buffer.resize(m_end + BlockSize);
        }
        const qint64 n = readUtf8(m_buffer.data() + m_end, m_buffer.size() - m_end);
        if (n < 0) {
            m_error = true;
            m_eof = true;
            return false;
        }
        if (n == 0)
            m_eof = true;
        m_end += qsizetype(n);
    }
    return true;
}

// Returns the offset from m_at, or -1 at the end of input or on error. After a miss, only the
// newly read bytes are searched.
qsizetype XmlScanner::find(char c, qsizetype from)
{
    for (;;) {
        if (m_at + from < m_end) {
            const void* hit = std::memchr(m_buffer.constData() + m_at + from, c, std::size_t(m_end - m_at - from));
            if (hit)
                return static_cast<const char*>(hit) - (m_buffer.constData() + m_at);
            from = m_end - m_at;
        }
        // Asking for one byte more than is held forces at least one more read.
        if (!fill(m_end - m_at + 1))
            return -1;
    }
}

// The search resumes what.size() - 1 bytes before the old end, so a match split by a refill is
// still found. For example, "-->" with 100 unread bytes resumes at 98.
qsizetype XmlScanner::find(QByteArrayView what, qsizetype from)
{
    for (;;) {
        const qsizetype at = QByteArrayView(m_buffer.constData() + m_at, m_end - m_at).indexOf(what, from);
        if (at >= 0)
            return at;
        from = std::max<qsizetype>(0, m_end - m_at - what.size() + 1);
        if (!fill(m_end - m_at + 1))
            return -1;
    }
}

// Bytes pass through unchanged unless the part starts with a UTF-16 byte order mark. In that case
// 64 KiB pieces are decoded into m_converted, and any leftover is handed out by later calls.
qint64 XmlScanner::readUtf8(char* data, qint64 maxSize)
{
    if (!m_started) {
        // A part in UTF-16 (it starts with its byte order mark) is read through a decoder.
        m_started = true;
        char mark[2];
        if (m_device->peek(mark, 2) == 2 && ((mark[0] == '\xFF' && mark[1] == '\xFE') || (mark[0] == '\xFE' && mark[1] == '\xFF')))
            m_decoder = QStringDecoder(mark[0] == '\xFF' ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    }
    if (!m_decoder.isValid())
        return m_device->read(data, maxSize);
    while (m_converted.isEmpty()) {
        char raw[65536];
        const qint64 n = m_device->read(raw, sizeof raw);
        // Returns 0 at the end of input or a negative value on a read error, just as a direct read
        // would for fill().
        if (n <= 0)
            return n;
        m_converted = QString(m_decoder.decode(QByteArrayView(raw, n))).toUtf8();
    }
    const qint64 n = std::min<qint64>(maxSize, m_converted.size());
    std::memcpy(data, m_converted.constData(), std::size_t(n));
    m_converted.remove(0, n);
    return n;
}

XmlScanner::Token XmlScanner::fail()
{
    m_error = true;
    return Token::Error;
}

// The end of input is an End token only at depth 0 with no error; anything else fails.
XmlScanner::Token XmlScanner::next()
{
    if (m_error)
        return Token::Error;
    // A self-closing tag reports its EndElement here, on the call after its StartElement.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        --m_depth;
        return Token::EndElement;
    }
    for (;;) {
        if (!fill(1))
            return m_error || m_depth != 0 ? fail() : Token::End;
        const char* data = m_buffer.constData() + m_at;
        if (data[0] != '<') {
            qsizetype end = find('<', 0);
            if (m_error)
                return Token::Error;
            if (end < 0)
                end = m_end - m_at;
            m_text = QByteArrayView(m_buffer.constData() + m_at, end);
            m_at += end;
            return Token::Text;
        }
        if (!fill(2))
            return fail();
        // fill may have moved the buffer, so the pointer is taken again.
        data = m_buffer.constData() + m_at;
        if (data[1] == '?') {
            const qsizetype end = find("?>", 2);
            if (end < 0)
                return fail();
            m_at += end + 2;
            continue;
        }
        if (data[1] == '!') {
            // The result is not needed, because head takes at most the bytes actually held.
            fill(9);
            const QByteArrayView head(m_buffer.constData() + m_at, std::min<qsizetype>(9, m_end - m_at));
            if (head.startsWith("<!--")) {
                const qsizetype end = find("-->", 4);
                if (end < 0)
                    return fail();
                m_at += end + 3;
                continue;
            }
            if (head.startsWith("<![CDATA[")) {
                const qsizetype end = find("]]>", 9);
                if (end < 0)
                    return fail();
                // Kept with its markup characters escaped, so that text() reads alike for both.
                m_scratch.clear();
                for (const char c : QByteArrayView(m_buffer.constData() + m_at + 9, end - 9)) {
                    if (c == '&')
                        m_scratch += "&amp;";
                    else if (c == '<')
                        m_scratch += "&lt;";
                    else
                        m_scratch += c;
                }
                m_text = m_scratch;
                m_at += end + 3;
                return Token::Text;
            }
            // A document type: skipped with its internal subset, whose entities are not used.
            qsizetype end = find('>', 2);
            if (end < 0)
                return fail();
            // A '[' before the first '>' opens an internal subset. Its "]>" ends the declaration,
            // and ++end points at that '>'.
            const qsizetype subset = QByteArrayView(m_buffer.constData() + m_at, end).indexOf('[');
            if (subset >= 0) {
                end = find("]>", subset);
                if (end < 0)
                    return fail();
                ++end;
            }
            m_at += end + 1;
            continue;
        }
        // The name is trimmed and its prefix dropped, and it is not compared with the open
        // element's name.
        if (data[1] == '/') {
            const qsizetype end = find('>', 2);
            if (end < 0 || m_depth == 0)
                return fail();
            QByteArrayView name(m_buffer.constData() + m_at + 2, end - 2);
            name = name.trimmed();
            m_name = localName(name);
            m_at += end + 1;
            --m_depth;
            return Token::EndElement;
        }
        // A start tag ends at the first '>' outside quotes.
        char quote = 0;
        qsizetype i = 1;
        for (;; ++i) {
            // Makes sure byte i is held before it is read; the buffer may move, so it is read
            // through constData() each time.
            if (m_at + i >= m_end && !fill(i + 1))
                return fail();
            const char c = m_buffer.constData()[m_at + i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        return startTag(i);
    }
}

// end is the offset of the closing '>'. For example, <x:c r="A1" t='s'/> gives the name "c",
// attributes r and t with raw values, and a pending end.
XmlScanner::Token XmlScanner::startTag(qsizetype end)
{
    const char* tag = m_buffer.constData() + m_at;
    const bool selfClosing = tag[end - 1] == '/';
    const qsizetype limit = selfClosing ? end - 1 : end;
    qsizetype i = 1;
    while (i < limit && !isSpace(tag[i]))
        ++i;
    // A tag with no name, such as "< a>", fails.
    if (i == 1)
        return fail();
    m_name = localName(QByteArrayView(tag + 1, i - 1));
    m_attributes.clear();
    for (;;) {
        while (i < limit && isSpace(tag[i]))
            ++i;
        if (i >= limit)
            break;
        const qsizetype nameStart = i;
        while (i < limit && tag[i] != '=' && !isSpace(tag[i]))
            ++i;
        const QByteArrayView name(tag + nameStart, i - nameStart);
        while (i < limit && isSpace(tag[i]))
            ++i;
        if (i >= limit || tag[i] != '=')
            return fail();
        ++i;
        while (i < limit && isSpace(tag[i]))
            ++i;
        if (i >= limit || (tag[i] != '"' && tag[i] != '\''))
            return fail();
        const char quote = tag[i++];
        const qsizetype valueStart = i;
        while (i < limit && tag[i] != quote)
            ++i;
        if (i >= limit)
            return fail();
        const QByteArrayView value(tag + valueStart, i - valueStart);
        ++i;
        // Namespace declarations are copied, because they must outlive the buffer; a default xmlns
        // without a prefix is not recorded.
        if (name.startsWith("xmlns:"))
            m_namespaces.emplace_back(name.sliced(6).toByteArray(), value.toByteArray());
        m_attributes.push_back({name, value});
    }
    m_at += end + 1;
    ++m_depth;
    m_pendingEnd = selfClosing;
    return Token::StartElement;
}

// Matched by exact name, prefix included. An absent attribute gives an empty view, the same as an
// empty value, and hasAttribute tells the two apart.
QByteArrayView XmlScanner::attribute(QByteArrayView name) const
{
    for (const Attribute& attribute : m_attributes) {
        if (attribute.name == name)
            return attribute.value;
    }
    return {};
}

bool XmlScanner::hasAttribute(QByteArrayView name) const
{
    for (const Attribute& attribute : m_attributes) {
        if (attribute.name == name)
            return true;
    }
    return false;
}

// Searched from the latest declaration back; an unknown URI gives an empty array.
QByteArray XmlScanner::prefixOf(QByteArrayView uri) const
{
    for (auto it = m_namespaces.rbegin(); it != m_namespaces.rend(); ++it) {
        if (it->second == uri)
            return it->first;
    }
    return {};
}

// Example: "a&lt;b&#x41;" appends "a<bA". A missing ';', an unknown entity, or a bad or
// out-of-range code point returns false, leaving out with what was decoded up to that point.
bool XmlScanner::appendDecoded(QByteArray& out, QByteArrayView raw)
{
    qsizetype i = 0;
    while (i < raw.size()) {
        const qsizetype amp = raw.indexOf('&', i);
        if (amp < 0) {
            out += raw.sliced(i);
            return true;
        }
        out += raw.sliced(i, amp - i);
        const qsizetype semicolon = raw.indexOf(';', amp);
        if (semicolon < 0)
            return false;
        const QByteArrayView entity = raw.sliced(amp + 1, semicolon - amp - 1);
        if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "amp")
            out += '&';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            const char* first = entity.data() + (hex ? 2 : 1);
            const char* last = entity.data() + entity.size();
            unsigned code = 0;
            const auto [end, error] = std::from_chars(first, last, code, hex ? 16 : 10);
            if (error != std::errc() || end != last || first == last || code > 0x10FFFF)
                return false;
            appendUtf8(out, char32_t(code));
        } else {
            return false;
        }
        i = semicolon + 1;
    }
    return true;
}

// Text without '&' skips decoding. A failed decode sets the error but still returns the part that
// was decoded.
QString XmlScanner::decoded(QByteArrayView raw)
{
    if (raw.indexOf('&') < 0)
        return QString::fromUtf8(raw);
    QByteArray out;
    out.reserve(raw.size());
    if (!appendDecoded(out, raw))
        m_error = true;
    return QString::fromUtf8(out);
}

QString XmlScanner::readElementText()
{
    return QString::fromUtf8(readElementBytes());
}

// Call right after a StartElement. The decoded text of the element and all its descendants is
// joined, and nested tags are ignored, until the element's own end tag brings the depth below the
// starting one. For example, <t>a<b>c</b>d</t> gives "acd".
QByteArray XmlScanner::readElementBytes()
{
    // A self-closing element has no text; consuming its pending end leaves the scanner after it.
    if (m_pendingEnd) {
        next();
        return {};
    }
    const int depth = m_depth;
    QByteArray out;
    for (;;) {
        switch (next()) {
        case Token::Text:
            if (!appendDecoded(out, m_text))
                m_error = true;
            break;
        case Token::EndElement:
            if (m_depth < depth)
                return out;
            break;
        case Token::StartElement: break;
        case Token::End:
        case Token::Error: m_error = true; return {};
        }
    }
}

// The same depth test as readElementBytes. A self-closing element returns on its pending end, and
// any end of input inside the element sets the error.
void XmlScanner::skipCurrentElement()
{
    const int depth = m_depth;
    for (;;) {
        switch (next()) {
        case Token::EndElement:
            if (m_depth < depth)
                return;
            break;
        case Token::End:
        case Token::Error: m_error = true; return;
        default: break;
        }
    }
}

} // namespace xl::xlsx
