#pragma once
// The logic of ctlJournalSelect: a check list of "Unverbucht" (journal ID 0) and the journals of the
// Finance database, whose unticked items leave their bookings out, and the booked state
// "Alle" / "Nein" / "Ja" on BookEntries.Definitive.
//
// Face: the list view shows items(); a user tick calls setItemChecked, the buttons "Alle" and
// "Keine" call CheckAll(true/false), the options "Verbucht" (BookedStates()) bind to bookedState/
// setBookedState. Changed is raised on LoadItems with a database, each user tick, each button and
// each change of the booked state.

#include "selection/CheckListCriterion.h"

#include <QString>
#include <QStringList>

namespace selection {

class JournalSelectLogic : public CheckListCriterion {
public:
    enum BookedState { BookedAll = 0, BookedNo = 1, BookedYes = 2 };

    JournalSelectLogic();

    // "Journal: ", the list emptied, booked state "Alle" (Changed only when that changes it).
    void ControlReset();
    // "Unverbucht" and the journals by ID: name and code, ticked, for codes below 9999999; the name
    // alone, unticked, for higher or empty codes. Keeps the booked state. Changed with a database.
    void LoadItems();

    static QStringList BookedStates();
    int bookedState() const { return m_bookedState; }
    void setBookedState(int state);

    // "Journal: Ohne 'Unverbucht, Lohn  5' / Verbucht", "Unverbucht", "Journal: Keine", ...
    QString Description() const;
    // "(BookEntries.JournalID NOT IN (0, 3)) AND (NOT (BookEntries.Definitive is Null))", "FALSE", ...
    QString SQL() const;

private:
    int m_bookedState = BookedAll;
};

}  // namespace selection
