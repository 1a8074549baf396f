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
    bool KeepPathComma = false;   // built-in function argument or close: no "," consumed
};

struct StatementState {
    IoFlags Io;                 // cleared before every statement
    PendingKind Pending = PendingKind::None;
    std::string PendingLabel;   // "name:" for a label, the header text for a procedure
    bool TrapSuppressed = false;// STATUS: prefix: no automatic error-trap lines
    bool IsSubroutine = false;
    uint8_t ReturnKind = 0;     // 0 none, 1 integer in _d0, 2 real in _d0f
    int DataLabel = 0;          // symbol index of a DATA label on this line, 0 = none
};
extern StatementState Stmt;

// Clears the per-statement flags of the statement handlers.
void ResetStatementFlags();

// ---------------------------------------------------------------------------
// Jumps and labels
// ---------------------------------------------------------------------------

void DefineLabel();
void ReportUnresolvedLabels();
// Reads a label name (a name or a line number) and looks it up; an unknown name is
// entered as a forward label (detail 255, or 511 for gosub). The symbol is left in
// CurrentSymbol and FoundIndex; false after an error.
bool ReadLabelReference(bool gosub);

// Statement handlers.
void CompileGoto();
void CompileGosub();
void CompileOn();          // on ... goto, on ... gosub, on error
void CompileReturn();

// ---------------------------------------------------------------------------
// Control structures
// ---------------------------------------------------------------------------

// Kinds of open block structures.
enum StructureKinds : uint8_t {
    KindIf = 0,
    KindWhile = 1,
    KindRepeat = 2,
    KindLoop = 3,
    KindLoopCount = 4,
    KindFor = 5,
    KindExitBlock = 6,
    KindSelect = 7,
};

constexpr int ControlStackCapacity = 40;
constexpr int CountLoopLimit = 9;        // _LoopCtr[1..9]
constexpr size_t LoopVariableCapacity = 28;
constexpr size_t LoopTextCapacity = 10;

struct ControlEntry {
    int32_t ExitLabel = 0;      // after the structure; IF: the current else/end label
    int32_t ContinueLabel = 0;  // loops: target of "continue if"; SELECT: next case
    std::string LoopVariable;   // FOR only
    uint8_t Kind = 0;
    int32_t Line = 0;           // source line that opened it (SELECT: latest case)
    int32_t LoopVector = 0;     // FOR only: N of _LopVecN
    int32_t StartLabel = 0;     // loops: target of the backward jump
    bool NoStep = false;        // FOR only from here on
    bool ConstantLimit = false;
    std::string LimitText;
    bool ConstantStep = false;
    std::string StepText;
    bool NegativeStep = false;
};

// Program-wide: never cleared between statements or at procedure boundaries.
struct ControlState {
    ControlEntry ControlStack[ControlStackCapacity + 1];  // 1-based; top = [Depth]
    int32_t Depth = 0;          // 0 = no open structure
    int32_t LabelCounter = 0;   // last label number handed out
    int32_t CountLoopDepth = 0; // innermost open counted loop
};
extern ControlState Control;

// Depth + 1 ("Nested too deep" beyond 40, stack unchanged); false after an error.
bool PushStructure();
// "Unbalanced control structure" unless the top entry has the kind; false then.
bool CheckTop(uint8_t kind);
void PopStructure();
ControlEntry& TopStructure();
int32_t NewLabel();
std::string Label(int32_t n);   // "_Lbl" N
void EmitLabel(int32_t n);      // "_Lbl" N ":;"
void EmitGoto(int32_t n);       // "goto _Lbl" N ";"
void ReportOpenStructures();

// Statement handlers.
void CompileIf();
void CompileElse();
void CompileEndIf();
void CompileWhile();
void CompileEndWhile();    // endwhile and wend
void CompileRepeat();
void CompileUntil();
void CompileLoop();
void CompileEndLoop();
void CompileExitIf();
void CompileEndExit();
void CompileExit();        // exit if
void CompileContinue();    // continue if
void CompileEnd();         // end alone, or end + the word of a closer
void CompileFor();
void CompileNext();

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
// position is the item-list position of the first argument (as for CompileBuiltinCall).
void CompileUsingFunction(int position);  // using(format, value, ...): the whole formatted print
void CompileTabFunction(int position);    // tab(column)
