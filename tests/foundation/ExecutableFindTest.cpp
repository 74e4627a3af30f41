/*
 * Checks that ExecutableFind finds the program associated with a file's extension through the
 * installed lookup, ignoring case, and raises errors only when its last argument asks for them.
 */
#include "foundation/ExecutableFind.h"

#include "platform/ProgramLookup.h"
#include "value/Error.h"

#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using namespace foundation;
using value::errorOf;

TEST(ExecutableFind, RaisesNotFoundAndNoAssociationOnlyWhenAsked)
{
    platform::FakeProgramLookup lookup;
    lookup.associate(".xlsx", "/usr/bin/tabelle");
    platform::setProgramLookup(&lookup);
    const struct {
        const char* file;
        const char* program;
        int error;
    } cases[] = {
        {"nul.xlsx", "/usr/bin/tabelle", 0},
        {"Bericht.XLSX", "/usr/bin/tabelle", 0},
        {"nul.docx", "", 31},
        {"", "", 2},
    };
    // With false, each failing case returns an empty text. With true, it raises 31 when no program
    // is associated and 2 for an empty file name, while a program that is found raises nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(ExecutableFind(c.file, "", false), c.program) << c.file;
        EXPECT_EQ(errorOf([&] { ExecutableFind(c.file, "", true); }), c.error) << c.file;
    }
    platform::setProgramLookup(nullptr);
}
