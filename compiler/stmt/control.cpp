// Block structures: the control stack and the statements that open and close them.
#include "stmt.h"

#include "../driver/driver.h"
#include "../expr/expr.h"
#include "../source/source.h"
#include "../symbols/symbols.h"

// Turns block statements into C text made of labels, gotos and tests of _True. An opening
// statement pushes an entry on the control stack and stores label numbers in it; the closing
// statement checks the kind on top, emits the labels still owed and pops. Conditions go through
// CompileCondition, which leaves the token after the condition in Lex for the caller to judge. The
// stack and the label counter are shared with the for/next code, so structures of both sorts must
// close in strict reverse order of opening.
ControlState Control;

std::string Label(int32_t n) { return "_Lbl" + Dec(n); }
// The empty statement after the colon is needed because a C label must be followed by a statement,
// even just before a closing brace.
void EmitLabel(int32_t n) { Emit(Label(n), ":;"); }
void EmitGoto(int32_t n) { Emit("goto ", Label(n), ";"); }

namespace {

// A new entry of the given kind, opened by the current line.
ControlEntry* Open(uint8_t kind) {
    if (!PushStructure()) return nullptr;
    ControlEntry& e = TopStructure();
    e.Kind = kind;
    e.Line = Drv.LineNumber;
    return &e;
}

// The one-line form: if ... then label.
void JumpForm(int32_t skip) {
    // CompileIf has already consumed the first token of the label. It goes back so that
    // ReadLabelReference can read it again with LabelContext set.
    UngetToken();
    if (!ReadLabelReference(false)) return;
    if (SymbolAt(Sym.FoundIndex).DT != DtLabel) {
        SetError(ErrTypeMismatch);
        return;
    }
    const std::string target = Sym.CurrentSymbol.Name;
    if (!ExpectEnd()) return;
    // The test is inverted: a false condition jumps over the goto that follows, to the skip label
    // placed right after it.
    Emit("if (_True==0) goto ", Label(skip), ";");
    Emit("goto ", target, ";");
    EmitLabel(skip);
}

} // namespace

bool PushStructure() {
    if (Control.Depth >= ControlStackCapacity) {
        SetError(ErrNestedTooDeep);
        return false;
    }
    ++Control.Depth;
    // Slots are reused, so the entry must be reset. CompileFor, for example, only ever sets NoStep
    // to true, and a value left by an earlier loop at this depth would change the code of the next
    // one.
    Control.ControlStack[Control.Depth] = ControlEntry();
    return true;
}

bool CheckTop(uint8_t kind) {
    // The depth test has to come first: slot 0 is a default entry whose Kind equals KindIf, so an
    // endif on an empty stack would otherwise match.
    if (Control.Depth == 0 || TopStructure().Kind != kind) {
        SetError(ErrUnbalancedStructure);
        return false;
    }
    return true;
}

void PopStructure() {
    if (Control.Depth > 0) --Control.Depth;
}

ControlEntry& TopStructure() { return Control.ControlStack[Control.Depth]; }

int32_t NewLabel() { return ++Control.LabelCounter; }

void ReportOpenStructures() {
    // Reports from the innermost structure outwards; the pop is what ends the loop. The error
    // count stops at 255.
    while (Control.Depth != 0) {
        Say("Unbalanced control structure in line " + Dec(TopStructure().Line));
        PopStructure();
        if (Drv.ErrorCount < 255) ++Drv.ErrorCount;
    }
}

// ---------------------------------------------------------------------------
// if / else / endif
// ---------------------------------------------------------------------------

void CompileIf() {
    CompileCondition();
    if (Failed()) return;
    const int32_t n = NewLabel();
    if (Lex.TokenLength != 0) {
        if (Lex.TokenText != "then") {
            SetError(ErrSyntax);
            return;
        }
        NextToken();
        // The one-line form pushes no entry and therefore takes no endif; n serves as its skip
        // label.
        if (Lex.TokenLength != 0) return JumpForm(n);
    }
    ControlEntry* e = Open(KindIf);
    if (e == nullptr) return;
    e->ExitLabel = n;
    Emit("if (_True==0) goto ", Label(n), ";");
}

