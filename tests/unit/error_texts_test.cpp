// The numbered error messages, most of which no statement can raise yet.
#include <gtest/gtest.h>

#include "driver/driver.h"

namespace {

// Pins each message to its number, since other tests compare bare codes such as 21 or 22 and rely
// on this order.
TEST(ErrorTexts, EveryNumberHasItsMessage) {
    // The position is the number less one: texts[0] is error 1 and texts[21], "Invalid parameter",
    // is error 22.
    const char* const texts[] = {
        "Undefined symbol",
        "Invalid symbol name",
        "Type mismatch or wrong type",
        "Invalid Expression",
        "Syntax Error",
        "Symbol already defined",
        "Symbol table full",
        "Undefined Function",
        "Invalid data type",
        "Invalid data type modifier",
        "Macro argument error",
        "Invalid directive",
        "Macro already defined",
        "ENDSTRUCT without STRUCT",
        "Nested macro",
        "Macro buffer full",
        "Invalid macro",
        "ENDM without MACRO",
        "Unbalanced control structure",
        "Nested too deep",
        "Illegal Declaration inside Function or Subroutine",
        "Invalid parameter",
        "Parameter Statement out of Place",
        "Expression too complex",
        "Invalid function",
        "No more temps available",
        "Unbalanced parens",
        "Function error",
        "Invalid target",
        "Function/Subroutine nested",
        "Wrong Number of Parameters",
        "ERROR Trap in subroutine or function",
        "Array subscript error",
    };
    // Ties the table to the loop's bound below, so adding or dropping a text stops the build until
    // both are changed.
    static_assert(sizeof texts / sizeof texts[0] == 33);
    // Compares characters, not pointers, and goes on after a mismatch, printing the number
    // concerned.
    for (int n = 1; n <= 33; ++n) EXPECT_STREQ(ErrorText(n), texts[n - 1]) << n;
}

} // namespace
