#pragma once
// The payment import module object, joined to the suite interface. Its database (".tdb5x") holds
// the payment accounts, the imported payments, the payments entered for booking and the booking
// runs; the objects it hands out (each the same object every time) work on that database and, for
// booking, on the open Finance year.

#include "suite/modules/DatabaseModule.h"

#include <memory>

namespace suite {

class ImportJournal;
class PayData;
class ReceiverList;
class SenderList;
class SqliteDb;

class RemitexModule : public DatabaseModule {
public:
    RemitexModule();
    ~RemitexModule() override;

    virtual std::shared_ptr<suite::ImportJournal> ImportJournal();
    virtual std::shared_ptr<suite::PayData> PayData();
    virtual std::shared_ptr<SenderList> Senders();
    virtual std::shared_ptr<ReceiverList> Receivers();

    // The full path of the open database; Error 91 "Keine Remitex Datenbank geöffnet." while none
    // is open.
    QString requiredDatabaseName() const;
    // The suite's own connection to the open database, for the module's editors and steps; Error 91
    // as above.
    std::unique_ptr<SqliteDb> openStore() const;

private:
    std::shared_ptr<suite::ImportJournal> m_importJournal;
    std::shared_ptr<suite::PayData> m_payData;
    std::shared_ptr<SenderList> m_senders;
    std::shared_ptr<ReceiverList> m_receivers;
};

} // namespace suite
