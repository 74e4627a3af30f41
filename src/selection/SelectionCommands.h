#pragma once
// The Finance commands that start with a dialog of the selection side (the entry search, the batch
// statements): their bodies in the command object.

namespace core {
class OnAction;
}

namespace selection {

void BindSelectionCommands(core::OnAction& commands);

} // namespace selection
