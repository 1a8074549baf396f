// Labels and the statements that transfer control: goto, gosub, on ... goto/gosub,
// on error and return; the label line handler and the report of unresolved labels.
#include "stmt.h"

#include <vector>

#include "../driver/driver.h"
#include "../expr/expr.h"
#include "../source/source.h"
#include "../symbols/symbols.h"

StatementState Stmt;

void ResetStatementFlags() {
    Stmt.Io = IoFlags();
    Stmt.Pending = PendingKind::None;
    Stmt.PendingLabel.clear();
    Stmt.TrapSuppressed = false;
    Stmt.DataLabel = 0;
}

namespace {

// Label details: the low byte 255 marks a label that is used but not yet
// defined; bit 256 marks a subroutine (a C function of its own).
constexpr int32_t ForwardJump = 255;
constexpr int32_t ForwardCall = 511;
constexpr int32_t SubroutineBit = 256;
// A #FCN function without return value that takes any number of arguments can
// stand in an "on ... gosub" list like a subroutine.
constexpr int32_t AnyArgumentSubroutine = 1010;

bool Undefined(const SymbolEntry& e) { return (e.Detail & 0xff) == ForwardJump; }
bool IsSubroutineLabel(const SymbolEntry& e) { return (e.Detail & SubroutineBit) != 0; }

// Reads a name in a label position into its C form; false after an error.
bool ReadLabelName(std::string& cname) {
    Lex.LabelContext = true;
    NextToken();
    Lex.LabelContext = false;
    if (Lex.TokenLength == 0) {
        SetError(ErrSyntax);
        return false;
    }
    Lex.LabelContext = true;
    const bool valid = CheckSymbolName(Lex.TokenRaw, cname);
    Lex.LabelContext = false;
    if (!valid) {
        SetError(ErrInvalidName);
        return false;
    }
    return true;
}

// The label of goto, on ... goto and on error goto: a plain label.
bool JumpTarget(const SymbolEntry& e) { return e.DT == DtLabel && !IsSubroutineLabel(e); }

bool CallTarget(const SymbolEntry& e, bool inList) {
    if (e.DT == DtLabel) return IsSubroutineLabel(e);
    return inList && e.DT == DtFunction && e.Detail == AnyArgumentSubroutine;
}

void OnError() {
    if (Drv.InProcedure) {
        SetError(ErrTrapInProcedure);
        return;
    }
    Emit("_ErrFlag=setjmp(_ebuf);");
    NextToken();
    if (Lex.TokenLength == 0) {
        Emit("if (_ErrFlag) goto ErrExit;");
        return;
    }
    if (Lex.TokenText != "goto") {
        SetError(ErrSyntax);
        return;
    }
    if (!ReadLabelReference(false)) return;
    // The trap resumes in the main program, so the target must be a plain label
    // there; a subroutine is a C function and cannot be jumped to.
    const SymbolEntry& e = SymbolAt(Sym.FoundIndex);
    if (!JumpTarget(e)) {
        SetError(ErrTypeMismatch);
        return;
    }
    Emit("if (_ErrFlag) goto ", e.Name, ";");
}

} // namespace

bool ReadLabelReference(bool gosub) {
    std::string cname;
    if (!ReadLabelName(cname)) return false;
    if (FindSymbol(cname)) {
        Sym.CurrentSymbol = SymbolAt(Sym.FoundIndex);
        return true;
    }
    Sym.CurrentSymbol = SymbolEntry();
    Sym.CurrentSymbol.Name = cname;
    LookupSymbol();
    Sym.CurrentSymbol.DT = DtLabel;
    Sym.CurrentSymbol.Detail = gosub ? ForwardCall : ForwardJump;
    InsertSymbol();
    return !Failed();
}

void CompileGoto() {
    if (!ReadLabelReference(false)) return;
    const SymbolEntry& e = SymbolAt(Sym.FoundIndex);
    if (!JumpTarget(e)) {
        SetError(ErrTypeMismatch);
        return;
    }
    Emit("goto ", e.Name, ";");
}

