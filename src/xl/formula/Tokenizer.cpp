/*
 * Splits a formula text into tokens in one left-to-right pass by index. Each branch recognises one
 * kind of token at position i, consumes exactly its characters, and appends a Token. Blanks
 * between tokens are skipped. Quoted texts and quoted sheet names share quoted(). Number, error
 * and word branches fill the extra Token fields they need; a final End token closes the list. Any
 * character no branch accepts, or an unfinished quote, bracket, number or error literal, throws
 * ParseError, so a returned list always covers the whole text.
 */
#include "xl/formula/Tokenizer.h"

#include "xl/CellErrors.h"
#include "xl/formula/Formula.h"

namespace xl::formula {

namespace {

// A digit never starts a word, because tokenize tries the number branch first; so "Saldo1234" and
// "$B$4" are one word each, but "1A" is not.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == '_' || c == '.' || c == '\\' || c == '$' || c == '?';
}

// The text between the quote at i and its closing quote, a doubled quote standing for one; i moves
// past the closing quote.
QString quoted(const QString& text, int& i)
{
    // Handles both quote kinds, ending only at the quote that opened. For example 'It''s' gives
    // It's. Reaching the end of text first throws.
    const QChar quote = text[i];
    QString s;
    ++i;
    while (true) {
        if (i >= int(text.size()))
            throw ParseError("unterminated quote");
        if (text[i] == quote) {
            if (i + 1 < int(text.size()) && text[i + 1] == quote) {
                s += quote;
                i += 2;
                continue;
            }
            ++i;
            return s;
        }
        s += text[i++];
    }
}

}  // namespace

std::vector<Token> tokenize(const QString& text)
{
    std::vector<Token> tokens;
    const int n = int(text.size());
    int i = 0;
    // Only type and text are set here; numbers and error literals build their own Token because
    // they also fill number, digitsOnly or errorCode.
    auto push = [&](Token::Type type, const QString& t = {}) {
        Token token;
        token.type = type;
        token.text = t;
        tokens.push_back(token);
    };
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == '"') {
            push(Token::Type::Text, quoted(text, i));
            continue;
        }
        // A single-quoted name is only valid as a sheet prefix. For example 'My Sheet'!A1 gives
        // Sheet "My Sheet", then Word "A1"; 'My Sheet' alone throws.
        if (c == '\'') {
            const QString name = quoted(text, i);
            if (i >= n || text[i] != '!')
                throw ParseError("quoted name without '!'");
            ++i;
            push(Token::Type::Sheet, name);
            continue;
        }
        if (c == '#') {
            int length = 0;
            Token token;
            token.type = Token::Type::Error;
            // errorLiteralAt gets the rest of the text from '#' and reports in length how many
            // characters matched; code 0 means no known literal, which is the only failure this
            // branch checks.
            token.errorCode = errorLiteralAt(QStringView(text).mid(i), length);
            if (token.errorCode == 0)
                throw ParseError("unknown error literal");
            tokens.push_back(token);
            i += length;
            continue;
        }
        // A '.' starts a number only before a digit, so ".5" is a number while ".x" falls through
        // to the word branch.
        if (c.isDigit() || (c == '.' && i + 1 < n && text[i + 1].isDigit())) {
            int j = i;
            while (j < n && text[j].isDigit())
                ++j;
            bool digitsOnly = true;
            if (j < n && text[j] == '.') {
                digitsOnly = false;
                ++j;
                while (j < n && text[j].isDigit())
                    ++j;
            }
            // The exponent is taken only when a digit follows its optional sign. "1E5" is one
            // number, but for "2E" j stays on the E, and the letter check below throws.
            if (j < n && (text[j] == 'e' || text[j] == 'E')) {
                int k = j + 1;
                if (k < n && (text[k] == '+' || text[k] == '-'))
                    ++k;
                if (k < n && text[k].isDigit()) {
                    digitsOnly = false;
                    j = k;
                    while (j < n && text[j].isDigit())
                        ++j;
                }
            }
            // Digits followed by letters ("1A") are not a number.
            if (j < n && (text[j].isLetter() || text[j] == '_'))
                throw ParseError("malformed number");
            Token token;
            token.type = Token::Type::Number;
            // For example "1.5E+3" gives text "1.5E+3", number 1500 and digitsOnly false. "14"
            // keeps digitsOnly true, which marks it as usable as a row number.
            token.text = text.mid(i, j - i);
            bool ok = false;
            token.number = token.text.toDouble(&ok);
            if (!ok)
                throw ParseError("malformed number");
            token.digitsOnly = digitsOnly;
            tokens.push_back(token);
            i = j;
            continue;
        }
        if (isWordChar(c)) {
            QString word;
            while (i < n) {
                const QChar w = text[i];
                // A '[' right after R or C (either case) takes everything up to the next ']' into
                // the word, so "R[-1]C[2]" stays one word. A '[' anywhere else ends the word and
                // then fails as an unexpected character.
                if (w == '[' && !word.isEmpty() && (word.back().toUpper() == 'R' || word.back().toUpper() == 'C')) {
                    const int close = int(text.indexOf(']', i));
                    if (close < 0)
                        throw ParseError("unterminated '['");
                    word += text.mid(i, close - i + 1);
                    i = close + 1;
                    continue;
                }
                if (!isWordChar(w))
                    break;
                word += w;
                ++i;
            }
            // A word directly followed by '!' is a sheet name: "Tabelle1!A1" gives Sheet
            // "Tabelle1", then Word "A1".
            if (i < n && text[i] == '!') {
                ++i;
                push(Token::Type::Sheet, word);
            } else {
                push(Token::Type::Word, word);
            }
            continue;
        }
        switch (c.unicode()) {
        case '(':
            push(Token::Type::Open);
            ++i;
            continue;
        case ')':
            push(Token::Type::Close);
            ++i;
            continue;
        case ',':
            push(Token::Type::Comma);
            ++i;
            continue;
        case ':':
            push(Token::Type::Colon);
            ++i;
            continue;
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
        case '&':
        case '=':
        case '%':
            push(Token::Type::Operator, QString(c));
            ++i;
            continue;
        case '<':
            // Two-character comparisons are matched before the single '<', giving "<=" or "<>" as
            // one operator.
            if (i + 1 < n && (text[i + 1] == '=' || text[i + 1] == '>')) {
                push(Token::Type::Operator, text.mid(i, 2));
                i += 2;
            } else {
                push(Token::Type::Operator, QStringLiteral("<"));
                ++i;
            }
            continue;
        case '>':
            if (i + 1 < n && text[i + 1] == '=') {
                push(Token::Type::Operator, QStringLiteral(">="));
                i += 2;
            } else {
                push(Token::Type::Operator, QStringLiteral(">"));
                ++i;
            }
            continue;
        default: throw ParseError("unexpected character");
        }
    }
    // Always appended, so a blank text yields a list holding only End.
    push(Token::Type::End);
    return tokens;
}

}  // namespace xl::formula
