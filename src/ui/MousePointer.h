#pragma once
// The program's own mouse pointer (the one its windows show over the host's).

namespace ui {

// Back to the default pointer: every override cursor of the running application is removed.
void MousePointerDefault();

} // namespace ui
