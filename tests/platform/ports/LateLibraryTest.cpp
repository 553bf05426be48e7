#include "platform/ports/LateLibrary.h"

#include <gtest/gtest.h>

// A library that opens gives the symbols it has; a missing one (a damaged installation) gives none.
TEST(LateLibrary, GivesOnlySymbolsThatAreThere)
{
    LateLibrary present("sodium", 23);
    EXPECT_NE(present.symbol<int()>("sodium_init"), nullptr);
    EXPECT_EQ(present.symbol<int()>("tavisu_no_such_function"), nullptr);

    LateLibrary missing("tavisu-no-such-library", 1);
    EXPECT_EQ(missing.symbol<int()>("sodium_init"), nullptr);
    EXPECT_EQ(missing.symbol<int()>("sodium_init"), nullptr);
}
