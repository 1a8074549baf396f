// Labels and the statements that transfer control.
#include "stmt.h"

#include "../driver/driver.h"
#include "../source/source.h"
#include "../symbols/symbols.h"

StatementState Stmt;

void ResetStatementFlags() {
    Stmt.Pending = PendingKind::None;
    Stmt.PendingLabel.clear();
    Stmt.TrapSuppressed = false;
    Stmt.Io = IoFlags();
}

namespace {

constexpr int32_t ForwardJump = 255;
constexpr int32_t SubroutineBit = 256;

// Reads a name in a label position into its C form; false after an error.
bool ReadLabelName(std::string& cname) {
    Lex.LabelContext = true;
    NextToken();
    if (Lex.TokenLength == 0) {
        SetError(5);
        return false;
    }
    if (!CheckSymbolName(Lex.TokenRaw, cname)) {
        SetError(2);
        return false;
    }
    return true;
}

} // namespace

void DefineLabel() {
    std::string cname;
    if (!ReadLabelName(cname)) return;
    Stmt.Pending = PendingKind::Label;
    if (FindSymbol(cname)) {
        SymbolEntry& e = SymbolAt(Sym.FoundIndex);
        if (e.DT != DtLabel || (e.Detail & 0xff) != ForwardJump) {
            SetError(6);
            return;
        }
        e.Detail &= SubroutineBit;
    } else {
        Sym.CurrentSymbol = SymbolEntry();
        Sym.CurrentSymbol.Name = cname;
        LookupSymbol();
        Sym.CurrentSymbol.DT = DtLabel;
        InsertSymbol();
        if (Failed()) return;
    }
    const std::string name = Sym.CurrentSymbol.Name;
    NextToken();
    if (Lex.TokenText == "(") {
        SetError(8);
        return;
    }
    if (Lex.TokenText != ":") UngetToken();
    Stmt.PendingLabel = name + ":";
}

void ReportUnresolvedLabels() {
    for (int i = 1; i <= SymbolTableSize; ++i) {
        const SymbolEntry& e = SymbolAt(i);
        if (!e.Free() && e.DT == DtLabel && (e.Detail & 0xff) == 0xff) {
            Say("Label " + e.Name + " unresolved");
            if (Drv.ErrorCount < 255) ++Drv.ErrorCount;
        }
    }
}
