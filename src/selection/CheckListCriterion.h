#pragma once
// What the two list criteria (collective accounts, journals) share: the check list read from the
// Finance database, the user's ticks, the buttons "Alle" and "Keine", and NoSelection.
// Ticking from code raises nothing; a user's tick that changes an item and each button raise Changed.

#include "selection/ChangeNotifier.h"
#include "selection/CheckList.h"

#include <QString>
#include <functional>
#include <memory>

namespace jet {
class Database;
class Recordset;
}

namespace selection {

class CheckListCriterion : public ChangeNotifier {
public:
    QString Prefix;
    QString Postfix;
    // The Finance business-year database; set by the host, never opened or closed here.
    std::shared_ptr<jet::Database> DatabaseFin;

    const QList<CheckListItem>& items() const { return m_list.items(); }
    // A user's tick; Changed when the tick changes.
    void setItemChecked(int index, bool checked);
    // The buttons "Alle" / "Keine": every tick set, then Changed once.
    void CheckAll(bool checked);
    // No item ticked, also while the list is empty.
    bool NoSelection() const { return m_list.None(); }

protected:
    CheckListCriterion() = default;
    ~CheckListCriterion() = default;
    // Empties the list; with a database adds the item of ID 0, ticked, and one item per record of
    // the query through addRecord, then raises Changed.
    void LoadList(const QString& firstText, const QString& query, const std::function<void(jet::Recordset&)>& addRecord);

    CheckList m_list;
};

}  // namespace selection
