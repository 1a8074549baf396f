// Statement-lived temporaries and the FOR loop vectors.
#include "expr.h"

#include "../driver/driver.h"
#include "../stmt/stmt.h"
#include "../symbols/symbols.h"

// Numbered C variables are handed out here to hold intermediate results, and each number is
// declared in the output the first time it is needed. Counters in Temps can restart while its
// high-water marks stay, so later code reuses numbers that are already declared. Integer, real and
// vector temporaries have symbol entries, and the allocating functions leave Sym.FoundIndex on the
// one to fill in. String and character buffers are reached through a vector temporary that points
// at them. FOR loop vectors follow another scheme, with slots kept by variable name. A returned 0
// means that allocation failed.
TempState Temps;

namespace {

struct TempDecl {
    const char* Comment;
    const char* Prefix;   // declaration text before the number
    const char* Suffix;   // after it
    bool Static;          // "static " outside ANSI mode
};

// Indexed by TempKind, so the rows must keep the order of that enumeration. Number 2 of the string
// row gives "static unsigned char _StrTmp2[22];".
const TempDecl Decls[TempKindCount] = {
    {"Temporary Variable", "long _Tmp", ";", true},
    {"Temporary Floating Point Variable", "double _FTmp", ";", true},
    {"Temporary Vector", "_vector _TmpVec", ";", true},
    {"Temporary String Variable", "unsigned char _StrTmp", "[22];", true},
    {"Temporary Character Variable", "char _ChrTmp", ";", false},
};

// Buffer kinds have no row here, because BufferTemp fills in the symbol entry of the vector
// instead.
const char* const EntryPrefix[3] = {"_Tmp", "_FTmp", "_TmpVec"};

void Declare(const char* comment, const std::string& decl) {
    EmitVar("");
    SectionComment(comment);
    EmitVarLine();
    EmitVar(decl);
    EmitVar("");
}

// Counts one temporary of the kind; declares it when its number is new.
int Count(TempKind kind) {
    // Numbers start at 1, which leaves 0 free as the failure result. With a high-water mark of 3,
    // a restarted counter returns 1, 2 and 3 without output, and 4 is declared.
    int n = ++Temps.Counter[kind];
    if (n > Temps.HighWater[kind]) {
        Temps.HighWater[kind] = static_cast<uint8_t>(n);
        const TempDecl& d = Decls[kind];
        Declare(d.Comment, std::string(d.Static && !Drv.Opt.A ? "static " : "") + d.Prefix + Dec(n) + d.Suffix);
    }
    return n;
}

int Allocate(TempKind kind) {
    if (Temps.Counter[kind] >= TempLimit) {
        SetError(ErrNoTemps);
        return 0;
    }
    int n = Count(kind);
    // Called for its effect on Sym.FoundIndex, which callers read straight after the allocation.
    FindSymbol(std::string(EntryPrefix[kind]) + Dec(n));
    return n;
}

int BufferTemp(TempKind kind, int32_t size, const std::string& address) {
    // Each buffer also takes one vector, so the vector counter is never behind a buffer counter
    // and this one test bounds both. It also ensures that NewVectorTemp below can't run out after
    // the buffer is counted.
    if (Temps.Counter[TkVectorTemp] >= TempLimit) {
        SetError(ErrNoTemps);
        return 0;
    }
    int n = Count(kind);
    int v = NewVectorTemp();
    SymbolEntry& e = SymbolAt(Sym.FoundIndex);
    e.DM = DmTemporary | DmVector;
    e.DT = DtString;
    e.Detail = size;
    e.DataAddr = 0;
    e.DataSize = size;
    e.Link = 0;
    // The buffer number and the vector number are independent: buffer 1 may belong to vector 3,
    // giving "_a0=_StrTmp1;" followed by "_TmpVec3._Ptr=_a0;".
    Emit("_a0=", address, Dec(n), ";");
    InitVectorLines(VectorTempName(v), size);
    return v;
}

} // namespace

void InitTemporaries() {
    Temps = TempState();
    // "%" marks a free slot. CheckSymbolName refuses it as a name, so it can't be confused with a
    // loop variable.
    for (int i = 1; i <= LoopVectorSlots; ++i) Temps.LoopSlot[i] = "%";
}

void ResetTempCounters() {
    // HighWater must stay as it is, or reused numbers would be declared a second time.
    for (int32_t& c : Temps.Counter) c = 0;
}

