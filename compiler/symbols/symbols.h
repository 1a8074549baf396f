// Symbols subsystem: the symbol table with its built-in symbols, declarations,
// structures and external declarations, procedures, forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// Symbol table
// ---------------------------------------------------------------------------

constexpr int SymbolTableSize = 574;
constexpr int BuiltinSymbolCount = 373;
constexpr int FirstUserSymbol = BuiltinSymbolCount + 1;
constexpr size_t SymbolNameCapacity = 28;

// Type codes (DT).
enum SymbolTypes : uint8_t {
    DtConstant = 0,
    DtBoolean = 1,
    DtByte = 2,
    DtShort = 3,
    DtLong = 4,
    DtReal = 5,
    DtString = 6,
    DtLabel = 7,
    DtMacro = 8,
    DtOperator = 9,
    DtFunction = 10,
    DtStructType = 12,
    DtVectorRecord = 13,
    DtStructVar = 14,
    DtBuffer = 15,
    DtForm = 16,
    DtObject = 17,
    DtDimension = 173,
};

// Modifier bits (DM).
enum SymbolModifiers : uint16_t {
    DmArray = 1,
    DmPointer = 2,
    DmLiteral = 4,
    DmMultiDim = 8,
    DmMember = 16,
    DmVector = 32,
    DmTemporary = 64,
    DmFixed = 128,      // type 0: fixed constant; type 7: DATA block label
    DmFile = 256,
};

struct SymbolEntry {
    std::string Name = "%";   // C form of the name; "%" = free
    uint8_t DT = 0;
    uint8_t WM = 0;
    uint16_t DM = 0;
    int32_t Detail = 0;
    int32_t DataAddr = 0;
    int32_t DataSize = 0;
    uint16_t Link = 0;

    bool Free() const { return Name == "%"; }
};

struct SymbolState {
    SymbolEntry Table[SymbolTableSize + 1];   // 1-based
    SymbolEntry CurrentSymbol;
    int FoundIndex = 0;
    bool SymbolFound = false;
    bool SymbolTableFull = false;
    int SearchLimit = SymbolTableSize;
    int LastBottomIndex = 0;
};
extern SymbolState Sym;

inline SymbolEntry& SymbolAt(int index) { return Sym.Table[index]; }

// The name mapping of the dialect: ERR, $hex, trailing "$".
std::string MapSymbolName(std::string_view name);
void InitSymbolTable();
void LookupSymbol();
void LookupSymbolEitherCase();
// Convenience: CurrentSymbol.Name = name, then LookupSymbol; true when found.
bool FindSymbol(std::string_view name);
void InsertSymbol();
int InsertSymbolAtTop();          // index of the new entry, 0 when the table is full
void AddDimensionRecord(int dims, int32_t d1, int32_t d2, int32_t d3);
void FreeSymbol(int index);
void ClearSymbolValues();

// ---------------------------------------------------------------------------
// Procedures
// ---------------------------------------------------------------------------

// The lines that open a procedure body after its header.
void EmitProcedurePrologue();
