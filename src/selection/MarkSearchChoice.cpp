/*
 * Holds the state and fixed texts of the mark search dialog and turns them into the answers that
 * the row marking applies. Choose resets the fields before the dialog is shown. Afterwards,
 * SearchText wraps the typed text in "*" according to the method, and Answers bundles that text
 * with the pattern flag, the case, [NICHT], [UND] and the action. The caption lists are indexed by
 * the Method values and by the action numbers 0 to 2, so their order must stay in step with those
 * numbers.
 */
#include "selection/MarkSearchChoice.h"

#include "ui/MessageBox.h"

namespace selection {

QStringList MarkSearchChoice::Methods()
{
    return {QStringLiteral("Enthält"), QStringLiteral("Beginnt mit"), QStringLiteral("Endet mit"),
        QStringLiteral("Mit Muster (nach Eingabe)"), QStringLiteral("Exakt (ohne Mustervergleich)")};
}

QStringList MarkSearchChoice::Actions()
{
    return {QStringLiteral("Setzen"), QStringLiteral("Löschen"), QStringLiteral("Umkehren")};
}

// caseSensitive is not reset here, so the case box keeps its last state from one search to the
// next.
void MarkSearchChoice::Choose()
{
    DialogCanceled = true;
    method = Contains;
    action = 0;
    condNOT = false;
    m_condAND = false;
    text.clear();
}

QString MarkSearchChoice::SearchText() const
{
    // Example: the text "Miete" gives "*Miete*" for Contains, "Miete*" for BeginsWith and "*Miete"
    // for EndsWith. Pattern and Exact return the text unchanged; Exact is then compared for plain
    // equality because PatternMatch is false.
    switch (method) {
    case Contains: return u'*' + text + u'*';
    case BeginsWith: return text + u'*';
    case EndsWith: return u'*' + text;
    default: return text;
    }
}

MarkSearchAnswers MarkSearchChoice::Answers() const
{
    // The order follows the MarkSearchAnswers fields (SearchText, PatternMatch, CaseSensitive,
    // CondNOT, CondAND, MarkAction), and this aggregate initialisation depends on it.
    return MarkSearchAnswers {SearchText(), PatternMatch(), caseSensitive, condNOT, m_condAND, MarkAction()};
}

std::array<QString, 4> MarkSearchChoice::PatternHelpColumns()
{
    // Each row holds one line of the four help columns. The first three rows are a two-line header
    // and a blank line.
    const QStringList rows[] = {
        {"Art der Entsprechung", "Muster", "Entsprechung", "Keine Entsprechung"},
        {"", "", "(wahr)", "(falsch)"},
        {"", "", "", ""},
        {"Mehrere Zeichen", "a*a", "aa, aBa, aBBBa", "aBC"},
        {"Mehrere Zeichen", "*ab*", "abc, AABB, Xab", "aZb, bac"},
        {"Sonderzeichen", "a[*]a", "a*a", "aaa"},
        {"Mehrere Zeichen", "ab*", "abcdefg, abc", "cab, aab"},
        {"Einzelne Zeichen", "a?a", "aaa, a3a, aBa", "aBBBa"},
        {"Einzelne Ziffern", "a#a", "a0a, a1a, a2a", "aaa, a10a"},
        {"Zeichenbereich", "[a-z]", "f, p, j", "2, &"},
        {"Außerhalb des Bereichs", "[!a-z]", "9, &, %", "b, a"},
        {"Keine Ziffern", "[!0-9]", "A, a, &, ~", "0, 1, 9"},
        {"Kombination", "a[!b-m]#", "An9, az0, a99", "abc, aj0"},
    };
    std::array<QString, 4> columns;
    // The table is transposed: column c collects entry c of every row, which gives 13 lines per
    // column joined by CR LF. Every row has four entries, so row[c] exists for each c from 0 to 3.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        QStringList lines;
        for (const QStringList& row : rows)
            lines << row[qsizetype(c)];
        columns[c] = lines.join(QStringLiteral("\r\n"));
    }
    return columns;
}

void MarkSearchChoice::ShowCondNotHelp()
{
    ui::MsgBox(QStringLiteral("Ein Eintrag wird bearbeitet, wenn er die Bedingung NICHT erfüllt!\r\n"), ui::style::OKOnly,
        QStringLiteral("[NICHT] Umkehrung der Bedingung"));
}

void MarkSearchChoice::ShowCondAndHelp()
{
    ui::MsgBox(QStringLiteral("Es werden nur bereits markierte Einträge untersucht.\r\nErfüllt ein Eintrag die neue "
                              "Bedingung nicht, wird die Markierung gelöscht!"),
        ui::style::OKOnly, QStringLiteral("[UND] Zusätzliche Bedingung"));
}

}  // namespace selection
