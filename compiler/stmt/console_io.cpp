// Console input and output (print, fprint, input, finput, using, tab) and the
// emit operations that every input/output statement shares.
#include "stmt.h"

#include "../driver/driver.h"
#include "../expr/expr.h"
#include "../source/source.h"
#include "../symbols/symbols.h"

// ---------------------------------------------------------------------------
// Shared emit operations
// ---------------------------------------------------------------------------

void EmitTrapCheck() {
    if (!Stmt.TrapSuppressed) Emit("if (STATUS == -1) longjmp(_ebuf,1);");
}

void EmitXferCountFromStatus() { Emit("XferCount=STATUS;"); }

namespace {

// A stream transfer reports its failure through ferror, not through STATUS.
void EmitStreamTrapCheck() {
    if (!Stmt.TrapSuppressed) Emit("if (ferror(_FilePtr) != 0) longjmp(_ebuf,1);");
}

} // namespace

void EmitWriteTransfer() {
    if (Stmt.Io.StreamIo) {
        Emit("STATUS=fwrite(_XferAddr,1,XferCount,_FilePtr);");
        EmitStreamTrapCheck();
    } else {
        Emit(Stmt.Io.UsePrintPath ? "STATUS=write(_PrtPthNum,_XferAddr,XferCount);"
                                  : "STATUS=write(_IOPthNum,_XferAddr,XferCount);");
        EmitTrapCheck();
    }
    EmitXferCountFromStatus();
}

void EmitReadTransfer() {
    if (Stmt.Io.StreamIo) {
        Emit("STATUS=fread(_XferAddr,1,XferCount,_FilePtr);");
        EmitStreamTrapCheck();
    } else {
        Emit("STATUS=read(_IOPthNum,_XferAddr,XferCount);");
        EmitTrapCheck();
    }
    EmitXferCountFromStatus();
}

void EmitCrLf() {
    Emit("_XferAddr=_CRLF;");
    Emit("XferCount=2;");
    Emit("STATUS=write(_PrtPthNum,_XferAddr,XferCount);");
    EmitTrapCheck();
    EmitXferCountFromStatus();
}

void EmitNewLineWrite() {
    Emit("_XferAddr=&_NewLine;");
    Emit("XferCount=1;");
    EmitWriteTransfer();
}

namespace {

// Built-in entries of the item list.
constexpr int ArgumentCloser = 6;   // the first ")"
constexpr int ZeroConstant = 21;    // "0x0"

constexpr int MaxUsingArguments = 15;   // the size of _PUArgs

// Brings the current expression result into _d0 (or _d0f when the expression has
// real operands), starting the register rule afresh so that the load never lands in _d1.
void LoadResult() {
    if (Expr.RegisterResult) return;
    Expr.RegisterLoaded = false;
    LoadOperand();
}

// The current result is real when its value stands (or will be loaded) in _d0f.
bool ResultIsReal() {
    if (Expr.RegisterResult) return Expr.Operand.DT == DtReal;
    return Expr.RealCount != 0;
}

// The symbol entry index becomes the current expression result.
void SelectEntry(int index) {
    Sym.CurrentSymbol = SymbolAt(index);
    ClassifyOperand();
    Expr.Operand.Index = index;
    Expr.RegisterResult = false;
}

void EmitStatusChecks() {
    EmitTrapCheck();
    EmitXferCountFromStatus();
}

bool IsSeparator(const std::string& token) { return token == "," || token == ";"; }

} // namespace

void EmitValueToText() {
    const bool boolean = Expr.Operand.ValueClass == VcBoolean;
    const bool real = !boolean && ResultIsReal();
    if (boolean)
        LoadIntoD0();
    else
        LoadResult();
    if (Failed()) return;
    if (boolean)
        Emit("_BtoA(_d0);");
    else
        Emit(real ? "_DtoA(_d0f);" : "_LtoA(_d0);");
    const int n = NewStringTemp();
    if (Failed() || n == 0) return;
    const int index = Sym.FoundIndex;
    Emit("_MovStr(&", Sym.CurrentSymbol.Name, ",&_CBuf1Vec);");
    SelectEntry(index);
}

void ParsePathClause() {
    NextToken();
    if (Lex.TokenText == "#")
        Stmt.Io.PathClauseSeen = true;
    else
        UngetToken();
    if (Stmt.Io.PathClauseSeen) CompilePathNumber();
}

void CompilePathNumber() {
    if (!CompileIntegerExpression()) return;
    LoadIntoD0();
    if (Failed()) return;
    Emit("_d0=_d0&0xff;");
    Emit(Stmt.Io.PathForPrint ? "_PrtPthNum=_d0;" : "_IOPthNum=_d0;");
    if (Stmt.Io.KeepPathComma) return;
    NextToken();
    if (Lex.TokenText != ",") UngetToken();
}

// ---------------------------------------------------------------------------
// print-list built-in functions
// ---------------------------------------------------------------------------

