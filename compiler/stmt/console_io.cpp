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

void EmitValueToText() {}

void ParsePathClause() {}

void CompilePathNumber() {}

// ---------------------------------------------------------------------------
// print-list built-in functions
// ---------------------------------------------------------------------------

void CompileUsingFunction() { SetError(25); }

void CompileTabFunction() { SetError(25); }

// ---------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------

void PrintStatement() {}
void FPrintStatement() {}
void InputStatement() {}
void FInputStatement() {}
