#pragma once
// EntryEditor.Archive: sets or clears the archive flag of the entries of a period (and of one
// project), and tells which entries it changed.

#include "suite/reporting/RecordEditor.h"
#include "value/Variant.h"

namespace suite {

class ArchiveHelper : public value::Object {
public:
    explicit ArchiveHelper(DatabasePath path)
        : m_path(std::move(path))
    {
    }

    // Asks the last booking date, the project (an account code, or none for all) and whether to set
    // or clear the flag, starting from the project of that ID and that date when they are given;
    // changes the flag of every entry up to that date whose flag differs, in one statement.
    virtual void ArchiveSet(const value::Variant& ProjectID = value::Variant::missing(),
        const value::Variant& DateTo = value::Variant::missing());
    // The number of entries the last ArchiveSet changed; 0 when it was cancelled.
    long Count() const { return long(m_ids.size()); }
    // Their IDs joined by ",".
    QString IDList() const;

private:
    DatabasePath m_path;
    QList<qint64> m_ids;
};

} // namespace suite
