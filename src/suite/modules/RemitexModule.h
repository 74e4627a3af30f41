#pragma once
// The payment import module object, joined to the suite interface.

#include "suite/modules/DatabaseModule.h"

namespace suite {

class RemitexModule : public DatabaseModule {
public:
    RemitexModule()
        : DatabaseModule(QStringLiteral("Remitex"), QStringLiteral("Remitex (*.tdb5x)"))
    {
    }
};

} // namespace suite
