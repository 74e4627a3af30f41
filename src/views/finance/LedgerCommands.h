#pragma once
// The Finance commands of the ledger views: their bodies in the command object.

namespace core {
class OnAction;
}

namespace views {

void BindLedgerCommands(core::OnAction& commands);

} // namespace views
