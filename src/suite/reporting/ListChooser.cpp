/*
 * Lets the user pick one row of a code table, with "* Alle" offered, through RecordEditor::choose;
 * the ID and name are stored for ItemID and ItemName.
 */
#include "suite/reporting/ListChooser.h"

namespace suite {

void ListChooser::Show(const QString& table, const QString& title)
{
    m_itemName.clear();
    m_itemId = RecordEditor(requiredPath(m_path), RecordTable::of(table)).choose(title, true, &m_itemName);
}

} // namespace suite
