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
// Declarations: DIM, TYPE, the shared declaration parser
// ---------------------------------------------------------------------------

struct DeclarationState {
    // Set by the callers of ParseDeclaration / EmitDeclaration.
    bool StructureContext = false; // TYPE or #STRUCT members: DM 16, no modifiers
    bool ParamStatement = false;   // PARAM: no vector, line kept for the header
    bool DeclarationArea = false;  // a function's declaration area is open
    // Results of the last ParseDeclaration.
    bool Declared = false;         // the whole declaration was accepted
    bool Array = false, Pointer = false, Vector = false, External = false, Global = false;
    bool String = false, StructVar = false;
    bool AlignedType = false;      // short/word, long/integer/file, real/float
    std::string CType;             // C type text, e.g. "unsigned short "
    int32_t ElementSize = 1;
    int32_t ElementCount = 1;
    int Dimensions = 0;            // subscripts given: 0 to 3
    int32_t DimSize[3] = {1, 1, 1};
    int32_t CLength = 0;           // C array length of the declaration
    std::string EmittedLine;       // the C declaration EmitDeclaration built
};
extern DeclarationState Decl;

void CompileDim();     // keyword "dim"
void CompileType();    // keyword "type"
// Parses name[(subscripts)] (":" | "as") TypeWord [modifiers] [";"] into
// CurrentSymbol; Decl.Declared tells whether it was accepted.
void ParseDeclaration();
// Writes the C declaration of the entry just inserted at FoundIndex.
void EmitDeclaration();
// Value of a size or subscript text: a decimal number or a compile-time
// constant (a macro gives its expansion count); error 1 otherwise.
int32_t EvaluateSizeText(std::string_view text);
// Reads member lines of the structure at index structIndex up to its end line;
// typeBody: TYPE (ends at "end type"/"endtype"/#ENDSTRUCT), else #STRUCT.
void StructureBodyReader(int structIndex, bool typeBody);
// Declares the name in CurrentSymbol (already mapped, not found, FoundIndex on
// the free entry) as a long or a 32-byte string; error 1 when automatic
// declaration is off (-d) or inside a function body. True when declared.
bool AutomaticDeclaration();

// ---------------------------------------------------------------------------
// Procedures
// ---------------------------------------------------------------------------

struct ProcedureState {
    int ScopeStart = 0;              // LastBottomIndex when the open procedure began
    std::string ProcHeader;          // a function's C header while its PARAMs are read
    bool ProcHeaderPending = false;  // the header still waits for its PARAM statements
    bool ZeroingPending = false;     // a function's declaration area is still open
};
extern ProcedureState Proc;

// The lines that open a procedure body after its header.
void EmitProcedurePrologue();
// #SBRTN name: declares a subroutine before its first gosub.
void HandleSbrtn();
// The label line of a subroutine: the prototype, the pending header, the body opens.
void StartSubroutine(const std::string& name);
// The label line of a #FCN function (symbol index) opens the function's body.
void StartFunction(int index);
// Writes a function's pending header and parameter declarations.
void FlushFunctionHeader();
// A return outside every structure: closes the body of the open procedure.
void EndProcedure();
