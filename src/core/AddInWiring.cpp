/*
 * Holds the one AddInWiring in a function-local static, replaced by move and read by reference.
 */
#include "core/AddInWiring.h"

namespace core {

namespace {

AddInWiring& current()
{
    static AddInWiring wiring;
    return wiring;
}

} // namespace

void setAddInWiring(AddInWiring wiring)
{
    current() = std::move(wiring);
}

const AddInWiring& addInWiring()
{
    return current();
}

} // namespace core
