#pragma once
// Splits Access SQL text into tokens. Literals are taken apart here, once: nothing inside a string,
// date or bracketed name can ever be read as SQL by the stages after this one.

#include <QString>
#include <vector>

namespace jet::sql {

enum class TokenKind {
    Word, // a name or keyword as written (may start with digits: 042317temp)
    Bracketed, // [a name], brackets removed
    String, // "text" or 'text', quotes removed and doubled quotes undone
    DateLiteral, // #...#, the text between the hashes
    Number, // 12, 12.5, .5, 1E-3
    Symbol, // ( ) , . ; * + - / \ ^ & = <> < > <= >= ! ?
    End,
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    int position = 0; // offset in the statement text

    bool isWord(const char* keyword) const; // a Word equal to keyword without regard to case
    bool isSymbol(const char* symbol) const;
};

// A name may hold any character but control characters, and is not empty.
bool isValidName(const QString& name);

// Raises value::Error 3075 for an unterminated string, date or bracket and for a character that
// has no place in the dialect. The list ends with one End token.
std::vector<Token> tokenize(const QString& text);

} // namespace jet::sql
