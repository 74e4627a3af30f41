#pragma once
// The time and fees module object, joined to the suite interface.

#include "suite/modules/InterfaceModule.h"

namespace suite {

class ReportingModule : public InterfaceModule {};

}  // namespace suite
