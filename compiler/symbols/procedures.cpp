// Subroutines and functions: headers, prologues and the end of a body.
#include "symbols.h"

#include "../driver/driver.h"
#include "../source/source.h"
#include "../stmt/stmt.h"

ProcedureState Proc;

void EmitProcedurePrologue() {
    EmitFcn("{");
    EmitFcn("");
    EmitPseudoRegisters(Section::Fcn);
}

void HandleSbrtn() {
    Lex.LabelContext = true;
    NextToken();
    std::string cname;
    const bool valid = Lex.TokenLength != 0 && CheckSymbolName(Lex.TokenRaw, cname);
    Lex.LabelContext = false;
    if (Lex.TokenLength == 0) {
        SetError(ErrSyntax);
        return;
    }
    if (!valid) {
        SetError(ErrInvalidName);
        return;
    }
    if (FindSymbol(cname)) {
        SetError(ErrAlreadyDefined);
        return;
    }
    Sym.CurrentSymbol = SymbolEntry();
    Sym.CurrentSymbol.Name = cname;
    LookupSymbol();
    Sym.CurrentSymbol.DT = DtLabel;
    Sym.CurrentSymbol.Detail = 511;   // a subroutine, declared but not yet defined
    InsertSymbol();
}

void StartSubroutine(const std::string& name) {
    const char* params = Drv.Opt.A ? "(void)" : "()";
    EmitVar("void ", name, params, ";");
    Stmt.PendingLabel = "void " + name + params;
    if (Drv.InProcedure) {
        SetError(ErrProcedureNested);
        return;
    }
    Drv.InProcedure = true;
    Stmt.IsSubroutine = true;
    Stmt.ReturnKind = 0;
    Proc.ScopeStart = Sym.LastBottomIndex;
    Stmt.Pending = PendingKind::ProcedureHeader;
}

void StartFunction(int /*index*/) {
    // TODO: function bodies (#FCN with PARAM statements) are not compiled yet;
    // until they are, such a label line fails instead of opening a body.
    SetError(ErrFunction);
}

void FlushFunctionHeader() {
    // TODO: written with function bodies; nothing sets ProcHeaderPending yet.
    Proc.ProcHeaderPending = false;
}

void EndProcedure() {
    EmitFcn("}");
    Drv.InProcedure = false;
    if (!Stmt.IsSubroutine) {
        // A function's parameters and locals are not visible after its body.
        for (int i = Sym.LastBottomIndex; i > Proc.ScopeStart; --i) FreeSymbol(i);
        Sym.LastBottomIndex = Proc.ScopeStart;
        Sym.SearchLimit = SymbolTableSize;
    }
    Stmt.IsSubroutine = false;
}
