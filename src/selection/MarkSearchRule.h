#pragma once
// The text search of row marking: the answers of the search dialog, how a row's text is matched
// (Jet's Like patterns or equality, upper-cased unless case-sensitive, inverted by [NICHT]), what a
// match does to the row's colour, and the summary and result texts.

#include "jet/engine/LikePattern.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace selection {

struct MarkSearchAnswers {
    QString SearchText;
    bool PatternMatch = true;
    bool CaseSensitive = false;
    bool CondNOT = false;
    bool CondAND = false;
    int MarkAction = 0;  // 0 set, 1 clear, 2 reverse
};

struct MarkSearchResult {
    QString text;
    bool found = false;  // information icon; otherwise the warning icon
};

class MarkSearchRule {
public:
    explicit MarkSearchRule(const MarkSearchAnswers& answers);

    // "Buchungstext:", the method and its flags, then the search text as entered.
    QString Summary() const;
    // "gesetzt", "gelöscht", "umgekehrt".
    QString ActionWord() const;
    // The row's text matches (after [NICHT]).
    bool Matches(const QString& rowText) const;
    // The colour the row is painted with (and counted), or none when the row stays as it is.
    std::optional<std::int32_t> NewColor(std::int32_t currentColor, std::int32_t standardColor, const QString& rowText) const;
    // The closing message for n counted rows.
    MarkSearchResult Result(int count) const;

private:
    MarkSearchAnswers m_answers;
    QString m_comparison;
    jet::detail::LikePattern m_pattern;
};

}  // namespace selection
