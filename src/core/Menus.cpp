/*
 * Forwards menu update requests to the global Handler: a refresh is skipped while there is none,
 * and a full update requires one.
 */
#include "core/Menus.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "value/Required.h"

namespace core {

void MenuRefreshRequest(const value::Variant& DoRefresh)
{
    if (goHandler)
        goHandler->MenuRefreshUpdate(DoRefresh);
}

bool MenuAllRequest()
{
    return value::Required(goHandler).MenuAllUpdate();
}

} // namespace core
