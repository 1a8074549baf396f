// Assignment statements: [let] target = expression, the function-address form
// and the user-function call statement.
#include "expr.h"

#include "../driver/driver.h"
#include "../source/source.h"
#include "../symbols/symbols.h"

namespace {


// Compiles an assignment in source order: the target is parsed, checked and saved, then the value
// is compiled, and the C code is chosen from the value classes of the two sides. CompileAssignment
// drives this, and Side holds the copies it needs because both sides are compiled through the same
// Expr.Operand. Numbers go directly from name to name where the types allow it and otherwise
// through _d0 or _d0f into StoreRegister. Strings are left to the run-time routines, arrays and
// structures to a byte loop.
constexpr int NextArgEntry = 150;   // the built-in NextArg
constexpr int RegisterEntry = 19;   // "~"

// What the assignment keeps of each side once the other side has been compiled.
struct Side {
    int Index = 0;
    std::string Name;
    uint8_t ValueClass = 0;
    uint8_t DT = 0;
    uint16_t DM = 0;
    int32_t Detail = 0;
    int32_t DataSize = 0;
};

Side Keep() {
    const OperandInfo& op = Expr.Operand;
    return {op.Index, op.Name, op.ValueClass, op.DT, op.DM, op.Detail, op.DataSize};
}

bool CheckTarget(const Side& t) {
    if ((t.DM & DmLiteral) != 0) {
        SetError(ErrInvalidExpression);
        return false;
    }
    // An array element arrives as a temporary vector whose _Ptr leads to real storage, so it may
    // be assigned. A temporary without a vector holds only a computed value.
    const bool temporaryValue = (t.DM & DmTemporary) != 0 && (t.DM & DmVector) == 0;
    if (t.Index == NextArgEntry || temporaryValue || (t.DM & DmFile) != 0 || t.DT == DtFunction) {
        SetError(ErrInvalidTarget);
        return false;
    }
    return true;
}

// p = f for a long p and a user function f written without "(": its address.
bool FunctionAddress(const Side& target) {
    if (target.DT != DtLong) return false;
    NextToken();
    // Only a test read: if the token is no such function, the lexer is put back and the token
    // returned, so that ParseExpression reads it again.
    const LexState token = Lex;
    const bool found = Lex.TokenKind == TkName && FindSymbol(Lex.TokenRaw);
    const SymbolEntry f = found ? SymbolAt(Sym.FoundIndex) : SymbolEntry();
    if (!found || f.DT != DtFunction || f.Detail < 999 || token.LookaheadChar == '(') {
        Lex = token;
        UngetToken();
        return false;
    }
    Emit("_d0=(long)", f.Name, ";");
    // The address is in _d0, but a real subscript in the target may have left a count that would
    // make StoreRegister take _d0f.
    Expr.RealCount = 0;
    StoreRegister(target.Name);
    if (!Failed()) ExpectEnd();
    return true;
}

void BlockCopy(const Side& target, const Side& source) {
    Emit("_DestAddr=", target.Name, (target.DM & DmVector) != 0 ? "._Ptr;" : ";");
    Emit("_SrcAddr=", source.Name, (source.DM & DmVector) != 0 ? "._Ptr;" : ";");
    int32_t count = target.DataSize;
    // A structure's size is taken from its type's entry, and an index outside the table gives 0,
    // for which the loop copies nothing.
    if (target.ValueClass == VcStructure)
        count = target.Detail >= 1 && target.Detail <= SymbolTableSize ? SymbolAt(target.Detail).DataSize : 0;
    Emit("_BlkCnt=", Dec(count), ";");
    Emit("while (_BlkCnt)");
    Emit("{");
    Emit("*((unsigned char*)_DestAddr)=*((unsigned char*)_SrcAddr);");
    Emit("*((long*)&_DestAddr)=(long)_DestAddr+1;");
    Emit("*((long*)&_SrcAddr)=(long)_SrcAddr+1;");
    Emit("_BlkCnt--;");
    Emit("}");
}

void NumericAssignment(const Side& target, const Side& source) {
    if (source.Index == RegisterEntry) {
        StoreRegister(target.Name);
        return;
    }
    const bool plainTarget = (target.DM & 0x7f) == 0;
    if (plainTarget && source.DM == DmLiteral) {
        Emit(target.Name, "=", source.DT == DtBoolean ? Dec(source.Detail) : source.Name, ";");
        return;
    }
    if (target.DM == 0 && source.DM == 0 && target.DT == source.DT) {
        Emit(target.Name, "=", source.Name, ";");
        return;
    }
    // Makes the saved source the current operand again. Clearing RegisterLoaded sends the load to
    // the first register, the one StoreRegister reads.
    Sym.FoundIndex = source.Index;
    Sym.CurrentSymbol = SymbolAt(source.Index);
    ClassifyOperand();
    Expr.RegisterLoaded = false;
    LoadOperand();
    if (Failed()) return;
    StoreRegister(target.Name);
}

} // namespace

