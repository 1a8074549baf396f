// Expressions: operands, operators and pseudo-register code.
#include "expr.h"

ExprState Expr;

void ResetExpressionState() {
    Expr.Operand = OperandInfo();
    Expr.RegisterResult = false;
}
