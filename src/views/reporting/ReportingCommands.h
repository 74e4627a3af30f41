#pragma once
// The time-and-fee commands: their bodies in the command object.

namespace core {
class OnAction;
}

namespace views {

void BindReportingCommands(core::OnAction& commands);

} // namespace views
