#include "foundation/Menus.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "value/Error.h"

namespace foundation {

void MenuRefreshRequest(const value::Variant& DoRefresh)
{
    if (core::goHandler)
        core::goHandler->MenuRefreshUpdate(DoRefresh);
}

bool MenuAllRequest()
{
    if (!core::goHandler)
        throw value::Error(value::err::ObjectVariableNotSet);
    return core::goHandler->MenuAllUpdate();
}

} // namespace foundation
