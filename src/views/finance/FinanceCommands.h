#pragma once
// The Finance commands for business years, editors and journals: their bodies in the command object.

namespace core {
class OnAction;
}

namespace views {

void BindFinanceCommands(core::OnAction& commands);

} // namespace views
