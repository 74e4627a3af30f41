/*
 * Keeps the sort dialog's state as a list of rows, where ranks 1 to m_chosen give the chosen
 * fields' precedence and 0 marks a row as unchosen. Ticking and unticking go through OrderAdd and
 * OrderRemove, which keep the ranks without gaps and refresh the arrow and descending flags in
 * OrderButtonsUpdate. Each accepted change ends in SelectionUpdate, which rebuilds the result
 * string and the frame text by walking the ranks in order. Choose resets all of this for a new
 * showing and sets DialogCanceled.
 */
#include "selection/SortChoice.h"

#include "selection/MarkSortKeys.h"
#include "ui/MessageBox.h"

#include <QStringList>

namespace selection {

SortChoice::SortChoice()
{
    // The designed captions come from MarkSortOptions, one row per ";" part, and no rows are added
    // later.
    for (const QString& caption : MarkSortOptions().split(u';'))
        m_rows.append(SortChoiceRow {caption});
}

void SortChoice::Choose(const QString& sortOptions)
{
    if (!sortOptions.isEmpty()) {
        const QStringList names = sortOptions.split(u';');
        for (int i = 0; i < m_rows.size(); ++i) {
            // Names beyond the row count are ignored. Rows without a name are hidden and keep
            // their previous caption.
            m_rows[i].visible = i < names.size();
            if (i < names.size())
                m_rows[i].caption = names[i];
        }
    }
    m_chosen = 0;
    m_selected.clear();
    m_sortText.clear();
    for (SortChoiceRow& row : m_rows) {
        row.rank = 0;
        row.upVisible = false;
        row.downVisible = false;
        row.checked = false;
        row.descending = false;
        row.descendingEnabled = false;
    }
    DialogCanceled = true;
}

void SortChoice::setItemChecked(int row, bool checked)
{
    // A click that leaves the state unchanged does nothing, so m_chosen never counts a row twice.
    if (row < 0 || row >= m_rows.size() || m_rows[row].checked == checked)
        return;
    m_rows[row].checked = checked;
    if (!checked) {
        OrderRemove(row);
    } else if (m_chosen >= MaxChosen) {
        // The refused box is unticked again, so the row stays unranked.
        m_rows[row].checked = false;
        ui::MsgBox(QStringLiteral("Maximal 3 Sortierungen möglich!"), ui::style::OKOnly | ui::style::Exclamation);
    } else {
        OrderAdd(row);
    }
    SelectionUpdate();
}

void SortChoice::setDescending(int row, bool descending)
{
    if (row < 0 || row >= m_rows.size() || !m_rows[row].descendingEnabled)
        return;
    m_rows[row].descending = descending;
    SelectionUpdate();
}

void SortChoice::Up(int row)
{
    const int rank = m_rows.value(row).rank;
    const int other = rowOfRank(rank - 1);
    // Rank 0 or 1 cannot move up. The move swaps ranks with the row one place higher, so m_chosen
    // is unchanged.
    if (rank <= 1 || other < 0)
        return;
    m_rows[other].rank = rank;
    m_rows[row].rank = rank - 1;
    OrderButtonsUpdate();
    SelectionUpdate();
}

void SortChoice::Down(int row)
{
    const int rank = m_rows.value(row).rank;
    const int other = rowOfRank(rank + 1);
    // The last-ranked row finds no row at rank+1 and stays put.
    if (rank < 1 || other < 0)
        return;
    m_rows[other].rank = rank;
    m_rows[row].rank = rank + 1;
    OrderButtonsUpdate();
    SelectionUpdate();
}

int SortChoice::rowOfRank(int rank) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (rank > 0 && m_rows[i].rank == rank)
            return i;
    return -1;
}

void SortChoice::OrderAdd(int row)
{
    m_rows[row].rank = ++m_chosen;
    OrderButtonsUpdate();
}

void SortChoice::OrderRemove(int row)
{
    const int rank = m_rows[row].rank;
    if (rank == 0)
        return;
    --m_chosen;
    m_rows[row].rank = 0;
    // Ranks above the removed one drop by one: removing rank 1 of 3 turns ranks 2 and 3 into 1 and
    // 2.
    for (SortChoiceRow& other : m_rows)
        if (other.rank > rank)
            --other.rank;
    OrderButtonsUpdate();
}

void SortChoice::OrderButtonsUpdate()
{
    for (SortChoiceRow& row : m_rows) {
        row.upVisible = false;
        row.downVisible = false;
        row.descendingEnabled = row.rank > 0;
        // Arrows appear only when at least two fields are chosen; the first has no up arrow and
        // the last no down arrow.
        if (m_chosen >= 2 && row.rank > 0) {
            row.downVisible = row.rank < m_chosen;
            row.upVisible = row.rank > 1;
        }
    }
}

void SortChoice::SelectionUpdate()
{
    m_selected.clear();
    m_sortText.clear();
    for (int rank = 1; rank <= m_chosen; ++rank) {
        const int i = rowOfRank(rank);
        if (i < 0)
            continue;
        const SortChoiceRow& row = m_rows[i];
        if (!m_selected.isEmpty())
            m_selected += u';';
        // Each field becomes "caption,1" or "caption,2". For example, Betrag descending followed
        // by Datum gives "Betrag,2;Datum,1".
        m_selected += row.caption + u',';
        if (!m_sortText.isEmpty())
            m_sortText += QStringLiteral("\r\n");
        m_sortText += row.caption;
        if (row.descending) {
            m_selected += u'2';
            m_sortText += QStringLiteral(" (absteigend)");
        } else {
            m_selected += u'1';
        }
    }
}

}  // namespace selection
