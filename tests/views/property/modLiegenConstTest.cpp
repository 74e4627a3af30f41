// The names of the property-management account types.

#include "views/property/modLiegenConst.h"

#include <gtest/gtest.h>

// Checks that AccountTypeName names each main type code and its sub-account code, and returns an
// empty string for unknown codes such as 0, 12, 122, 130 and negative values.
TEST(modLiegenConst, AccountTypeNameKnowsTheMainAndSubAccountTypes)
{
    const std::pair<long, const char*> cases[] = {
        {10, "Sammelkonto"},
        {11, "Sammelkonto (Unterkonto)"},
        {20, "Eigentümer"},
        {70, "Mieter"},
        {110, "Nebenkosten Einnahmen"},
        {121, "Nebenkosten Ausgaben (Unterkonto)"},
        {0, ""},
        {12, ""},
        {122, ""},
        {130, ""},
        {-10, ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(views::AccountTypeName(code), QString::fromUtf8(name)) << code;
}
