/*
 * Maps a type code to one character by offset from '0' or 'A'; other codes give a blank.
 */
#include "foundation/TypeCode.h"

namespace foundation {

QString TypeCodeChar(std::int32_t code)
{
    if (code >= 2 && code <= 11)
        return QChar(u'0' + (code - 2));
    if (code >= 12 && code <= 37)
        return QChar(u'A' + (code - 12));
    return QStringLiteral(" ");
}

}  // namespace foundation
