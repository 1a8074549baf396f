// Expression subsystem: operands and expressions, temporaries, conditions,
// assignment, built-in functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// Operands
// ---------------------------------------------------------------------------

// The result of a compiled expression or the operand being worked on.
struct OperandInfo {
    int Index = 0;          // symbol table index of the operand (0: none)
    std::string Name;       // its C name
    uint8_t DT = 0;
    uint16_t DM = 0;
    int32_t Detail = 0;
    int32_t DataAddr = 0;
    int32_t DataSize = 0;
    uint16_t Link = 0;
    uint8_t ValueClass = 0;
};

struct ExprState {
    OperandInfo Operand;        // the current operand
    bool RegisterResult = false;// the result stayed in _d0 or _d0f
};
extern ExprState Expr;

// Clears the expression compiler's per-statement state.
void ResetExpressionState();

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
int LoopVector();   // slot number of the innermost FOR's loop vector, 0 after an error
