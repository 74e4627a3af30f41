#pragma once
// What a sheet printer raises when the user stopped the print (cancelled its dialog, declined a very
// long print, pressed Esc): Error 1004 "Druck abgebrochen". Callers that print treat it as the
// user's choice and stop quietly; to anyone else it is an ordinary error.

#include "value/Error.h"

namespace xl {

class PrintCanceled : public value::Error {
public:
    PrintCanceled()
        : value::Error(value::err::ApplicationDefined, QStringLiteral("Druck abgebrochen"))
    {
    }
};

}  // namespace xl