void CompileUsingFunction(int position) {
    int n = 0;
    while (position + n <= Expr.ItemCount && Expr.ItemList[position + n] != ArgumentCloser) ++n;
    if (n < 2 || n > MaxUsingArguments) {
        SetError(ErrFunction);
        return;
    }
    for (int i = 0; i < n; ++i) {
        SelectOperand(position + i);
        Expr.RegisterResult = false;
        if (Expr.Operand.DT != DtString || (Expr.Operand.DM & DmPointer) != 0) {
            EmitValueToText();
            if (Failed()) return;
        }
        Emit("_PUArgs[", Dec(i), "]=(long)&", Expr.Operand.Name, ";");
    }
    Emit("_PrtUsing(", Dec(n), ",_PrintBuf,_BufSize);");
    EmitStatusChecks();
    EmitCrLf();
    Emit("POS=0;");
    Expr.ItemList[position] = ZeroConstant;
}

void CompileTabFunction(int position) {
    if (!Stmt.Io.UsePrintPath) {
        SetError(ErrFunction);
        return;
    }
    SelectOperand(position);
    Expr.RegisterResult = false;
    if (Expr.Operand.ValueClass != VcInteger) {
        SetError(ErrTypeMismatch);
        return;
    }
    LoadIntoD0();
    if (Failed()) return;
    Emit("_PrintTab(_d0);");
    EmitStatusChecks();
    Stmt.Io.PrintItemDone = true;
}

// ---------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------

namespace {

// One compiled print item: its text goes to _PrtPthNum.
void PrintItem() {
    if (Expr.Operand.DT == DtVectorRecord) return;
    if (Stmt.Io.PrintItemDone) {
        Stmt.Io.PrintItemDone = false;
        return;
    }
    if (Expr.Operand.DT != DtString || (Expr.Operand.DM & DmPointer) != 0) {
        EmitValueToText();
        if (Failed()) return;
    }
    Emit("_PrintStr(&", Expr.Operand.Name, ",_BufSize);");
    EmitStatusChecks();
}

// True when the statement holds no further token: a separator followed only by
// blanks or a remark still ends the list with that separator.
bool NothingFollows() {
    if (Lex.LookaheadChar == 0) return true;
    NextToken();
    const bool none = Lex.TokenLength == 0;
    UngetToken();
    return none;
}

void PrintList() {
    Stmt.Io.UsePrintPath = true;
    Stmt.Io.PathForPrint = true;
    ParsePathClause();
    Stmt.Io.PathForPrint = false;
    if (Failed()) return;
    if (!Stmt.Io.PathClauseSeen) Emit("_PrtPthNum=1;");

    NextToken();
    if (Lex.TokenText == "using") {
        // Without its argument list the word would compile to nothing at all.
        if (Lex.LookaheadChar != '(') {
            SetError(ErrSyntax);
            return;
        }
        UngetToken();
        CompileExpression();   // the using function emits the whole formatted print
        return;
    }
    UngetToken();

    std::string last;   // the last token read: a trailing separator keeps the line open
    for (;;) {
        NextToken();
        if (Lex.TokenLength == 0) {
            last.clear();
            break;
        }
        UngetToken();
        CompileExpression();
        if (Failed()) return;
        PrintItem();
        if (Failed()) return;
        NextToken();
        last = Lex.TokenLength == 0 ? std::string() : Lex.TokenText;
        if (Stmt.Io.FVariant) {
            EmitNewLineWrite();
        } else if (last == ",") {
            Emit("_PrintTab(0);");
            EmitStatusChecks();
        }
        if (!IsSeparator(last) || NothingFollows()) break;
    }
    if (!IsSeparator(last)) {
        if (!Stmt.Io.FVariant) EmitCrLf();
        Emit("POS=0;");
    }
}

void InputList() {
    Expr.AutoDeclare = true;
    ParsePathClause();
    if (Failed()) return;
    if (!Stmt.Io.PathClauseSeen) Emit("_IOPthNum=0;");

    if (!Stmt.Io.FVariant) {
        NextToken();
        const bool literal = Lex.TokenKind == TkString;
        UngetToken();
        if (literal) {
            CompileExpression();
            if (Failed()) return;
            // The text up to its NUL: the capacity of a literal counts the NUL too.
            const std::string& prompt = Expr.Operand.Name;
            Emit("STATUS=write(1,", prompt, "._Ptr,_StrLen(&", prompt, "));");
            NextToken();
            if (Lex.TokenText != ",") {
                SetError(ErrSyntax);
                return;
            }
        } else {
            Emit("STATUS=write(1,&_Prompt,1);");
        }
        EmitTrapCheck();
    }

    Expr.TargetMode = true;
    for (;;) {
        CompileExpression();
        if (Failed()) return;
        // A constant has no storage to read into.
        if ((Expr.Operand.DM & DmLiteral) != 0) {
            SetError(ErrInvalidTarget);
            return;
        }
        const uint8_t type = Expr.Operand.DT;
        std::string target = Expr.Operand.Name;
        int n = 0;
        if ((Expr.Operand.DM & DmVector) == 0)
            n = AddressToVectorTemp();
        else if ((Expr.Operand.DM & DmTemporary) == 0)
            n = CopyToVectorTemp();
        if (Failed()) return;
        if (n != 0) target = VectorTempName(n);
        Emit("_InpData(&", target, ",", Dec(type), ",_BufSize);");
        EmitStatusChecks();
        NextToken();
        if (Lex.TokenText != ",") break;
    }
}

} // namespace

void PrintStatement() { PrintList(); }

void FPrintStatement() {
    Stmt.Io.FVariant = true;
    PrintList();
}

void InputStatement() { InputList(); }

void FInputStatement() {
    Stmt.Io.FVariant = true;
    InputList();
}
