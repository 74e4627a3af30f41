#pragma once
// The property commands: their bodies in the command object.

namespace core {
class OnAction;
}

namespace views {

void BindPropertyCommands(core::OnAction& commands);

} // namespace views
