#pragma once
// Splits a formula text (without its leading "=") into tokens. Words are names, functions, booleans
// and references alike ("A1", "$B$4", "R[-1]C", "Saldo1234"); the parser tells them apart.

#include <QString>
#include <vector>

namespace xl::formula {

struct Token {
    enum class Type { Number, Text, Error, Word, Sheet, Operator, Open, Close, Comma, Colon, End };
    Type type = Type::End;
    QString text; // Word, Text, Operator, Sheet (the sheet name, unquoted)
    double number = 0;
    int errorCode = 0;
    bool digitsOnly = false; // a Number written as plain digits (a row in "4:14")
};

// Throws ParseError (Formula.h) for a text that cannot be split.
std::vector<Token> tokenize(const QString& text);

}  // namespace xl::formula
