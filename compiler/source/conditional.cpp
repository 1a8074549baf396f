// Conditional compilation: the stack of open #IF levels.
#include "source.h"

#include "../driver/driver.h"

ConditionalState Cond;

void InitConditionals() {
    Cond = ConditionalState();
    Cond.Depth = 1;
    Cond.Stack[1] = true;
}

bool Skipping() { return !Cond.Stack[Cond.Depth]; }

void CommandLineDefinition() { SetError(ErrSyntax); }
