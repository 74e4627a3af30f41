#include "core/CallInterface.h"

#include "core/JournalLaunchers.h"

namespace core {

void CallInterface::Action(value::Variant& ActionName, value::Variant& Value)
{
    if (ActionName.isString() && ActionName.stringValue() == QLatin1String("DoneDefinitive"))
        WriteDefinitiveJournal(Value);
}

} // namespace core
