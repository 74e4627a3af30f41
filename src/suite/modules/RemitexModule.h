#pragma once
// The payment import module object, joined to the suite interface.

#include "suite/modules/InterfaceModule.h"

namespace suite {

class RemitexModule : public InterfaceModule {};

}  // namespace suite
