#pragma once
// The logic of the mark search dialog frmMarkSearch: the search text and its method (contains,
// begins with, ends with, pattern, exact), case, [NICHT], the mark action and [UND]. The dialog
// only collects; the row marking applies the answers (MarkSearchRule).
//
// Face: "Text" binds to text, the options "Vergleich" (Methods()) to method, "Marklierung"
// (Actions()) to action with actionEnabled, the boxes to caseSensitive/condNOT and setCondAND;
// "&Ok" calls Done, "&Abbrechen" and closing leave DialogCanceled set; the "?" buttons show
// ShowPatternHelp (the four columns of PatternHelpColumns), ShowCondNotHelp and ShowCondAndHelp.

#include "selection/MarkSearchRule.h"

#include <QString>
#include <QStringList>
#include <array>

namespace selection {

class MarkSearchChoice {
public:
    enum Method { Contains = 0, BeginsWith = 1, EndsWith = 2, Pattern = 3, Exact = 4 };

    static QStringList Methods();
    static QStringList Actions();

    bool DialogCanceled = true;
    QString text;
    int method = Contains;
    int action = 0;
    bool caseSensitive = false;
    bool condNOT = false;

    // Before the modal show: cancelled, "Enthält", "Setzen", [NICHT] and [UND] cleared, no text.
    // The case box keeps its state.
    void Choose();
    // "&Ok": an empty text counts as cancelling.
    void Done() { DialogCanceled = text.isEmpty(); }

    bool condAND() const { return m_condAND; }
    // [UND] disables "Löschen" and "Umkehren" without changing the chosen action.
    void setCondAND(bool checked) { m_condAND = checked; }
    bool actionEnabled(int index) const { return index == 0 || !m_condAND; }

    // The text to compare with: "*" T "*", T "*", "*" T, or T as typed.
    QString SearchText() const;
    bool PatternMatch() const { return method != Exact; }
    int MarkAction() const { return action; }
    MarkSearchAnswers Answers() const;

    // The four columns of the pattern help, each 13 lines joined by CR LF.
    static std::array<QString, 4> PatternHelpColumns();
    static void ShowCondNotHelp();
    static void ShowCondAndHelp();

private:
    bool m_condAND = false;
};

}  // namespace selection
