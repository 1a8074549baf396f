// Built-in function calls met inside an expression.
#include "expr.h"

#include "../driver/driver.h"

// No built-in function is compiled inside expressions yet: every call is rejected.
// (tab and using are handled by print itself before it reaches the expression compiler.)
void CompileBuiltinCall(int /*position*/, int /*number*/) {
    SetError(25);
}
