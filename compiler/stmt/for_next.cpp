// Counted loops: for var = start to limit [step increment] ... next [var].
#include "stmt.h"

#include "../driver/driver.h"
#include "../expr/expr.h"
#include "../source/source.h"
#include "../symbols/symbols.h"

namespace {

// The C text of the last expression result inside a C statement.
std::string OperandText() {
    // A result in a register has no name of its own, so the type picks _d0f for a real and _d0
    // otherwise.
    if (Expr.RegisterResult) return Expr.Operand.DT == DtReal ? "_d0f" : "_d0";
    if (Expr.Operand.DM & DmVector) VectorValueText();
    return Expr.Operand.Name;
}

bool IsLiteralConstant() { return !Expr.RegisterResult && (Expr.Operand.DM & DmLiteral) != 0; }

// Finds the loop variable, declaring an unknown one as a long where that is allowed.
bool FindLoopVariable(const std::string& cname) {
    Sym.CurrentSymbol = SymbolEntry();
    Sym.CurrentSymbol.Name = cname;
    LookupSymbol();
    if (Sym.SymbolFound) return true;
    const std::string& name = Sym.CurrentSymbol.Name;
    // A subroutine also sets InProcedure, so IsSubroutine is needed to tell the two apart;
    // automatic declaration stays possible there but not in a function body.
    const bool functionBody = Drv.InProcedure && !Stmt.IsSubroutine;
    const bool stringName = name.size() >= 4 && name.compare(name.size() - 4, 4, "_Str") == 0;
    if (functionBody || Drv.Opt.d || stringName) {
        SetError(ErrUndefinedSymbol);
        return false;
    }
    if (!AutomaticDeclaration()) return false;
    return !Failed();
}

void EmitExitTest(const ControlEntry& e) {
    const std::string& v = e.LoopVariable;
    const std::string vec = "_LopVec" + Dec(e.LoopVector);
    const std::string limit = e.ConstantLimit ? e.LimitText : vec + "._Limit";
    const std::string exit = ") goto " + Label(e.ExitLabel) + ";";
    // The limit is inclusive: counting up to 3 leaves once the variable is greater than 3. With a
    // missing or literal step the direction is known now and one comparison is enough; otherwise
    // both are emitted, and the sign of _Step selects one at run time.
    if (e.NoStep || e.ConstantStep) {
        Emit("if (", v, e.NegativeStep ? "<" : ">", limit, exit);
    } else {
        Emit("if ((", vec, "._Step>=0) && (", v, ">", limit, ")", exit);
        Emit("if ((", vec, "._Step<0) && (", v, "<", limit, ")", exit);
    }
}

} // namespace

void CompileFor() {
    NextToken();
    if (Lex.TokenKind != TkName) {
        SetError(ErrSyntax);
        return;
    }
    std::string cname;
    if (!CheckSymbolName(Lex.TokenRaw, cname)) {
        SetError(ErrInvalidName);
        return;
    }
    if (!FindLoopVariable(cname)) return;
    const int variable = Sym.FoundIndex;

    if (!PushStructure()) return;
    ControlEntry& e = TopStructure();
    // Kind and line first: a FOR that fails below stays open as a FOR, so that
    // its NEXT still closes it.
    e.Kind = KindFor;
    e.Line = Drv.LineNumber;
    e.LoopVariable = Cut(SymbolAt(variable).Name, LoopVariableCapacity);
    Sym.CurrentSymbol = SymbolAt(variable);
    ClassifyOperand();
    // Only an integer variable can drive the loop; the entry is already pushed at this point.
    if (Expr.Operand.ValueClass != VcInteger) {
        SetError(ErrTypeMismatch);
        return;
    }
    e.LoopVector = LoopVector();
    if (Failed()) return;
    const std::string& v = e.LoopVariable;
    const std::string vec = "_LopVec" + Dec(e.LoopVector);

    ExpectEquals();
    if (Failed()) return;
    CompileExpression();
    if (Failed()) return;
    // Emitted before the limit is compiled, so a limit that uses the loop variable sees its new
    // value: "for i = 5 to i+2" runs up to 7.
    Emit(v, "=", OperandText(), ";");

    NextToken();
    if (Lex.TokenText != "to") {
        SetError(ErrSyntax);
        return;
    }
    if (!CompileIntegerExpression()) return;
    // A literal limit is written straight into the exit test. Any other is stored once in the
    // loop's _LopVec, ahead of the start label, so later changes to its operands don't move the
    // limit.
    e.ConstantLimit = IsLiteralConstant();
    if (e.ConstantLimit) e.LimitText = Cut(Expr.Operand.Name, LoopTextCapacity);
    else Emit(vec, "._Limit=", OperandText(), ";");

    NextToken();
    if (Lex.TokenLength == 0) {
        e.NoStep = true;
    } else {
        if (Lex.TokenText != "step") {
            SetError(ErrSyntax);
            return;
        }
        if (!CompileIntegerExpression()) return;
        e.ConstantStep = IsLiteralConstant();
        if (e.ConstantStep) {
            // For example, "0xFFFFFFFF" has ten characters and 'F' sorts after '7', so the loop
            // counts down.
            e.StepText = Cut(Expr.Operand.Name, LoopTextCapacity);
            // "0x" and eight digits with the sign bit set
            e.NegativeStep = e.StepText.size() == 10 && e.StepText[2] > '7';
        } else {
            Emit(vec, "._Step=", OperandText(), ";");
        }
        if (!ExpectEnd()) return;
    }

    e.StartLabel = NewLabel();
    // The exit test follows this label and is repeated on each pass. It also runs before the first
    // one, so "for i = 5 to 3" skips the body.
    EmitLabel(e.StartLabel);
    e.ContinueLabel = NewLabel();
    e.ExitLabel = NewLabel();
    EmitExitTest(e);
}

void CompileNext() {
    if (Control.Depth == 0) {
        SetError(ErrUnbalancedStructure);
        return;
    }
    const ControlEntry& e = TopStructure();
    NextToken();
    // The variable after next is optional, but if given it must be that of the innermost entry,
    // which must be a for.
    if ((Lex.TokenLength != 0 && Lex.TokenRaw != e.LoopVariable) || e.Kind != KindFor) {
        SetError(ErrUnbalancedStructure);
        return;
    }
    const std::string& v = e.LoopVariable;
    // Comes before the increment, so that "continue if" still advances the variable; jumping to
    // the start label instead would repeat the same value.
    EmitLabel(e.ContinueLabel);
    // The step is added even when it is negative; its sign matters only to the exit test, which
    // the goto below returns to.
    if (e.NoStep) Emit(v, "++;");
    else if (e.ConstantStep) Emit(v, "=", v, "+", e.StepText, ";");
    else Emit(v, "=", v, "+_LopVec", Dec(e.LoopVector), "._Step;");
    EmitGoto(e.StartLabel);
    EmitLabel(e.ExitLabel);
    PopStructure();
}
