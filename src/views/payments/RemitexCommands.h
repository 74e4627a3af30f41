#pragma once
// The payment-import commands: their bodies in the command object.

namespace core {
class OnAction;
}

namespace views {

void BindRemitexCommands(core::OnAction& commands);

} // namespace views
