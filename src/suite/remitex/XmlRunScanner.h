#pragma once
// Follows the bytes of an XML file as they are handed to the XML reader, chunk by chunk, and finds
// the first construct that runs longer than a limit: the text of an element, a CDATA section, a
// comment, a processing instruction or a tag. The reader keeps a construct whole before it reports
// it and reads it again from its start with every chunk that does not end it, so a construct of
// megabytes would take time growing with the square of its length; handing it only constructs up
// to the limit keeps reading a file linear in its size.

#include <QByteArray>
#include <optional>

namespace suite {

class XmlRunScanner {
public:
    enum class Kind { Text, Tag, Comment, CData, Instruction };

    explicit XmlRunScanner(qint64 maxBytes)
        : m_maxBytes(maxBytes)
    {
    }

    // Follows the chunk; the position in it of the byte with which the construct being read passes
    // the limit, or nothing.
    std::optional<qsizetype> scan(const QByteArray& chunk);
    // Follows the construct that passed the limit on to its end, through the bytes given; true when
    // it ended in them.
    bool countToEnd(const QByteArray& bytes);

    // The construct being read, and its length so far in characters (UTF-8 code points).
    Kind kind() const { return m_kind; }
    qint64 characters() const { return m_characters; }
    // The length in characters of the construct that ended last.
    qint64 endedCharacters() const { return m_endedCharacters; }
    // The line (from 1) on which the construct being read began.
    qint64 startLine() const { return m_startLine; }

private:
    // Takes one byte; true when the construct being read passed the limit with it.
    bool take(char c);
    void begin(Kind kind);

    qint64 m_maxBytes;
    Kind m_kind = Kind::Text;
    qint64 m_bytes = 0;
    qint64 m_characters = 0;
    qint64 m_endedCharacters = 0;
    qint64 m_line = 1;
    qint64 m_startLine = 1;
    QByteArray m_opening; // after "<": the bytes that tell the construct ("!--", "![CDATA[", "?")
    bool m_opened = true; // the construct is known
    char m_quote = 0; // in a tag: the quote of the attribute value being read
    int m_closing = 0; // how many bytes of the construct's end ("-->", "]]>", "?>") were read
    bool m_ended = false; // the construct that passed the limit ended
};

} // namespace suite