std::string VectorTempName(int n) { return "_TmpVec" + Dec(n); }

int NewIntegerTemp() {
    int n = Allocate(TkInteger);
    if (n != 0) {
        SymbolEntry& e = SymbolAt(Sym.FoundIndex);
        e.DT = DtLong;
        e.DataSize = Expr.Operand.DataSize;
    }
    return n;
}

int NewTemp() {
    int n = Allocate(TkInteger);
    if (n != 0) {
        SymbolEntry& e = SymbolAt(Sym.FoundIndex);
        e.DT = Expr.Operand.DT;
        e.DataSize = Expr.Operand.DataSize;
    }
    return n;
}

int NewRealTemp() { return Allocate(TkRealTemp); }
int NewVectorTemp() { return Allocate(TkVectorTemp); }

int NewOperandVector() {
    int n = NewVectorTemp();
    if (n != 0) {
        SymbolEntry& e = SymbolAt(Sym.FoundIndex);
        const OperandInfo& op = Expr.Operand;
        // The temporary and vector bits are added to the operand's own mode bits, and the other
        // fields are copied, so the entry describes the same data as the operand.
        e.DM = static_cast<uint16_t>(DmTemporary | DmVector | op.DM);
        e.DT = op.DT;
        e.Detail = op.Detail;
        e.DataAddr = op.DataAddr;
        e.DataSize = op.DataSize;
        e.Link = op.Link;
    }
    return n;
}

int NewStringTemp() { return BufferTemp(TkStringBuf, 22, "_StrTmp"); }
int NewCharTemp() { return BufferTemp(TkCharBuf, 1, "&_ChrTmp"); }

void InitVectorLines(std::string_view vec, long capacity) {
    Emit(vec, "._Ptr=_a0;");
    Emit(vec, "._Len=", Dec(capacity), ";");
    Emit(vec, "._Lnk=0;");
}

namespace {

// The new vector temporary takes the place of the current expression item.
void ReplaceCurrentItem(int index) {
    if (Expr.ItemPos >= 1 && Expr.ItemPos <= Expr.ItemCount) Expr.ItemList[Expr.ItemPos] = index;
}

} // namespace

int CopyToVectorTemp() {
    const std::string operand = Expr.Operand.Name;
    const int n = NewOperandVector();
    if (n == 0) return 0;
    ReplaceCurrentItem(Sym.FoundIndex);
    const int index = Sym.FoundIndex;
    Emit(VectorTempName(n), "=", operand, ";");
    if (Expr.ItemPos >= 1 && Expr.ItemPos <= Expr.ItemCount) {
        // Selecting the item again makes Expr.Operand describe the temporary that has just
        // replaced it in the list. With no valid item position, the symbol entry is classified
        // directly.
        SelectOperand(Expr.ItemPos);
    } else {
        Sym.CurrentSymbol = SymbolAt(index);
        ClassifyOperand();
    }
    Expr.Operand.Index = index;
    return n;
}

int AddressToVectorTemp() {
    const int n = NewOperandVector();
    if (n == 0) return 0;
    // Saved because LoadAddress may move Sym.FoundIndex; it is put back before returning.
    const int index = Sym.FoundIndex;
    LoadAddress();
    if (Failed()) return 0;
    // The item is replaced only after the address of the original operand has been loaded
    // successfully.
    ReplaceCurrentItem(index);
    Emit(VectorTempName(n), "._Ptr=_a0;");
    Sym.FoundIndex = index;
    Sym.CurrentSymbol.Name = VectorTempName(n);
    return n;
}

// The loop variable of the FOR being compiled owns one _LopVec record for the
// whole compilation; loops over the same name share it.
int LoopVector() {
    const std::string& name = TopStructure().LoopVariable;
    for (int i = 1; i <= LoopVectorSlots; ++i) {
        if (Temps.LoopSlot[i] == name) {
            Temps.LastLoopSlot = i;
            return i;
        }
        if (Temps.LoopSlot[i] == "%") {
            Temps.LoopSlot[i] = name;
            Temps.LastLoopSlot = i;
            Declare("For Loop Vector", std::string(Drv.Opt.A ? "" : "static ") + "_loopvec _LopVec" + Dec(i) + ";");
            return i;
        }
    }
    SetError(ErrNoTemps);
    return 0;
}
