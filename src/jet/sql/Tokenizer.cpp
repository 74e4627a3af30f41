/*
 * Single-pass scanner that chooses a token kind from the first non-space character: quoted string,
 * bracketed name, #date#, number, word, two-character comparison or single symbol. Any other
 * character throws 3075, quoting the text from that point. Each token records its offset in the
 * input, and an End token at the text length closes the list.
 */
#include "jet/sql/Tokenizer.h"

#include "jet/sql/SqlError.h"

namespace jet::sql {

bool Token::isWord(const char* keyword) const
{
    return kind == TokenKind::Word && text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool isValidName(const QString& name)
{
    // A control character (below 0x20, or 0x7f) makes a name invalid, and so does an empty name
    // such as "[]".
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return !name.isEmpty();
}

bool Token::isSymbol(const char* symbol) const
{
    return kind == TokenKind::Symbol && text == QLatin1String(symbol);
}

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Length of the number at pos (digits, optional fraction, optional exponent); 0 when none.
int numberLength(const QString& s, int pos)
{
    // In "12.5e-3x" it counts 12, .5 and e-3 and returns 7; ".5" gives 2, "12." gives 3 and a lone
    // "." gives 0.
    const int n = int(s.size());
    int i = pos;
    while (i < n && isDigit(s[i]))
        ++i;
    const bool hadDigits = i > pos;
    if (i < n && s[i] == u'.' && (hadDigits || (i + 1 < n && isDigit(s[i + 1])))) {
        ++i;
        while (i < n && isDigit(s[i]))
            ++i;
    }
    if (i == pos || (!hadDigits && i == pos + 1))
        return 0;
    // An exponent counts only when digits follow it; in "1ex" the length stays 1.
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        int j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        if (j < n && isDigit(s[j])) {
            while (j < n && isDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i - pos;
}

} // namespace

std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> tokens;
    const int n = int(s.size());
    int i = 0;
    auto push = [&](TokenKind kind, QString text, int pos) { tokens.push_back(Token {kind, std::move(text), pos}); };
    // End stands for an empty list, meaning nothing precedes the current character.
    auto lastKind = [&]() { return tokens.empty() ? TokenKind::End : tokens.back().kind; };

    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int start = i;
        // Either quote character opens a string that only the same character closes, and the other
        // one is kept as text. A doubled quote gives one literal quote: 'it''s' becomes it's.
        if (c == u'"' || c == u'\'') {
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        text.append(c);
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                text.append(s[i++]);
            }
            // An unclosed string is 3075, quoting from the opening quote.
            if (!closed)
                throw syntaxError(s.mid(start));
            push(TokenKind::String, text, start);
            continue;
        }
        if (c == u'[') {
            // Brackets have no escape: the first "]" closes the name, and its text must pass
            // isValidName.
            const int close = int(s.indexOf(u']', i + 1));
            if (close < 0)
                throw syntaxError(s.mid(start));
            const QString name = s.mid(i + 1, close - i - 1);
            if (!isValidName(name))
                throw syntaxError(s.mid(start));
            push(TokenKind::Bracketed, name, start);
            i = close + 1;
            continue;
        }
        if (c == u'#') {
            const int close = int(s.indexOf(u'#', i + 1));
            if (close < 0)
                throw syntaxError(s.mid(start));
            // The date text is not checked here; the parser validates it with parseDateLiteral.
            push(TokenKind::DateLiteral, s.mid(i + 1, close - i - 1), start);
            i = close + 1;
            continue;
        }
        // A "." right after a word, a bracketed name or ")" is a separator, so "t.5" gives t, "."
        // and 5; elsewhere ".5" is a number.
        const bool afterName = lastKind() == TokenKind::Word || lastKind() == TokenKind::Bracketed
            || (lastKind() == TokenKind::Symbol && tokens.back().text == QLatin1String(")"));
        if (isDigit(c) || (c == u'.' && !afterName)) {
            const int len = numberLength(s, i);
            if (len > 0) {
                const int end = i + len;
                // Digits that run into name characters with no dot form one Word ("042317temp",
                // "1ex"), while "12.5x" gives the Number 12.5 followed by the Word x.
                if (isDigit(c) && end < n && isNameChar(s[end]) && !s.mid(i, len).contains(u'.')) {
                    // A name that starts with digits.
                    int j = i;
                    while (j < n && isNameChar(s[j]))
                        ++j;
                    push(TokenKind::Word, s.mid(i, j - i), start);
                    i = j;
                } else {
                    push(TokenKind::Number, s.mid(i, len), start);
                    i = end;
                }
                continue;
            }
        }
        if (c.isLetter() || c == u'_' || isDigit(c)) {
            int j = i;
            while (j < n && isNameChar(s[j]))
                ++j;
            push(TokenKind::Word, s.mid(i, j - i), start);
            i = j;
            continue;
        }
        // <=, >= and <> become one symbol; any other "<" or ">" stays single.
        if ((c == u'<' || c == u'>') && i + 1 < n && (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>'))) {
            push(TokenKind::Symbol, s.mid(i, 2), start);
            i += 2;
            continue;
        }
        static const QString single = QStringLiteral("(),.;*+-/\\^&=<>!?");
        if (single.contains(c)) {
            push(TokenKind::Symbol, QString(c), start);
            ++i;
            continue;
        }
        // Any other character, such as "$" or "@", is 3075, quoting from that character.
        throw syntaxError(s.mid(start));
    }
    // End's position equals the text length, so a message quoting from it shows an empty fragment.
    push(TokenKind::End, QString(), n);
    return tokens;
}

} // namespace jet::sql
