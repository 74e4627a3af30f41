#pragma once
// EntryEditor.Marker: the archive flag of one time-and-fee entry, read when the marker is made and
// written by Store in one transaction.

#include "suite/reporting/RecordEditor.h"
#include "value/Variant.h"

namespace suite {

class EntryMarker : public value::Object {
public:
    // Error 3021 when there is no entry of that ID; Error 91 while the database is closed.
    EntryMarker(DatabasePath path, long entryId);

    bool Archive() const { return m_archive; }
    void setArchive(bool archive) { m_archive = archive; }
    // Writes the flag; Error 3021 when the entry has gone meanwhile.
    void Store();

private:
    DatabasePath m_path;
    long m_entryId;
    bool m_archive = false;
};

} // namespace suite