void StoreRegister(const std::string& target) {
    if (!FindSymbol(target)) {
        SetError(ErrInvalidExpression);
        return;
    }
    Sym.CurrentSymbol = SymbolAt(Sym.FoundIndex);
    ClassifyOperand();
    const OperandInfo& op = Expr.Operand;
    if ((op.DM & DmPointer) == 0 && (op.DT < DtBoolean || op.DT > DtReal)) {
        SetError(ErrInvalidExpression);
        return;
    }
    // The same rule as in LoadOperand: a real operand anywhere in the expression puts the value in
    // _d0f, even for an integer target.
    const char* r = Expr.RealCount != 0 ? "_d0f" : "_d0";
    if ((op.DM & DmVector) != 0)
        Emit("*((", CTypeName(op), "*)", op.Name, "._Ptr)=", r, ";");
    else if ((op.DM & DmPointer) != 0)
        Emit("*((long*)&", op.Name, ")=", r, ";");
    else
        Emit(op.Name, "=", r, ";");
}

void CompileAssignment() {
    Expr.AutoDeclare = true;
    const bool call = Expr.UserCallStatement;
    // In target mode an operator at the outer level is an error, so a+b=3 is rejected.
    Expr.TargetMode = !call;
    CompileExpression();
    if (Failed()) return;
    if (call) {
        ExpectEnd();
        return;
    }
    const Side target = Keep();
    if (!CheckTarget(target)) return;

    NextToken();
    if (Lex.TokenText == ":") NextToken();
    if (Lex.TokenText != "=") {
        SetError(ErrSyntax);
        return;
    }
    if (FunctionAddress(target)) return;

    ParseExpression();
    if (Failed()) return;
    // The mode is read during reduction and has to be off by now, or a source such as b+1 would
    // count as an invalid target.
    Expr.TargetMode = false;
    ReduceExpression();
    if (Failed()) return;
    SelectOperand(1);
    Expr.RegisterResult = Expr.ItemList[1] == RegisterEntry;
    const Side source = Keep();
    if (!ExpectEnd()) return;

    if (source.Index == NextArgEntry) {
        if (target.ValueClass != VcString) {
            SetError(ErrTypeMismatch);
            return;
        }
        Emit("_MovArg(&", target.Name, ",_ArgList);");
        return;
    }
    const bool numeric = (target.ValueClass == VcInteger || target.ValueClass == VcReal) &&
                         (source.ValueClass == VcInteger || source.ValueClass == VcReal);
    if (target.ValueClass != source.ValueClass && !numeric) {
        SetError(ErrTypeMismatch);
        return;
    }
    switch (target.ValueClass) {
    case VcInteger:
    case VcReal:
    case VcBoolean:
        NumericAssignment(target, source);
        return;
    case VcString:
        Emit("_MovStr(&", target.Name, ",&", source.Name, ");");
        return;
    case VcArray:
    case VcStructure:
        BlockCopy(target, source);
        return;
    case VcObject:
    case VcForm:
        SetError(ErrInvalidDataType);
        return;
    default:
        // Buffer records and other operands with no value: nothing can copy them.
        Fatal("Internal Error");
    }
}