void CompileGosub() {
    if (!ReadLabelReference(true)) return;
    const SymbolEntry& e = SymbolAt(Sym.FoundIndex);
    if (!CallTarget(e, false)) {
        SetError(ErrTypeMismatch);
        return;
    }
    Emit(e.Name, "();");
}

void CompileOn() {
    NextToken();
    if (Lex.TokenText == "error") return OnError();
    UngetToken();
    CompileToD0();
    if (Failed()) return;
    NextToken();
    const bool gosub = Lex.TokenText == "gosub";
    if (!gosub && Lex.TokenText != "goto") {
        SetError(ErrSyntax);
        return;
    }
    // The list alternates label, comma, label ...; a trailing comma and an empty
    // list are accepted. Nothing is emitted before the whole list is known good.
    std::vector<std::string> targets;
    bool wantLabel = true;
    for (;;) {
        NextToken();
        if (Lex.TokenLength == 0) break;
        const bool comma = Lex.TokenText == ",";
        if (wantLabel == comma) {
            SetError(ErrSyntax);
            return;
        }
        if (!comma) {
            UngetToken();
            if (!ReadLabelReference(gosub)) return;
            const SymbolEntry& e = SymbolAt(Sym.FoundIndex);
            if (gosub ? !CallTarget(e, true) : !JumpTarget(e)) {
                SetError(ErrTypeMismatch);
                return;
            }
            targets.push_back(e.Name);
        }
        wantLabel = comma;
    }
    Emit("switch (_d0)");
    Emit("{");
    for (size_t i = 0; i < targets.size(); ++i) {
        Emit("case ", Dec(static_cast<long long>(i + 1)), ":");
        if (gosub) {
            Emit(targets[i], "();");
            Emit("break;");
        } else {
            Emit("goto ", targets[i], ";");
        }
    }
    Emit("}");
}

void CompileReturn() {
    if (!Drv.InProcedure) {
        SetError(ErrProcedureNested);
        return;
    }
    std::string value;
    if (Stmt.ReturnKind != 0) {
        CompileExpression();
        if (Failed()) return;
        if (Expr.RegisterResult)
            value = Stmt.ReturnKind == 1 ? "_d0" : "_d0f";
        else
            value = Expr.Operand.Name;
    }
    EmitFcn("return ", value, ";");
    // A return inside an open structure leaves the body open.
    if (Control.Depth == 0) EndProcedure();
}

void DefineLabel() {
    std::string cname;
    if (!ReadLabelName(cname)) return;
    Stmt.Pending = PendingKind::Label;
    int index;
    if (FindSymbol(cname)) {
        index = Sym.FoundIndex;
        SymbolEntry& e = SymbolAt(index);
        if (e.DT == DtFunction && e.Detail >= 1000) {
            // The label line of a #FCN function opens its body; the rest of the
            // line is not compiled.
            Stmt.Pending = PendingKind::None;
            StartFunction(index);
            Lex.LinePos = static_cast<int32_t>(Lex.SourceLine.size());
            return;
        }
        if (e.DT != DtLabel || !Undefined(e)) {
            SetError(ErrAlreadyDefined);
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
        index = Sym.FoundIndex;
    }
    const std::string name = SymbolAt(index).Name;

    NextToken();
    if (Lex.TokenText == "(") {
        SetError(ErrUndefinedFunction);
        return;
    }
    if (Lex.TokenText == ":") NextToken();
    if (Lex.TokenText == "data") {
        SymbolAt(index).DM |= DmFixed;
        Stmt.DataLabel = index;
    }
    UngetToken();

    if (IsSubroutineLabel(SymbolAt(index))) {
        StartSubroutine(name);
        return;
    }
    Stmt.PendingLabel = name + ":";
}

void ReportUnresolvedLabels() {
    for (int i = 1; i <= SymbolTableSize; ++i) {
        const SymbolEntry& e = SymbolAt(i);
        if (!e.Free() && e.DT == DtLabel && Undefined(e)) {
            Say("Label " + e.Name + " unresolved");
            if (Drv.ErrorCount < 255) ++Drv.ErrorCount;
        }
    }
}
