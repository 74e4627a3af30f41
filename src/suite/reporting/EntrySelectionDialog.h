#pragma once
// EntryEditor.SelectionDialog: entries chosen by period, project, person and text, or the newest
// entries; the answer is a ready SELECT of their entry lines (EntryLines) with a description.

#include "suite/reporting/RecordEditor.h"
#include "value/Variant.h"

namespace suite {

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

    bool Canceled() const { return m_canceled; }
    const QString& SQL() const { return m_sql; }
    const QString& Description() const { return m_description; }

    static constexpr int LastCount = 100;

private:
    DatabasePath m_path;
    bool m_canceled = true;
    QString m_sql;
    QString m_description;
};

} // namespace suite
