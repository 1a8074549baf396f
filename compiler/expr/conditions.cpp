// Conditions: comparisons joined by and/or, folded into the byte _True.
#include "expr.h"

#include "../driver/driver.h"
#include "../source/source.h"
#include "../symbols/symbols.h"

namespace {

// The C operator of a relational token; nullptr for one that has none (">>").
const char* RelationalOperator(const std::string& token) {
    static const struct { const char* Source; const char* C; } table[] = {
        {"=", "=="}, {"<", "<"}, {">", ">"}, {"<=", "<="}, {">=", ">="}, {"<>", "!="},
    };
    for (const auto& row : table)
        if (token == row.Source) return row.C;
    return nullptr;
}

// One compiled side of a comparison. The right side's compilation reuses the
// expression list, so each side keeps its own copy of the result.
struct Side {
    OperandInfo Operand;
    bool Real = false;   // the side contained a real operand
};

Side CompileSide() {
    CompileExpression();
    Side s;
    s.Operand = Expr.Operand;
    s.Real = Expr.RealCount != 0 || Expr.Operand.ValueClass == VcReal;
    return s;
}

// The boolean constant true, for a lone boolean left side.
Side TrueSide() {
    FindSymbol("true");
    ClassifyOperand();
    Side s;
    s.Operand = Expr.Operand;
    return s;
}

// Makes a saved side the current operand again and loads it.
void Load(const Side& s) {
    if (s.Operand.Index > 0) Sym.CurrentSymbol = SymbolAt(s.Operand.Index);
    Expr.Operand = s.Operand;
    LoadOperand();
}

// Leaves 0xff or 0 in _d0.
void EmitComparison(const Side& left, const Side& right, const char* op) {
    const uint8_t lc = left.Operand.ValueClass, rc = right.Operand.ValueClass;
    const bool numeric = lc == VcInteger || lc == VcReal;
    if (!numeric && lc != VcString && lc != VcBoolean) {
        SetError(ErrInvalidExpression);   // other, array, structure, object, form: nothing to compare
        return;
    }
    const bool rightNumeric = rc == VcInteger || rc == VcReal;
    if (numeric ? !rightNumeric : lc != rc) {
        SetError(ErrTypeMismatch);
        return;
    }
    if (lc == VcString) {
        Emit("_d0=_CmpStr(&", left.Operand.Name, ",&", right.Operand.Name, ");");
        Emit("if (_d0 ", op, " 1) _d0=0xff;");
        Emit("else _d0=0;");
        return;
    }
    const bool real = numeric && (left.Real || right.Real);
    Expr.RealCount = real ? 1 : 0;
    Expr.RegisterLoaded = false;
    Load(left);
    if (Failed()) return;
    Load(right);
    if (Failed()) return;
    if (real) Emit("if (_d0f ", op, " _d1f) _d0=0xff;");
    else Emit("if (_d0 ", op, " _d1) _d0=0xff;");
    Emit("else _d0=0;");
}

} // namespace

void CompileCondition() {
    Expr.NoRegisterResult = true;
    bool orNext = true;
    Emit("_True=0;");
    for (;;) {
        ResetTempCounters();
        const Side left = CompileSide();
        if (Failed()) return;
        const char* op = nullptr;
        Side right;
        if (left.Operand.DT == DtBoolean) {
            if (Lex.LookaheadChar == '=' || Lex.LookaheadChar == '<') {
                NextToken();
                if (Lex.TokenText == "=") op = "==";
                else if (Lex.TokenText == "<>") op = "!=";
                else {
                    SetError(ErrInvalidExpression);
                    return;
                }
                right = CompileSide();
                if (Failed()) return;
            } else {
                op = "==";
                right = TrueSide();
            }
        } else {
            NextToken();
            op = Lex.TokenKind == TkRelational ? RelationalOperator(Lex.TokenText) : nullptr;
            if (op == nullptr) {
                SetError(ErrInvalidExpression);
                return;
            }
            right = CompileSide();
            if (Failed()) return;
        }
        EmitComparison(left, right, op);
        if (Failed()) return;
        Emit(orNext ? "_True=_True|_d0;" : "_True=_True&_d0;");
        NextToken();
        if (Lex.TokenText == "and") orNext = false;
        else if (Lex.TokenText == "or") orNext = true;
        else return;
    }
}
