/*
 * Keeps the words of the last split in one list whose entry 0 is always an empty text, so word
 * numbers 1..Count line up with list indexes.
 */
#include "foundation/StringSplitter.h"

#include "value/Error.h"

namespace foundation {

void StringSplitter::Split(const QString& text, const QString& separator)
{
    if (separator.isEmpty())
        throw value::Error(value::err::InvalidProcedureCall);
    QStringList words {QString()};
    if (!text.isEmpty()) {
        // "a;;b;" with ";" splits to "a", "", "b", "" and drops the trailing empty part. Together
        // with the leading entry that gives Count 3.
        words += text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
        if (words.back().isEmpty())
            words.removeLast();
    }
    // The size is checked before the assignment, so a failing split leaves the previous words in
    // place.
    if (words.size() - 1 > 32767)
        throw value::Error(value::err::Overflow);
    m_words = std::move(words);
}

QString StringSplitter::Word(int index) const
{
    if (index < 0 || index >= m_words.size())
        throw value::Error(value::err::SubscriptOutOfRange);
    return m_words[index];
}

}  // namespace foundation
