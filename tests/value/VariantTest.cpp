/*
 * Checks value::Variant: empty, null and missing are separate kinds, each kind reports a fixed
 * type name and var-type code, a raw accessor of the wrong kind throws an Error, and a
 * VariantArray is indexed from its lower bounds.
 */
#include "value/Error.h"
#include "value/Variant.h"

#include <gtest/gtest.h>

using namespace value;

TEST(Variant, KindsAreDistinct)
{
    EXPECT_TRUE(Variant().isEmpty());
    EXPECT_TRUE(Variant::null().isNull());
    EXPECT_TRUE(Variant::missing().isMissing());
    // Equality compares the kind as well, so the same number held as Integer, Long or Double gives
    // unequal variants.
    EXPECT_NE(Variant(), Variant::null());
    EXPECT_NE(Variant::null(), Variant::missing());
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_NE(Variant(1), Variant::integer(1));
    EXPECT_EQ(Variant(Date(1.0)).kind(), Variant::Kind::Date);
    EXPECT_TRUE(Variant::nothing().isNothing());
    EXPECT_FALSE(Variant::null().hasValue());
    EXPECT_TRUE(Variant(false).hasValue());
}

TEST(Variant, TypeNamesAndVarTypes)
{
    struct Case {
        Variant v;
        const char* name;
        int varType;
    };
    // Each row pairs a variant with the name typeName() must return and the code varType() must
    // return.
    const Case cases[] = {
        {Variant(), "Empty", 0},       {Variant::null(), "Null", 1},         {Variant::integer(1), "Integer", 2},
        {Variant(1), "Long", 3},       {Variant(1.0f), "Single", 4},         {Variant(1.0), "Double", 5},
        {Variant(Currency(1)), "Currency", 6}, {Variant(Date(1.0)), "Date", 7}, {Variant("x"), "String", 8},
        {Variant(true), "Boolean", 11}, {Variant::byte(1), "Byte", 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.typeName(), c.name);
        EXPECT_EQ(c.v.varType(), c.varType) << c.name;
    }
}

TEST(Variant, RawAccessChecksTheKind)
{
    // currencyValue() on a String does not convert; it throws TypeMismatch, and FAIL() catches the
    // case where nothing is thrown.
    try {
        (void)Variant("x").currencyValue();
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
}

TEST(Variant, ArraysCountFromTheirLowerBounds)
{
    auto array = std::make_shared<VariantArray>(2, 3, 1, 1);
    array->at(2, 3) = Variant("last");
    EXPECT_EQ(array->at(2, 3), Variant("last"));
    try {
        array->at(0, 1);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
    }
    const Variant v(array);
    EXPECT_EQ(v.varType(), 8204);
}
