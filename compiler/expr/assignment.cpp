// Assignment statements: let, plain target = expression, user-function calls.
#include "expr.h"

#include "../driver/driver.h"

void CompileAssignment() {
    SetError(5);
}

void StoreRegister(const std::string& /*target*/) {
    SetError(4);
}
