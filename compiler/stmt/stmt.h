// Statement subsystem: the statement handlers and the state they share.
#pragma once

#include <cstdint>
#include <string>

// What the label handler leaves for FlushPendingLabel.
enum class PendingKind : uint8_t { None, Label, ProcedureHeader };

// Per-statement flags of the input/output statements.
struct IoFlags {
    bool PathClauseSeen = false;  // the statement began with "#"
    bool PathForPrint = false;    // the path number goes to _PrtPthNum, not _IOPthNum
    bool UsePrintPath = false;    // writes go to _PrtPthNum; tab is allowed
    bool StreamIo = false;        // transfers use the stream _FilePtr
    bool FVariant = false;        // fprint / finput
    bool PrintItemDone = false;   // tab already produced the item's output
    bool PathInFunction = false;  // path clause of a built-in function: no "," consumed
};

struct StatementState {
    IoFlags Io;                 // cleared before every statement
    PendingKind Pending = PendingKind::None;
    std::string PendingLabel;   // "name:" for a label, the header text for a procedure
    bool TrapSuppressed = false;// STATUS: prefix: no automatic error-trap lines
    bool IsSubroutine = false;
    uint8_t ReturnKind = 0;     // 0 none, 1 integer in _d0, 2 real in _d0f
};
extern StatementState Stmt;

// Clears the per-statement flags of the statement handlers.
void ResetStatementFlags();

// ---------------------------------------------------------------------------
// Jumps and labels
// ---------------------------------------------------------------------------

void DefineLabel();
void ReportUnresolvedLabels();

// ---------------------------------------------------------------------------
// Control structures
// ---------------------------------------------------------------------------

void ReportOpenStructures();

// ---------------------------------------------------------------------------
// Console input and output, and the emit operations every transfer shares
// ---------------------------------------------------------------------------

void PrintStatement();
void InputStatement();
void FPrintStatement();
void FInputStatement();

void EmitTrapCheck();            // the error-trap line, unless TrapSuppressed
void EmitXferCountFromStatus();  // "XferCount=STATUS;"
void EmitWriteTransfer();        // write _XferAddr/XferCount to the path or stream
void EmitReadTransfer();         // read into _XferAddr/XferCount from the path or stream
void EmitCrLf();                 // CR LF to _PrtPthNum
void EmitNewLineWrite();         // the newline byte
void EmitValueToText();          // last expression result -> string temporary
void ParsePathClause();          // optional "#" path-number clause
void CompilePathNumber();        // path expression -> _PrtPthNum or _IOPthNum
// The print-list built-in functions, called by the built-in function compiler.
void CompileUsingFunction();     // using(format, value, ...): the whole formatted print
void CompileTabFunction();       // tab(column)
