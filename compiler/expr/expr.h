// Expression subsystem: operands and expressions, temporaries, conditions,
// assignment, built-in functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// Operands
// ---------------------------------------------------------------------------

// ValueClass of an operand.
enum ValueClasses : uint8_t {
    VcOther = 0,
    VcInteger = 1,
    VcString = 2,
    VcArray = 3,
    VcStructure = 4,
    VcReal = 5,
    VcBoolean = 6,
    VcObject = 7,
    VcForm = 8,
};

// The unpacked symbol record of the operand under examination.
struct OperandInfo {
    int Index = 0;          // symbol table index of the operand (0: none)
    std::string Name;       // its C name (up to 42 characters)
    uint8_t DT = 0;
    uint8_t WM = 0;
    uint16_t DM = 0;
    int32_t Detail = 0;
    int32_t DataAddr = 0;
    int32_t DataSize = 0;
    uint16_t Link = 0;
    uint8_t ValueClass = 0;
    int Dimensions = 0;             // arrays: 1 to 3
    int32_t DimSize[3] = {1, 1, 1};
    int32_t DetailHigh = 0, DetailLow = 0;  // objects: Detail & 0xff00, Detail & 0xff
};

constexpr int ItemListCapacity = 100;

struct ExprState {
    OperandInfo Operand;        // OperandInfo: the current operand
    bool RegisterResult = false;// the result stayed in _d0 or _d0f
    int ItemList[ItemListCapacity + 2] = {};  // symbol indices, 1-based
    int ItemCount = 0;
    int ItemPos = 0;            // position of the current item in ItemList
    int RealCount = 0;          // non-zero: loads use _d0f/_d1f (register rule)
    bool RegisterLoaded = false;// the group has loaded _d0/_d0f; LoadOperand's next load goes to _d1/_d1f
    int StringConstCount = 0;   // _StrConst numbering, for the whole compilation
    int ArrayBase = 1;          // BASE statement: 0 or 1
    // Per-statement flags set by the statement compilers.
    bool AutoDeclare = false;
    bool TargetMode = false;
    bool NoRegisterResult = false;
    bool KeepVectorLength = false;
    bool DataAddressOperand = false;
    bool NoStringVector = false;
    bool UserCallStatement = false;  // the statement is a user-function call (set by the driver)
};
extern ExprState Expr;

// Clears the expression compiler's per-statement state and flags.
void ResetExpressionState();

void CompileExpression();   // Parse + Reduce + SelectOperand of the result
void ParseExpression();
void ReduceExpression();
void SelectOperand(int position);   // item at position -> CurrentSymbol, OperandInfo
void ClassifyOperand();             // CurrentSymbol -> OperandInfo
void LoadOperand();                 // current operand into _d0/_d0f or _d1/_d1f
void LoadAddress();                 // current operand's address into _a0
void CompileToD0();
// CompileExpression of a value that must be an integer ("Type mismatch or wrong type" else).
bool CompileIntegerExpression();
// Loads the current integer or boolean result into _d0 (a register result stays):
// real operands elsewhere in the expression never send the load to _d0f or _d1.
void LoadIntoD0();                 // integer expression ending in _d0
void VectorValueText();             // Operand.Name = "*((type*)name._Ptr)"
const char* CTypeName(const OperandInfo& op);  // "unsigned char", "short", "long", "double"

// Built-in function calls inside an expression: the item list holds the function at
// position-2, its "(" at position-1 and one result item per argument from position on;
// the handler leaves its result item at position.
void CompileBuiltinCall(int position, int number);

// ---------------------------------------------------------------------------
// Conditions
// ---------------------------------------------------------------------------

// Compiles comparisons joined by and/or into _True; returns with the token after
// the condition already read (or with an error).
void CompileCondition();

// ---------------------------------------------------------------------------
// Assignment
// ---------------------------------------------------------------------------

void CompileAssignment();   // the let statement (keyword 8) and user-function call statements
// Stores _d0 (or _d0f when the expression had real operands) into the operand named
// target (a variable, a pointer or a vector temporary), looked up again by its name.
void StoreRegister(const std::string& target);

// ---------------------------------------------------------------------------
// Temporaries
// ---------------------------------------------------------------------------

constexpr int TempLimit = 15;
constexpr int LoopVectorSlots = 40;

enum TempKind { TkInteger, TkRealTemp, TkVectorTemp, TkStringBuf, TkCharBuf, TempKindCount };

struct TempState {
    int32_t Counter[TempKindCount] = {};    // handed out in this statement
    uint8_t HighWater[TempKindCount] = {};  // declared so far in the compilation
    std::string LoopSlot[LoopVectorSlots + 1];  // 1-based; "%" = free
    int LastLoopSlot = 0;
};
extern TempState Temps;

void InitTemporaries();         // once per compilation
void ResetTempCounters();       // every statement and every condition
std::string VectorTempName(int n);

// Each allocation leaves the entry in FoundIndex and the name in CurrentSymbol.Name,
// and returns the number (0 after an error).
int NewIntegerTemp();
int NewTemp();
int NewRealTemp();
int NewVectorTemp();
int NewOperandVector();
int NewStringTemp();
int NewCharTemp();
void InitVectorLines(std::string_view vec, long capacity);
// The current operand, as a new vector temporary, replaces the item at
// Expr.ItemPos: by a copy of its descriptor, or (Address) by its address in _Ptr.
int CopyToVectorTemp();
int AddressToVectorTemp();
int LoopVector();   // slot number of the innermost FOR's loop vector, 0 after an error
