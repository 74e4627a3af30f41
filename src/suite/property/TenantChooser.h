#pragma once
// The tenant-bill dialog of property management (form "TenantChooser"): the billing run whose
// invoices to show, chosen among the runs of the time-and-fee database that are not archived.

#include "value/Variant.h"

#include <memory>

namespace jet {
class Database;
}

namespace suite {

class TenantChooser : public value::Object {
public:
    explicit TenantChooser(std::shared_ptr<jet::Database> database)
        : m_database(std::move(database))
    {
    }

    // Asks the user; Error 91 while the database is closed.
    void Show();
    bool Canceled() const { return m_canceled; }
    // The ID of the chosen run (the record's field ID); 0 while none was chosen.
    long RecordID() const { return m_recordId; }

private:
    std::shared_ptr<jet::Database> m_database;
    bool m_canceled = true;
    long m_recordId = 0;
};

} // namespace suite