void CompileElse() {
    if (!ExpectEnd() || !CheckTop(KindIf)) return;
    ControlEntry& e = TopStructure();
    // ExitLabel holds the label a false condition jumps to until else replaces it. If the if took
    // label 1 and else takes 2, this emits "goto _Lbl2;" and "_Lbl1:;", and endif later places
    // _Lbl2.
    const int32_t m = NewLabel();
    EmitGoto(m);
    EmitLabel(e.ExitLabel);
    e.ExitLabel = m;
}

void CompileEndIf() {
    if (!CheckTop(KindIf)) return;
    EmitLabel(TopStructure().ExitLabel);
    PopStructure();
}

// ---------------------------------------------------------------------------
// while / endwhile, repeat / until
// ---------------------------------------------------------------------------

void CompileWhile() {
    const int32_t l = NewLabel();
    // The label must precede the code of the condition, so that the jump back from endwhile
    // evaluates it again on each pass.
    EmitLabel(l);
    CompileCondition();
    if (Failed()) return;
    if (Lex.TokenLength != 0 && Lex.TokenText != "do") {
        SetError(ErrSyntax);
        return;
    }
    ControlEntry* e = Open(KindWhile);
    if (e == nullptr) return;
    e->StartLabel = l;
    e->ContinueLabel = l;
    e->ExitLabel = NewLabel();
    Emit("if (_True==0) goto ", Label(e->ExitLabel), ";");
}

void CompileEndWhile() {
    if (!CheckTop(KindWhile)) return;
    const ControlEntry& e = TopStructure();
    EmitGoto(e.StartLabel);
    EmitLabel(e.ExitLabel);
    PopStructure();
}

void CompileRepeat() {
    ControlEntry* e = Open(KindRepeat);
    if (e == nullptr) return;
    e->StartLabel = NewLabel();
    EmitLabel(e->StartLabel);
    // Only reserved here; until places it ahead of its condition, so that "continue if" still
    // reaches the loop test.
    e->ContinueLabel = NewLabel();
    e->ExitLabel = NewLabel();
}

void CompileUntil() {
    if (!CheckTop(KindRepeat)) return;
    const ControlEntry& e = TopStructure();
    EmitLabel(e.ContinueLabel);
    CompileCondition();
    if (Failed()) return;
    if (Lex.TokenLength != 0) {
        SetError(ErrSyntax);
        return;
    }
    // Jumps back while the condition is zero, so the body has run once before the first test.
    Emit("if (_True==0) goto ", Label(e.StartLabel), ";");
    EmitLabel(e.ExitLabel);
    PopStructure();
}

// ---------------------------------------------------------------------------
// loop [count = n] / endloop
// ---------------------------------------------------------------------------

void CompileLoop() {
    ControlEntry* e = Open(KindLoop);
    if (e == nullptr) return;
    NextToken();
    if (Lex.TokenLength != 0) {
        // The entry is a counted loop from here on, so that its endloop closes it
        // and restores the depth even when the rest of the line fails.
        e->Kind = KindLoopCount;
        // Raised before the checks below because endloop lowers it for each KindLoopCount entry; a
        // line that fails here still balances.
        if (++Control.CountLoopDepth > CountLoopLimit) {
            SetError(ErrNoTemps);
            return;
        }
        if (Lex.TokenText != "count") {
            SetError(ErrSyntax);
            return;
        }
        ExpectEquals();
        if (Failed()) return;
        CompileToD0();
        if (Failed()) return;
        // Stands ahead of the start label, so the count is evaluated once and not reloaded on each
        // pass.
        Emit("_LoopCtr[", Dec(Control.CountLoopDepth), "]=_d0;");
    }
    e->StartLabel = NewLabel();
    EmitLabel(e->StartLabel);
    e->ContinueLabel = e->StartLabel;
    e->ExitLabel = NewLabel();
}

