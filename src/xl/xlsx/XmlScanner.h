#pragma once
// A small pull reader of XML as the parts of a spreadsheet file hold it, much faster than
// QXmlStreamReader on millions of cells: it reads UTF-8 (or UTF-16 with a byte order mark, turned
// into UTF-8) from a device in blocks and gives start
// tags, end tags and text with names and attribute values as bytes of its buffer, decoded only when
// asked. Element names lose their namespace prefix; attributes keep theirs. Comments, processing
// instructions and the document type are skipped (no entities are defined or expanded beyond
// XML's own); CDATA sections are text. A tag that does not close, a block past the limit or an
// unknown entity is an error.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <vector>

class QIODevice;

namespace xl::xlsx {

class XmlScanner {
public:
    enum class Token { StartElement, EndElement, Text, End, Error };

    explicit XmlScanner(QIODevice* device);

    Token next();
    bool hasError() const { return m_error; }

    // The current element's local name (start and end tags).
    QByteArrayView name() const { return m_name; }
    // An attribute of the current start tag by its name as written ("r", "r:id"); empty when missing.
    QByteArrayView attribute(QByteArrayView name) const;
    bool hasAttribute(QByteArrayView name) const;
    // The current text, entities still in it.
    QByteArrayView text() const { return m_text; }

    // Text with XML's entities replaced, as a string.
    QString decoded(QByteArrayView raw);
    // The text content of the current element up to its end tag (text of children included).
    QString readElementText();
    // The same as UTF-8.
    QByteArray readElementBytes();
    // Past the end tag of the current element.
    void skipCurrentElement();
    // The prefix the file gives a namespace ("r" for the relationships namespace), from the
    // declarations seen so far; empty when none.
    QByteArray prefixOf(QByteArrayView uri) const;

private:
    struct Attribute {
        QByteArrayView name;
        QByteArrayView value;
    };
    // Makes at least `count` bytes from m_at available; false at the end of the input.
    bool fill(qsizetype count);
    // The position of `c` at or after m_at + from, reading more as needed; -1 when missing.
    qsizetype find(char c, qsizetype from);
    qsizetype find(QByteArrayView what, qsizetype from);
    Token fail();
    Token startTag(qsizetype end);
    // The device's bytes, from UTF-16 into UTF-8 when the part is written so.
    qint64 readUtf8(char* data, qint64 maxSize);
    bool appendDecoded(QByteArray& out, QByteArrayView raw);

    QIODevice* m_device;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    qsizetype m_end = 0;
    bool m_eof = false;
    bool m_error = false;
    bool m_pendingEnd = false; // a self-closing tag's end is given next
    int m_depth = 0;
    QByteArrayView m_name;
    QByteArrayView m_text;
    std::vector<Attribute> m_attributes;
    std::vector<std::pair<QByteArray, QByteArray>> m_namespaces; // prefix, URI
    QByteArray m_scratch;
    bool m_started = false;
    QStringDecoder m_decoder;
    QByteArray m_converted;
};

} // namespace xl::xlsx
