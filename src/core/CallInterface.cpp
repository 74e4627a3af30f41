/*
 * Forwards the Value of a "DoneDefinitive" action to the wiring's journal writer when one is set;
 * any other action, or no writer, does nothing.
 */
#include "core/CallInterface.h"

#include "core/AddInWiring.h"

namespace core {

void CallInterface::Action(value::Variant& ActionName, value::Variant& Value)
{
    if (ActionName.isString() && ActionName.stringValue() == QLatin1String("DoneDefinitive"))
        if (const auto& write = addInWiring().writeDefinitiveJournal)
            write(Value);
}

} // namespace core
