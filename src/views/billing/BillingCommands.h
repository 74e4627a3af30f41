#pragma once
// The billing commands: their bodies in the command object.

namespace core {
class OnAction;
}

namespace views {

void BindBillingCommands(core::OnAction& commands);

// Called by the runs sheet's menu as well (without the handler's busy flag, trace and
// SuiteInterface.BeforeAction); the commands pass run ID 0. Nothing happens while the time-and-fee
// database is not ready.
void B_RunsExecute(long RunID = 0);
void B_RunsWordExecute(long RunID = 0);

} // namespace views
