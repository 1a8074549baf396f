// The symbol table: two regions in one fixed array, the name mapping, lookups.
#include "symbols.h"

#include "../driver/driver.h"
#include "../source/source.h"

// Keeps symbols in one fixed, 1-based array filled from both ends. Named symbols grow upwards
// after the built-in ones and are found by a linear scan; dimension records grow downwards from
// the top and are reached through Link. LookupSymbol leaves the matching or free slot in
// FoundIndex, and InsertSymbol writes there, so the two work as a pair.
SymbolState Sym;

namespace {

struct BuiltinRow {
    const char* Name;
    uint8_t DT;
    uint16_t DM;
    int32_t Detail, DataAddr, DataSize;
};

const BuiltinRow BuiltinSymbolData[] = {
#include "builtin_symbols.inc"
};
// The extra row is the end mark, whose name starts with "%" and stops the loop in InitSymbolTable.
static_assert(sizeof(BuiltinSymbolData) / sizeof(BuiltinSymbolData[0]) == BuiltinSymbolCount + 1);

} // namespace

// "$FF" becomes "0xFF" and "A$" becomes "A_Str". Mapped forms like these come back unchanged when
// LookupSymbol maps them again.
std::string MapSymbolName(std::string_view name) {
    if (name == "ERR") return "errno";
    if (!name.empty() && name.front() == '$') return Cut("0x" + std::string(name.substr(1)), SymbolNameCapacity);
    if (!name.empty() && name.back() == '$')
        return Cut(std::string(name.substr(0, name.size() - 1)) + "_Str", SymbolNameCapacity);
    return Cut(name, SymbolNameCapacity);
}

void FreeSymbol(int index) { Sym.Table[index] = SymbolEntry(); }

void InitSymbolTable() {
    for (int i = 1; i <= SymbolTableSize; ++i) FreeSymbol(i);
    Sym.SearchLimit = SymbolTableSize;
    Sym.LastBottomIndex = 0;
    for (int i = 0; BuiltinSymbolData[i].Name[0] != '%'; ++i) {
        const BuiltinRow& row = BuiltinSymbolData[i];
        SymbolEntry& e = Sym.Table[i + 1];
        e.Name = row.Name;
        e.DT = row.DT;
        e.DM = row.DM;
        e.Detail = row.Detail;
        e.DataAddr = row.DataAddr;
        e.DataSize = row.DataSize;
        Sym.LastBottomIndex = i + 1;
    }
}

void LookupSymbol() {
    Sym.CurrentSymbol.Name = MapSymbolName(Sym.CurrentSymbol.Name);
    const std::string& name = Sym.CurrentSymbol.Name;
    Sym.SymbolFound = false;
    Sym.SymbolTableFull = false;
    for (int i = 1;; ++i) {
        if (i > Sym.SearchLimit) {
            Sym.SymbolTableFull = true;
            // This index lies beyond SearchLimit, so InsertSymbol refuses it as well.
            Sym.FoundIndex = i;
            return;
        }
        const SymbolEntry& e = Sym.Table[i];
        // The first free entry ends the search, so a gap in the lower region would hide the
        // symbols behind it.
        if (e.Free()) {
            Sym.FoundIndex = i;
            return;
        }
        if (e.Name == name) {
            Sym.SymbolFound = true;
            Sym.FoundIndex = i;
            return;
        }
    }
}

void LookupSymbolEitherCase() {
    LookupSymbol();
    // Also in a full table: the spelling as written may still be there.
    if (!Sym.SymbolFound) {
        // After a second miss, the name and free slot left behind belong to the spelling as
        // written.
        Sym.CurrentSymbol.Name = Lex.TokenRaw;
        LookupSymbol();
    }
}

bool FindSymbol(std::string_view name) {
    Sym.CurrentSymbol.Name = std::string(name);
    LookupSymbol();
    return Sym.SymbolFound;
}

void InsertSymbol() {
    if (Sym.SymbolTableFull || Sym.FoundIndex < 1 || Sym.FoundIndex > Sym.SearchLimit) {
        SetError(ErrTableFull);
        return;
    }
    // Overwrites the slot unconditionally, so after a successful lookup this would replace the
    // existing symbol.
    Sym.Table[Sym.FoundIndex] = Sym.CurrentSymbol;
    Sym.LastBottomIndex = Sym.FoundIndex;
}

int InsertSymbolAtTop() {
    // Stopping above LastBottomIndex keeps the two regions from overlapping.
    for (int i = SymbolTableSize; i > Sym.LastBottomIndex; --i) {
        if (Sym.Table[i].Free()) {
            Sym.Table[i] = Sym.CurrentSymbol;
            Sym.SearchLimit = i;
            return i;
        }
    }
    Sym.FoundIndex = Sym.LastBottomIndex;
    SetError(ErrTableFull);
    return 0;
}

void AddDimensionRecord(int dims, int32_t d1, int32_t d2, int32_t d3) {
    // Taken first because InsertSymbolAtTop changes FoundIndex when it fails. Array and record
    // then point at each other through Link.
    const int array = Sym.FoundIndex;
    SymbolEntry record;
    record.Name = "_Array_Diminsion";
    record.DT = DtDimension;
    record.DM = static_cast<uint16_t>(dims);
    record.Detail = d1;
    record.DataAddr = d2;
    record.DataSize = d3;
    record.Link = static_cast<uint16_t>(array);
    Sym.CurrentSymbol = record;
    int top = InsertSymbolAtTop();
    if (top != 0) Sym.Table[array].Link = static_cast<uint16_t>(top);
}

void ClearSymbolValues() {
    Sym.CurrentSymbol.Detail = 0;
    Sym.CurrentSymbol.DataAddr = 0;
    Sym.CurrentSymbol.DataSize = 0;
    Sym.CurrentSymbol.Link = 0;
}
