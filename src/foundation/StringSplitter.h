#pragma once
// Splits a text at a separator into numbered words 1..Count; word 0 is always "".
// Empty parts between separators and an empty first part are words; an empty last part is not.

#include <QString>
#include <QStringList>

namespace foundation {

class StringSplitter {
public:
    // The number of words of the last Split; 0 at creation.
    int Count() const { return int(m_words.size()) - 1; }
    // Replaces the words by those of `text`. The separator must not be empty (Error 5); more than
    // 32,767 words raise Error 6.
    void Split(const QString& text, const QString& separator);
    // Word `index`; "" for 0. Error 9 when index is negative or greater than Count.
    QString Word(int index) const;

private:
    QStringList m_words {QString()};
};

}  // namespace foundation
