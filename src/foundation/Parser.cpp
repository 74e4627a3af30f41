/*
 * Parses the command line with a 1-based cursor m_position. ParseCommand resets the lists, lets
 * ParseArgument take positional arguments until a switch character or the end, then lets
 * ParseSwitch take the rest. Each step leaves the cursor on the last character it used, and
 * ParseCommand's loops step past it. charAt reads positions off the line as a blank, so scans past
 * the end stop cleanly.
 */
#include "foundation/Parser.h"

#include "foundation/SqlText.h"
#include "foundation/TextFunctions.h"
#include "value/Conversions.h"

namespace foundation {

void Parser::setCmd(const QString& commandLine)
{
    m_cmd = commandLine;
    ParseCommand();
}

void Parser::setArgDelim(const QString& delimiters)
{
    m_argDelim = delimiters;
    ParseCommand();
}

void Parser::setSwChars(const QString& characters)
{
    m_swChars = characters;
    ParseCommand();
}

value::Variant Parser::ArgVal(int index) const
{
    if (index < 1 || index > m_argCount)
        return value::Variant::null();
    return m_args[size_t(index - 1)];
}

value::Variant Parser::SwName(int index) const
{
    if (index < 1 || index > m_swCount)
        return value::Variant::null();
    return m_swNames[size_t(index - 1)];
}

value::Variant Parser::SwVal(const value::Variant& indexOrName) const
{
    int index = 0;
    if (value::IsNumeric(indexOrName))
        index = value::CInt(indexOrName);
    else if (indexOrName.hasValue())
        index = SwIsHere(value::CStr(indexOrName));
    if (index < 1 || index > m_swCount)
        return value::Variant::null();
    return m_swValues[size_t(index - 1)];
}

int Parser::SwIsHere(const QString& name) const
{
    const QString wanted = Trim(name);
    for (int i = 0; i < m_swCount; ++i)
        if (m_swNames[size_t(i)] == wanted)
            return i + 1;
    return 0;
}

QChar Parser::charAt(int position) const
{
    return position >= 1 && position <= length() ? m_cmd[position - 1] : QChar(u' ');
}

int Parser::lastBefore(int from, const QString& stops) const
{
    // E.g. on "ab /x" from 1 with stops " /", the blank at 3 stops the scan and 2 is returned.
    for (int p = from; p <= length(); ++p)
        if (stops.contains(m_cmd[p - 1]))
            return p - 1;
    return length();
}

void Parser::ResetLists()
{
    m_argCount = 0;
    m_swCount = 0;
    m_args.fill(QString());
    m_swNames.fill(QString());
    m_swValues.fill(QString());
    m_cmd = Trim(m_cmd);
    m_swInUse.clear();
    m_position = 1;
}

void Parser::ParseCommand()
{
    ResetLists();
    if (m_cmd.isEmpty())
        return;
    while (m_position <= length()) {
        // ParseArgument returns false at the end or at a switch character, leaving the cursor on
        // that character for the switch loop.
        if (!ParseArgument())
            break;
        ++m_position;
    }
    while (m_position <= length()) {
        if (!ParseSwitch())
            break;
        ++m_position;
    }
}

bool Parser::ParseArgument()
{
    while (m_position <= length() && charAt(m_position) == u' ')
        ++m_position;
    if (m_position > length())
        return false;
    const QChar first = charAt(m_position);
    if (m_swChars.contains(first))
        return false;

    QString argument;
    if (!m_argDelim.contains(first)) {
        // An undelimited argument runs to the character before the next blank or switch character;
        // e.g. in "abc/x" from 1 it ends at 3, and the cursor stays there.
        const int last = lastBefore(m_position, QStringLiteral(" ") + m_swChars);
        argument = m_cmd.mid(m_position - 1, last - m_position + 1);
        m_position = last;
    } else if (m_position == length()) {
        argument = first;
    } else {
        QString content;
        int p = m_position + 1;
        bool closed = false;
        while (p <= length()) {
            if (charAt(p) == first) {
                // A doubled delimiter stands for one, unless its second half ends the line.
                if (p + 1 < length() && charAt(p + 1) == first) {
                    content += first;
                    p += 2;
                    continue;
                }
                closed = true;
                break;
            }
            content += charAt(p);
            ++p;
        }
        if (closed) {
            argument = ArgDelimStrip ? content : StrQuote(content, first);
            // The cursor stays on the closing delimiter; ParseCommand steps past it.
            m_position = p;
        } else {
            // Unclosed: the rest of the line as it stands, opening delimiter included.
            argument = m_cmd.mid(m_position - 1);
            m_position = length();
        }
    }
    // Arguments past MaxItems are still consumed so the cursor moves on, but they are not stored.
    if (m_argCount < MaxItems)
        m_args[size_t(m_argCount++)] = argument;
    return true;
}

bool Parser::ParseSwitch()
{
    while (m_position <= length() && charAt(m_position) == u' ')
        ++m_position;
    if (m_position > length())
        return false;
    // Once a switch character is in use, only it starts switches; any other character is passed
    // over, because the caller advances by one.
    const QString switchSet = m_swInUse.isEmpty() ? m_swChars : m_swInUse;
    if (!switchSet.contains(charAt(m_position)))
        return true;
    if (m_swInUse.isEmpty())
        m_swInUse = charAt(m_position);

    ++m_position;
    if (m_position > length())
        return false;
    // Nothing is recorded, and the caller's step also skips the character after the switch
    // character.
    if (charAt(m_position) == u' ' || switchSet.contains(charAt(m_position)))
        return true;

    // The name's first character always belongs to it.
    const int nameLast = lastBefore(m_position + 1, QStringLiteral("=: ") + m_swInUse);
    const QString name = m_cmd.mid(m_position - 1, nameLast - m_position + 1);
    QString value;
    const int separator = nameLast + 1;
    // Any separator except the switch character starts a value, a blank included: "/a b" gives
    // switch a with value b.
    if (separator <= length() && charAt(separator) != m_swInUse.front()) {
        // E.g. "/name=v /x": the name spans 2..5, "=" sits at 6, the text "v " spans 7..8 and
        // trims to "v", and the cursor stays at 8.
        const int valueLast = lastBefore(separator + 1, m_swInUse);
        value = Trim(m_cmd.mid(separator, valueLast - separator));
        m_position = valueLast;
    } else {
        // No value, or the name ends at the next switch: leave that switch character to the caller.
        m_position = nameLast;
    }
    if (m_swCount < MaxItems) {
        m_swNames[size_t(m_swCount)] = name;
        m_swValues[size_t(m_swCount)] = value;
        ++m_swCount;
    }
    return true;
}

}  // namespace foundation
