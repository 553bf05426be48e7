#include "platform/ports/LateLibrary.h"

#include <gtest/gtest.h>

// A library that opens gives the symbols it has; a missing one (a damaged installation) gives none.
TEST(LateLibrary, GivesOnlySymbolsThatAreThere)
{
    LateLibrary present("sodium", 23);
    EXPECT_NE(present.symbol<int()>("sodium_init"), nullptr);
    EXPECT_TRUE(present.foundAll());
    EXPECT_EQ(present.symbol<int()>("tavisu_no_such_function"), nullptr);
    EXPECT_FALSE(present.foundAll());

    LateLibrary missing("tavisu-no-such-library", 1);
    EXPECT_EQ(missing.symbol<int()>("sodium_init"), nullptr);
    EXPECT_FALSE(missing.foundAll());
}
