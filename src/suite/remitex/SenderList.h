#pragma once
// The module's payment accounts: the accounts payments are made from (table Sender), each with the
// Finance account it books against (RemitexModule.Senders; editors "SenderList", "SenderEdit").

#include "suite/remitex/PaymentAccountList.h"

namespace suite {

class SenderList : public PaymentAccountList {
public:
    explicit SenderList(RemitexModule& module);
};

} // namespace suite
