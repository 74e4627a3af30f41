#include "xl/formula/Tokenizer.h"

#include "xl/formula/Formula.h"

#include <array>
#include <utility>

namespace xl::formula {

namespace {

constexpr std::array<std::pair<int, const char*>, 7> ErrorLiterals {{
    {2007, "#DIV/0!"},
    {2042, "#N/A"},
    {2029, "#NAME?"},
    {2000, "#NULL!"},
    {2036, "#NUM!"},
    {2023, "#REF!"},
    {2015, "#VALUE!"},
}};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == '_' || c == '.' || c == '\\' || c == '$' || c == '?';
}

}  // namespace

int errorCodeOf(const QString& literal)
{
    for (const auto& [code, text] : ErrorLiterals)
        if (literal.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return code;
    return 0;
}

QString errorLiteral(int code)
{
    for (const auto& [c, text] : ErrorLiterals)
        if (c == code)
            return QLatin1String(text);
    return QStringLiteral("#N/A");
}

std::vector<Token> tokenize(const QString& text)
{
    std::vector<Token> tokens;
    const int n = int(text.size());
    int i = 0;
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
            QString s;
            ++i;
            while (true) {
                if (i >= n)
                    throw ParseError("unterminated text");
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        s += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += text[i++];
            }
            push(Token::Type::Text, s);
            continue;
        }
        if (c == '\'') {
            QString s;
            ++i;
            while (true) {
                if (i >= n)
                    throw ParseError("unterminated sheet name");
                if (text[i] == '\'') {
                    if (i + 1 < n && text[i + 1] == '\'') {
                        s += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += text[i++];
            }
            if (i >= n || text[i] != '!')
                throw ParseError("quoted name without '!'");
            ++i;
            push(Token::Type::Sheet, s);
            continue;
        }
        if (c == '#') {
            bool found = false;
            for (const auto& [code, literal] : ErrorLiterals) {
                const QLatin1String l(literal);
                if (QStringView(text).mid(i).startsWith(l, Qt::CaseInsensitive)) {
                    Token token;
                    token.type = Token::Type::Error;
                    token.errorCode = code;
                    tokens.push_back(token);
                    i += int(l.size());
                    found = true;
                    break;
                }
            }
            if (!found)
                throw ParseError("unknown error literal");
            continue;
        }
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
    push(Token::Type::End);
    return tokens;
}

}  // namespace xl::formula
