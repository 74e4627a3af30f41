/*
 * Sets up the account list over table Sender, titled Zahlkonten, with its final flag false.
 */
#include "suite/remitex/SenderList.h"

namespace suite {

SenderList::SenderList(RemitexModule& module)
    : PaymentAccountList(
        module, QStringLiteral("Sender"), QStringLiteral("Sender"), QStringLiteral("Zahlkonten"), false)
{
}

} // namespace suite
