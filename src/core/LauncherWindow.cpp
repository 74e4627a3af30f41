/*
 * Keeps the launcher window factory in a function-local static, so installing and using it does
 * not depend on static initialisation order; createLauncherWindow returns null until a factory is
 * installed, and LauncherRequired turns a missing launcher in use into error ObjectVariableNotSet.
 */
#include "core/LauncherWindow.h"

#include "core/Globals.h"
#include "value/Error.h"

namespace core {

namespace {

LauncherWindowFactory& factory()
{
    static LauncherWindowFactory current;
    return current;
}

} // namespace

void setLauncherWindowFactory(LauncherWindowFactory newFactory)
{
    factory() = std::move(newFactory);
}

std::shared_ptr<LauncherWindow> createLauncherWindow(bool useNew)
{
    return factory() ? factory()(useNew) : nullptr;
}

std::shared_ptr<LauncherWindow> LauncherRequired()
{
    auto window = LauncherInUse();
    if (!window)
        throw value::Error(value::err::ObjectVariableNotSet);
    return window;
}

} // namespace core
