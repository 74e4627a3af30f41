#pragma once
// The object the add-in registers with FinanceEngine.Callback. The engine calls Action when it has
// finished work the add-in may act on: "DoneDefinitive" with the number of the definitive journal
// just written. Both arguments are passed by reference.

#include "value/Variant.h"

namespace suite {

class EngineCallback : public value::Object {
public:
    virtual void Action(value::Variant& actionName, value::Variant& value) = 0;
};

} // namespace suite
