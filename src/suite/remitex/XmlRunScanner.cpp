/*
 * Follows XML bytes one at a time through state kept in members, so a construct split over chunks
 * resumes where the last chunk stopped. After each "<" the next bytes decide the kind. Tags track
 * quoted values, and comments, CDATA sections and instructions track how much of their end they
 * have matched. take counts the bytes and UTF-8 characters of the current construct and reports
 * once the bytes pass the limit; scan stops there, and countToEnd follows that construct on to its
 * end.
 */
#include "suite/remitex/XmlRunScanner.h"

namespace suite {

namespace {

const QByteArray CommentOpening = "!--";
const QByteArray CDataOpening = "![CDATA[";

// The end of a construct; "" for text, which ends at the next "<".
QByteArray closingOf(XmlRunScanner::Kind kind)
{
    switch (kind) {
    case XmlRunScanner::Kind::Comment: return "-->";
    case XmlRunScanner::Kind::CData: return "]]>";
    case XmlRunScanner::Kind::Instruction: return "?>";
    case XmlRunScanner::Kind::Tag: return ">";
    case XmlRunScanner::Kind::Text: break;
    }
    return QByteArray();
}

} // namespace

std::optional<qsizetype> XmlRunScanner::scan(const QByteArray& chunk)
{
    for (qsizetype i = 0; i < chunk.size(); ++i)
        if (take(chunk.at(i)))
            return i;
    return std::nullopt;
}

bool XmlRunScanner::countToEnd(const QByteArray& bytes)
{
    const Kind passed = m_kind;
    for (const char c : bytes) {
        take(c);
        if (m_ended || m_kind != passed)
            return true;
    }
    return false;
}

void XmlRunScanner::begin(Kind kind)
{
    m_endedCharacters = m_characters;
    m_startLine = m_line;
    m_kind = kind;
    m_bytes = 0;
    m_characters = 0;
    m_quote = 0;
    m_closing = 0;
}

bool XmlRunScanner::take(char c)
{
    if (c == '\n')
        ++m_line;
    if (!m_opened) {
        // After "<": the opening bytes decide what the construct is.
        m_opening += c;
        if (m_opening == CommentOpening) {
            begin(Kind::Comment);
            m_opened = true;
        } else if (m_opening == CDataOpening) {
            begin(Kind::CData);
            m_opened = true;
        } else if (m_opening == "?") {
            begin(Kind::Instruction);
            m_opened = true;
        } else if (!CommentOpening.startsWith(m_opening) && !CDataOpening.startsWith(m_opening)) {
            // A tag (or a declaration); its opening bytes are its first.
            begin(Kind::Tag);
            m_opened = true;
            // Fed again as tag bytes, so "<!DOCTYPE" counts its "!" and "D"; the opening of a
            // comment, CDATA section or instruction is never counted.
            const QByteArray opening = m_opening;
            for (const char o : opening)
                if (take(o))
                    return true;
        }
        return false;
    }
    const auto ends = [this] {
        // For "<!--ab-->" the count reaches 4 at the second dash and ends at 2.
        m_characters -= closingOf(m_kind).size() - 1; // the end's bytes before its last were counted
        m_ended = true;
        begin(Kind::Text);
    };
    switch (m_kind) {
    case Kind::Text:
        if (c == '<') {
            begin(Kind::Text);
            m_opening.clear();
            m_opened = false;
            m_ended = true;
            return false;
        }
        break;
    case Kind::Tag:
        if (m_quote != 0) {
            if (c == m_quote)
                m_quote = 0;
        } else if (c == '"' || c == '\'') {
            m_quote = c;
        } else if (c == '>') {
            ends();
            return false;
        }
        break;
    case Kind::Comment:
    case Kind::CData:
    case Kind::Instruction: {
        const QByteArray closing = closingOf(m_kind);
        if (c == closing.at(m_closing)) {
            if (++m_closing == closing.size()) {
                ends();
                return false;
            }
        } else if (m_closing == 2 && c == closing.at(0)) {
            // "--->" and "]]]>" end too: the last two bytes still open the end.
        } else {
            // A stray byte restarts the match, or counts as its first byte when it can begin the
            // end, so "]]x]]>" ends at its last ">".
            m_closing = c == closing.at(0) ? 1 : 0;
        }
        break;
    }
    }
    m_ended = false;
    ++m_bytes;
    // Only bytes other than UTF-8 continuation bytes (10xxxxxx) add a character, so "é", two
    // bytes, counts once.
    if ((c & 0xC0) != 0x80)
        ++m_characters;
    // Stays true for every further byte of the construct, not only the first one past the limit.
    return m_bytes > m_maxBytes;
}

} // namespace suite
