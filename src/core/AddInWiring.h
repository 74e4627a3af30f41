#pragma once
// What the add-in's upper folders (the views, the selection side, the launcher windows) hand down to
// core, so that core starts them without including them. The wiring (launcher/AddInWiring) sets it
// once, beside the suite makers; before that the commands have no bodies and the entry search no
// dialog.

#include "value/Variant.h"

#include <functional>
#include <memory>

namespace value {
class Object;
}

namespace core {

class OnAction;

struct AddInWiring {
    // Gives the commands of a new command object their bodies.
    std::function<void(OnAction&)> bindCommands;
    // The engine callback's "DoneDefinitive": writes the definitive journal of that number.
    std::function<void(const value::Variant&)> writeDefinitiveJournal;
    // ServiceEntry("MultiSelect"): a new entry search dialog.
    std::function<std::shared_ptr<value::Object>()> newMultiSelectForm;
};

// The wiring in use; setting a default-constructed AddInWiring removes it.
void setAddInWiring(AddInWiring wiring);
const AddInWiring& addInWiring();

} // namespace core
