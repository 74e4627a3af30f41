#pragma once
// The members of the add-in's entry search dialog that the Reporting module calls: the dialog
// handed out by the add-in's service entry "MultiSelect", shown with its time-and-fee set of tabs.

#include <QString>
#include <memory>

namespace jet {
class Database;
}

namespace suite {

class AddInEntrySearch {
public:
    virtual ~AddInEntrySearch() = default;
    // The tabs "Konto" (clients only), "Datum", "Eintragsart", "Text", "Sortieren/Anzahl".
    virtual void Show_Rep() = 0;
    // The Finance year whose accounts the account search lists; may be null.
    virtual void setDatabaseFin(std::shared_ptr<jet::Database> database) = 0;
    virtual void setDatabaseRep(std::shared_ptr<jet::Database> database) = 0;
    // Shows the dialog modally.
    virtual void Choose() = 0;
    virtual bool DialogCanceled() const = 0;
    // The query of the chosen entries (Entry.* with person, project, charge and expense type).
    virtual QString SQLRep() const = 0;
    virtual QString Description() const = 0;
};

} // namespace suite
