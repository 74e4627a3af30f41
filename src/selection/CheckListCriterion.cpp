/*
 * Changes the shared check list and raises Changed, and fills the list from a query through the
 * caller's addRecord.
 */
#include "selection/CheckListCriterion.h"

#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Recordset.h"

namespace selection {

void CheckListCriterion::setItemChecked(int index, bool checked)
{
    if (m_list.setChecked(index, checked))
        raiseChanged();
}

void CheckListCriterion::CheckAll(bool checked)
{
    m_list.setAllChecked(checked);
    // Raised even when no tick actually changed.
    raiseChanged();
}

void CheckListCriterion::LoadList(
    const QString& firstText, const QString& query, const std::function<void(jet::Recordset&)>& addRecord)
{
    m_list.Clear();
    // Without a database the list stays empty and no Changed is raised.
    if (!DatabaseFin)
        return;
    m_list.Add(0, firstText, true);
    auto rs = DatabaseFin->OpenRecordset(query, jet::dbOpenSnapshot);
    while (!rs->Eof()) {
        addRecord(*rs);
        rs->MoveNext();
    }
    rs->Close();
    raiseChanged();
}

}  // namespace selection
