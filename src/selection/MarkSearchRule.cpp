/*
 * Applies one set of search answers to a row's text and colour, and words the outcome. The
 * constructor prepares the comparison text once, upper-cased unless the search is case-sensitive,
 * and builds the Like pattern from it. Matches upper-cases each row text the same way, so both
 * sides are compared in the same case. NewColor decides row by row whether and how to repaint, and
 * Result builds the closing message from the number of rows repainted.
 */
#include "selection/MarkSearchRule.h"

#include "selection/MarkPaint.h"

namespace selection {

namespace {
const QString CRLF = QStringLiteral("\r\n");
}

// m_pattern is built from m_comparison, so m_comparison must stay declared before m_pattern for
// the initialisation to see its value.
MarkSearchRule::MarkSearchRule(const MarkSearchAnswers& answers)
    : m_answers(answers)
    , m_comparison(answers.CaseSensitive ? answers.SearchText : answers.SearchText.toUpper())
    , m_pattern(m_comparison, false)
{
}

QString MarkSearchRule::Summary() const
{
    QString text = QStringLiteral("Buchungstext:") + CRLF
        + (m_answers.PatternMatch ? QStringLiteral("Gesucht nach (Muster)") : QStringLiteral("Gesucht nach (Exakt)"));
    if (m_answers.CaseSensitive)
        text += QStringLiteral(" (gross/klein)");
    if (m_answers.CondNOT)
        text += QStringLiteral(" [NICHT]");
    if (m_answers.CondAND)
        text += QStringLiteral(" [UND]");
    return text + CRLF + m_answers.SearchText;
}

QString MarkSearchRule::ActionWord() const
{
    switch (m_answers.MarkAction) {
    case 1: return QStringLiteral("gelöscht");
    case 2: return QStringLiteral("umgekehrt");
    default: return QStringLiteral("gesetzt");
    }
}

bool MarkSearchRule::Matches(const QString& rowText) const
{
    const QString text = m_answers.CaseSensitive ? rowText : rowText.toUpper();
    // Comparing with CondNOT inverts the result under [NICHT]: a row that does not match then
    // counts as a match.
    const bool match = m_answers.PatternMatch ? m_pattern.matches(text) : text == m_comparison;
    return match != m_answers.CondNOT;
}

std::optional<std::int32_t> MarkSearchRule::NewColor(
    std::int32_t currentColor, std::int32_t standardColor, const QString& rowText) const
{
    const bool match = Matches(rowText);
    // Under [UND] the chosen action is ignored. A marked row that fails the test is reset to the
    // standard colour, and every other row stays as it is.
    if (m_answers.CondAND) {
        if (currentColor == InteriorColorMarked && !match)
            return standardColor;
        return std::nullopt;
    }
    if (!match)
        return std::nullopt;
    // Example: with action 2, a matching marked row gets the standard colour and a matching
    // unmarked row gets the marked colour. Returning nothing when the target equals the current
    // colour keeps rows that need no change out of the count.
    std::int32_t target = InteriorColorMarked;
    if (m_answers.MarkAction == 1)
        target = standardColor;
    else if (m_answers.MarkAction == 2)
        target = currentColor == InteriorColorMarked ? standardColor : InteriorColorMarked;
    if (target == currentColor)
        return std::nullopt;
    return target;
}

MarkSearchResult MarkSearchRule::Result(int count) const
{
    // found false selects the warning icon for the case where no row was changed.
    if (count == 0)
        return {Summary() + CRLF + CRLF + QStringLiteral("Keine Übereinstimmungen gefunden!"), false};
    return {Summary() + CRLF + CRLF + QString::number(count)
            + (count == 1 ? QStringLiteral(" Buchung") : QStringLiteral(" Buchungen")) + QStringLiteral(" Markierung ")
            + ActionWord() + u'!',
        true};
}

}  // namespace selection
