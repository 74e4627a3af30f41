#pragma once
// The errors of the SQL dialect, with the engine's numbers and German texts that quote the part of
// the statement at fault.

#include "value/Error.h"

#include <QString>

namespace jet::sql {

// 3075 "Syntaxfehler in Abfrageausdruck 'fragment'." (the fragment shortened to 60 characters)
value::Error syntaxError(const QString& fragment);
// Any engine error: the number and a text. An empty text takes the catalogue's.
value::Error sqlError(int number, const QString& text = QString());
// A fragment of statement text for messages: trimmed, at most 60 characters.
QString quoteFragment(const QString& text);

// Counts the descent of the parser or translator into nested text and refuses what would exhaust the stack (3075).
class Nesting {
public:
    Nesting(int& depth, int limit, const QString& refusal);
    ~Nesting() { --m_depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& m_depth;
};

} // namespace jet::sql
