#pragma once
// CallInterface: the object the add-in registers with FinanceEngine.Callback at start-up. The engine
// calls Action when it has finished work; "DoneDefinitive" (exact text) with the number of the
// definitive journal just written makes the wiring's writer of definitive journals
// (WriteDefinitiveJournal) write that journal into a new workbook. Other action names do nothing.
// Nothing is trapped: a failure goes back to the engine.

#include "suite/engine/EngineCallback.h"

namespace core {

class CallInterface : public suite::EngineCallback {
public:
    void Action(value::Variant& ActionName, value::Variant& Value) override;
};

} // namespace core
