// Fuzzes the reader of run scripts. A text is either refused with value::Error or read into a script
// whose steps each name one thing to do; anything else (a crash, undefined behaviour, another
// exception) is a fault.

#include "host/RunScript.h"
#include "value/Error.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const host::RunScript script = host::RunScript::parse(input);
        for (const host::ScriptStep& step : script.steps)
            if (step.kind == host::ScriptStep::Kind::Command && step.command.isEmpty())
                std::abort();
    } catch (const value::Error& e) {
        if (e.description().isEmpty())
            std::abort();
    }
    return 0;
}
