#pragma once
// Asking the Handler (goHandler) to tell the host that its menus need updating.

#include "value/Variant.h"

namespace core {

// Handler::MenuRefreshUpdate with the flag as given (Missing passed on as Missing); nothing while no
// Handler exists.
void MenuRefreshRequest(const value::Variant& DoRefresh = value::Variant::missing());
// Handler::MenuAllUpdate's result; Error 91 while no Handler exists.
bool MenuAllRequest();

} // namespace core
