#pragma once
// The Finance commands of the account-tree reports: their bodies in the command object.

namespace core {
class OnAction;
}

namespace views {

void BindTreeCommands(core::OnAction& commands);

} // namespace views
