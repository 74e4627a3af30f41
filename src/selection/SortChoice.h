#pragma once
// The logic of the sort dialog frmSort: up to three of five fields in an order of precedence, each
// ascending or descending, returned as "Betrag,2;Datum,1". A newly ticked field takes the lowest
// precedence; clearing one closes the gap.
//
// Face: row i shows rows()[i] (caption, visible, the rank label with yellow when ranked, the arrow
// buttons, the field box and "Absteigend" with its enabled state); the boxes call setItemChecked
// and setDescending, the arrows Up and Down; the frame "Sortieren" shows SortText(); "&Ok" calls
// Done, "&Abbrechen" and closing leave DialogCanceled set.

#include <QList>
#include <QString>

namespace selection {

struct SortChoiceRow {
    QString caption;
    bool visible = true;
    int rank = 0;  // 0: not chosen
    bool checked = false;
    bool descending = false;
    bool descendingEnabled = false;
    bool upVisible = false;
    bool downVisible = false;
};

class SortChoice {
public:
    static constexpr int MaxChosen = 3;

    SortChoice();

    bool DialogCanceled = true;

    // Captions from the ";"-separated options (rows without one hidden; an empty text keeps the
    // designed captions), every choice cleared, cancelled.
    void Choose(const QString& sortOptions);
    int OptionsCount() const { return int(m_rows.size()); }
    int SelectedCount() const { return DialogCanceled ? 0 : m_chosen; }
    QString Selected() const { return DialogCanceled ? QString() : m_selected; }
    QString SelectedText() const { return DialogCanceled ? QString() : m_sortText; }
    const QString& SortText() const { return m_sortText; }
    const QList<SortChoiceRow>& rows() const { return m_rows; }

    // A click on a field's box; a fourth field is refused with "Maximal 3 Sortierungen möglich!".
    void setItemChecked(int row, bool checked);
    void setDescending(int row, bool descending);
    void Up(int row);
    void Down(int row);
    // "&Ok": no field chosen counts as cancelling.
    void Done() { DialogCanceled = m_chosen == 0; }

private:
    void OrderAdd(int row);
    void OrderRemove(int row);
    void OrderButtonsUpdate();
    void SelectionUpdate();
    int rowOfRank(int rank) const;

    QList<SortChoiceRow> m_rows;
    int m_chosen = 0;
    QString m_selected;
    QString m_sortText;
};

}  // namespace selection
