#pragma once
// EsrSettingsEditor.Item: one ESR settings set (table BesrSet) as a record whose archive flag can be
// changed and saved.

#include "value/Variant.h"

#include <QString>
#include <functional>

namespace suite {

class EsrSettingsRecord : public value::Object {
public:
    // Reads the set; Error 3021 when no set has that ID.
    EsrSettingsRecord(QString database, long id);

    long ID() const { return m_id; }
    bool Archive() const { return m_archive; }
    void setArchive(bool archive) { m_archive = archive; }
    // Stores the archive flag in one transaction.
    void Save();

private:
    QString m_database;
    long m_id;
    bool m_archive = false;
};

} // namespace suite
