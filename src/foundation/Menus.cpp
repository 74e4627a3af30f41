/*
 * Passes menu requests to the global handler core::goHandler; a refresh request is simply dropped
 * when no handler is set.
 */
#include "foundation/Menus.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "value/Required.h"

namespace foundation {

void MenuRefreshRequest(const value::Variant& DoRefresh)
{
    if (core::goHandler)
        core::goHandler->MenuRefreshUpdate(DoRefresh);
}

bool MenuAllRequest()
{
    return value::Required(core::goHandler).MenuAllUpdate();
}

} // namespace foundation
