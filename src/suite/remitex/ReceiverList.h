#pragma once
// The module's receiver accounts (table Receiver) with their Finance accounts and standard booking
// texts (RemitexModule.Receivers; editors "ReceiverList", "ReceiverEdit"), and the default receiver
// that takes the payments to unknown receivers ("ReceiverDefault").

#include "suite/remitex/PaymentAccountList.h"

namespace suite {

class ReceiverList : public PaymentAccountList {
public:
    explicit ReceiverList(RemitexModule& module);

    using PaymentAccountList::Edit;
    // The receiver of that key; the two further texts are accepted and change nothing.
    virtual bool Edit(const QString& key, const QString& second, const QString& third);
    // The default receiver in a form (an empty account removes it); True when stored changed.
    // Error 91 without a database.
    virtual bool DefaultEdit();
};

} // namespace suite
