#pragma once
// The editors of the time-and-fee code tables and master records: persons, project types,
// departments, templates, Finance templates, charge types, expense types and clients
// (ReportingModule.Persons, .ProjectTypes, ... .ClientEditor). One class serves them all: they
// differ only in their table.

#include "suite/reporting/RecordEditor.h"
#include "value/Variant.h"

namespace suite {

class CodeTableEditor : public value::Object {
public:
    CodeTableEditor(DatabasePath path, QString table)
        : m_path(std::move(path))
        , m_table(std::move(table))
    {
    }

    const QString& table() const { return m_table; }

    // Lets the user choose a row and edits it; nothing when the choice is cancelled.
    virtual void EditList();
    // Edits one row; False when cancelled. Error 3021 for an unknown ID.
    virtual bool Edit(long id);
    // Deletes the row; a row still named by entries or projects is kept and the user told so
    // ("Der Eintrag wird noch verwendet."). False when nothing was deleted.
    virtual bool Delete(long id);
    // The client editor's names for the same: choose and edit (ID receives the row edited, 0 for
    // none), and a new row (ID receives it, 0 when cancelled). The first argument is unused.
    virtual void EditChoose(const value::Variant& options, long& ID);
    virtual void New(const value::Variant& options, long& ID);
    // The persons table's default person (Setup.DefaultPersonID): DefaultSet lets the user choose
    // one (ID receives it, 0 when cancelled), DefaultClear forgets it.
    virtual void DefaultSet(long& ID);
    virtual void DefaultClear();

private:
    RecordEditor editor() const;

    DatabasePath m_path;
    QString m_table;
};

} // namespace suite
