#include "foundation/ExecutableFind.h"

#include "platform/ProgramLookup.h"
#include "value/Error.h"

#include <gtest/gtest.h>

using namespace foundation;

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
    for (const auto& c : cases) {
        EXPECT_EQ(ExecutableFind(c.file, "", false), c.program) << c.file;
        try {
            EXPECT_EQ(ExecutableFind(c.file, "", true), c.program) << c.file;
            EXPECT_EQ(c.error, 0) << c.file;
        } catch (const value::Error& e) {
            EXPECT_EQ(e.number(), c.error) << c.file;
        }
    }
    platform::setProgramLookup(nullptr);
}
