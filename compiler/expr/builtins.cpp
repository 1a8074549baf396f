// Built-in function calls met inside an expression.
#include "expr.h"

#include "../driver/driver.h"
#include "../stmt/stmt.h"

// Only the print-list functions are compiled so far; every other call is rejected.
void CompileBuiltinCall(int position, int number) {
    switch (number) {
    case 15: CompileTabFunction(position); return;     // tab: print lists only
    case 60: CompileUsingFunction(position); return;   // using: the formatted print
    default: SetError(ErrInvalidFunction); return;
    }
}