void CompileEndLoop() {
    if (Control.Depth == 0 || (TopStructure().Kind != KindLoop && TopStructure().Kind != KindLoopCount)) {
        SetError(ErrUnbalancedStructure);
        return;
    }
    const ControlEntry& e = TopStructure();
    if (e.Kind == KindLoop) {
        EmitGoto(e.StartLabel);
    } else {
        // CountLoopDepth names the counter of the innermost counted loop: the outer one uses
        // _LoopCtr[1], one nested in it _LoopCtr[2]. It may be lowered only after the text is
        // built. With a count of 3 the counter goes 2, 1, 0 and the body runs three times.
        const std::string k = Dec(Control.CountLoopDepth);
        Emit("_LoopCtr[", k, "]--;");
        Emit("if (_LoopCtr[", k, "] !=0) goto ", Label(e.StartLabel), ";");
        --Control.CountLoopDepth;
    }
    EmitLabel(e.ExitLabel);
    PopStructure();
}

// ---------------------------------------------------------------------------
// exitif / endexit, continue if
// ---------------------------------------------------------------------------

void CompileExitIf() {
    CompileCondition();
    if (Failed()) return;
    if (Control.Depth == 0) {
        SetError(ErrUnbalancedStructure);
        return;
    }
    if (Lex.TokenLength == 0) {
        // The target is the exit of the innermost open structure, whatever its kind.
        Emit("if (_True) goto ", Label(TopStructure().ExitLabel), ";");
        return;
    }
    if (Lex.TokenText != "then" || !ExpectEnd()) {
        SetError(ErrSyntax);
        return;
    }
    ControlEntry* e = Open(KindExitBlock);
    if (e == nullptr) return;
    // For an exit block this label marks the end of the block itself, where a false condition
    // lands. The exit of the enclosing structure is looked up in the entry below by
    // CompileEndExit.
    e->ExitLabel = NewLabel();
    Emit("if (_True==0) goto ", Label(e->ExitLabel), ";");
}

void CompileEndExit() {
    if (!CheckTop(KindExitBlock)) return;
    // The block form opens only inside another structure, so Depth >= 2 here.
    EmitGoto(Control.ControlStack[Control.Depth - 1].ExitLabel);
    // Placed after the goto, so that a false condition skips both the block and the jump out.
    EmitLabel(TopStructure().ExitLabel);
    PopStructure();
}

void CompileExit() {
    NextToken();
    if (Lex.TokenText != "if") {
        SetError(ErrSyntax);
        return;
    }
    CompileExitIf();
}

void CompileContinue() {
    NextToken();
    if (Lex.TokenText != "if") {
        SetError(ErrSyntax);
        return;
    }
    // Relies on the order of StructureKinds: the loops are 1 to 5. The innermost entry itself must
    // be a loop, so an open if or exit block in between is refused.
    if (Control.Depth == 0 || TopStructure().Kind < KindWhile || TopStructure().Kind > KindFor) {
        SetError(ErrUnbalancedStructure);
        return;
    }
    CompileCondition();
    if (Failed()) return;
    if (Lex.TokenLength != 0) {
        SetError(ErrSyntax);
        return;
    }
    Emit("if (_True) goto ", Label(TopStructure().ContinueLabel), ";");
}

// ---------------------------------------------------------------------------
// end, end if, end loop, ...
// ---------------------------------------------------------------------------

void CompileEnd() {
    NextToken();
    if (Lex.TokenLength == 0) {
        Emit("exit(0);");
        return;
    }
    static const struct { const char* Word; Handler Close; const char* Keyword; } closers[] = {
        {"if", CompileEndIf, nullptr},
        {"loop", CompileEndLoop, nullptr},
        {"while", CompileEndWhile, nullptr},
        {"exit", CompileEndExit, nullptr},
        {"select", nullptr, "endselect"},
        {"case", nullptr, "endcase"},
    };
    for (const auto& c : closers) {
        if (Lex.TokenText != c.Word) continue;
        // Records the two words as one keyword, "end if" as "endif", before the closer runs.
        Drv.LastKeyword = Cut("end" + Lex.TokenText, LastKeywordCapacity);
        Handler close = c.Close;
        // Rows without a handler are resolved through the keyword table; LookupKeyword counts from
        // 1, hence the subtraction.
        if (close == nullptr) close = KeywordTable[LookupKeyword(c.Keyword) - 1].Compile;
        if (close == nullptr) SetError(ErrSyntax);   // no SELECT support in this build
        else close();
        return;
    }
    SetError(ErrSyntax);
}
