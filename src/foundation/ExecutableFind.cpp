/*
 * Maps the platform program lookup's result to a path, an empty text, or a value::Error carrying
 * the lookup's own code and a German message.
 */
#include "foundation/ExecutableFind.h"

#include "platform/ProgramLookup.h"
#include "value/Error.h"

namespace foundation {

QString ExecutableFind(const QString& fileName, const QString& folder, bool raiseErrors)
{
    using platform::ProgramLookup;
    const platform::ProgramLookupResult result = platform::programLookup().find(fileName, folder);
    // Only these two codes are refused; with any other code, whatever program text the lookup gave
    // is returned.
    if (result.code == ProgramLookup::FileNotFound || result.code == ProgramLookup::NoAssociation) {
        if (!raiseErrors)
            return {};
        throw value::Error(result.code,
            result.code == ProgramLookup::FileNotFound ? QStringLiteral("Datei nicht gefunden: ") + fileName
                                                       : QStringLiteral("Kein Programm zugeordnet: ") + fileName);
    }
    return result.program;
}

} // namespace foundation
