#pragma once
// Splits a command line into positional arguments followed by switches with optional values:
//   arg1 "delimited arg" /switch /name=value -other:value
// Arguments end at a blank or a switch character; a delimited argument runs to its closing delimiter,
// a doubled delimiter inside standing for one. The first switch character met becomes the only one
// that starts switches from then on. A switch name ends at "=", ":", a blank or the switch character;
// its value runs, trimmed, to the next switch character.
// At most 30 arguments and 30 switches are held; further ones are parsed over and ignored.
// Each write of Cmd, ArgDelim or SwChars parses afresh, the switch character in use chosen anew.

#include "value/Variant.h"

#include <QString>
#include <array>

namespace foundation {

class Parser {
public:
    static constexpr int MaxItems = 30;

    // True: delimited arguments lose their delimiters; false: each comes back quoted as it stood on
    // the line. Takes effect at the next parse.
    bool ArgDelimStrip = true;

    void setCmd(const QString& commandLine);
    // The command line as trimmed by the last parse.
    QString Cmd() const { return m_cmd; }
    void Clear() { setCmd(QString()); }

    int ArgCount() const { return m_argCount; }
    // Each character may open a delimited argument; a double quote at creation.
    QString ArgDelim() const { return m_argDelim; }
    void setArgDelim(const QString& delimiters);
    // The argument 1..ArgCount, or Null.
    value::Variant ArgVal(int index) const;

    int SwCount() const { return m_swCount; }
    // Each character may start the first switch; "/-" at creation.
    QString SwChars() const { return m_swChars; }
    void setSwChars(const QString& characters);
    // The name of switch 1..SwCount, or Null.
    value::Variant SwName(int index) const;
    // The value of a switch: a numeric argument is its index (Error 6 beyond 16 bits), any other is a
    // name looked up by SwIsHere; Null when there is no such switch.
    value::Variant SwVal(const value::Variant& indexOrName) const;
    // The 1-based index of the first switch named exactly like the trimmed name; 0 when none.
    int SwIsHere(const QString& name) const;

private:
    void ParseCommand();
    void ResetLists();
    bool ParseArgument();
    bool ParseSwitch();

    QChar charAt(int position) const;
    int length() const { return int(m_cmd.size()); }
    // The last position before the first character from `from` on that is in `stops`, or the end.
    int lastBefore(int from, const QString& stops) const;

    QString m_cmd;
    QString m_argDelim = QStringLiteral("\"");
    QString m_swChars = QStringLiteral("/-");
    QString m_swInUse;
    std::array<QString, MaxItems> m_args;
    std::array<QString, MaxItems> m_swNames;
    std::array<QString, MaxItems> m_swValues;
    int m_argCount = 0;
    int m_swCount = 0;
    int m_position = 1;
};

}  // namespace foundation
