// Conditions: comparisons joined by and/or, folded into the byte _True.
#include "expr.h"

#include "../driver/driver.h"

void CompileCondition() {}
