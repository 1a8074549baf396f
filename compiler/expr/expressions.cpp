// Expressions: operands, operators and pseudo-register code.
#include "expr.h"

#include "../driver/driver.h"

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

void CompileExpression() { SetError(4); }
void ParseExpression() { SetError(4); }
void ReduceExpression() { SetError(4); }
void SelectOperand(int) {}
void ClassifyOperand() {}
void LoadOperand() {}
void LoadAddress() {}
void CompileToD0() { SetError(4); }
void VectorValueText() {}
const char* CTypeName(const OperandInfo&) { return "long"; }
