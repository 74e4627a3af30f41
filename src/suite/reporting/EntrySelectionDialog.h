#pragma once
// EntryEditor.SelectionDialog: entries chosen by period, project, person and text, or the newest
// entries; the answer is a ready SELECT of their entry lines (EntryLines) with a description.
// While the add-in hands out its entry search dialog, Show asks the criteria there (its
// time-and-fee tabs) and takes the entries its query finds.

#include "suite/reporting/RecordEditor.h"
#include "value/Variant.h"

#include <functional>

namespace jet {
class Database;
}

namespace suite {

class AddInEntrySearch;

// Where Show asks: the add-in's dialog (null: the module's own criteria) with the databases it
// searches.
struct EntrySearchSource {
    std::shared_ptr<AddInEntrySearch> dialog;
    std::shared_ptr<jet::Database> finance;
    std::shared_ptr<jet::Database> reporting;
};

class EntrySelectionDialog : public value::Object {
public:
    explicit EntrySelectionDialog(DatabasePath path)
        : m_path(std::move(path))
    {
    }

    // Asks the criteria; WorkType only chooses the caption.
    virtual void Show(bool WorkType);
    // The 100 newest entries by booking date, without asking.
    virtual void LastEntries();

    void setSearchSource(std::function<EntrySearchSource()> source) { m_source = std::move(source); }

    bool Canceled() const { return m_canceled; }
    const QString& SQL() const { return m_sql; }
    const QString& Description() const { return m_description; }

    static constexpr int LastCount = 100;

private:
    // The add-in's dialog asked; its query's entries (Entry.ID) in its order become the answer.
    void ShowSearch(const EntrySearchSource& source);

    DatabasePath m_path;
    std::function<EntrySearchSource()> m_source;
    bool m_canceled = true;
    QString m_sql;
    QString m_description;
};

} // namespace suite
