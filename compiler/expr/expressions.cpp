// Expressions: operands, operators and pseudo-register code.
#include "expr.h"

ExprState Expr;

void ResetExpressionState() {
    Expr.Operand = OperandInfo();
    Expr.RegisterResult = false;
    Expr.ItemCount = 0;
    Expr.RealCount = 0;
    Expr.AutoDeclare = false;
    Expr.TargetMode = false;
    Expr.NoRegisterResult = false;
    Expr.KeepVectorLength = false;
    Expr.DataAddressOperand = false;
    Expr.NoStringVector = false;
}
