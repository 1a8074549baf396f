// Expressions: operands, operators and pseudo-register code.
//
// ParseExpression writes the item list (symbol indices; operators and brackets are
// the punctuation entries at the start of the built-in table) with implicit
// brackets around multiplicative terms and member accesses; ReduceExpression then
// compiles the innermost bracket group again and again, replacing each group by
// the item that names its result.
#include "expr.h"

#include <vector>

#include "../driver/driver.h"
#include "../source/source.h"
#include "../symbols/symbols.h"

// Turns one source expression into emitted C lines and a single remaining list item that names its
// value. CompileExpression runs the parse, the reduction and the final selection, with Expr
// carrying the item list, the count of real operands and the caller's flags between them; P and
// Chains serve one expression and are reset by the next parse. The group handlers, LoadOperand and
// LoadAddress work on the operand that SelectOperand made current, so it has to be selected again
// after another one was examined. Errors are recorded with SetError, and callers test for them
// before going on.
ExprState Expr;

namespace {

// Built-in entries of the item list (indices into the symbol table).
constexpr int ItGroupOpen = 1;      // {
constexpr int ItGroupClose = 2;     // }
constexpr int ItSubOpen = 3;        // [
constexpr int ItSubClose = 4;       // ]
constexpr int ItArgOpen = 5;        // (  first pair: function arguments
constexpr int ItArgClose = 6;       // )
constexpr int ItDot = 13;           // .
constexpr int ItPlus = 15;
constexpr int ItMinus = 16;
constexpr int ItTimes = 17;
constexpr int ItDivide = 18;
constexpr int ItRegister = 19;      // ~  the value stands in _d0 / _d0f
constexpr int ItNullStr = 20;       // _NullStr
constexpr int ItZero = 21;          // 0x0
constexpr int ItTermOpen = 22;      // <  implicit term
constexpr int ItTermClose = 23;     // >
constexpr int ItMemberOpen = 24;    // (  second pair: implicit member access
constexpr int ItMemberClose = 25;   // )
constexpr int ItIndirOpen = 26;     // *  second one: indirection
constexpr int ItIndirClose = 27;    // the empty-named entry
constexpr int ItAnd = 147;          // &
constexpr int ItOr = 148;           // |

// Error numbers.

bool IsOpener(int item) {
    return item == ItGroupOpen || item == ItSubOpen || item == ItArgOpen || item == ItTermOpen ||
           item == ItMemberOpen || item == ItIndirOpen;
}

bool IsCloser(int item) {
    return item == ItGroupClose || item == ItSubClose || item == ItArgClose || item == ItTermClose ||
           item == ItMemberClose || item == ItIndirClose;
}

bool IsOperatorItem(int item) {
    return item == ItPlus || item == ItMinus || item == ItTimes || item == ItDivide || item == ItAnd ||
           item == ItOr;
}

int OperatorItem(char c) {
    switch (c) {
    case '+': return ItPlus;
    case '-': return ItMinus;
    case '*': return ItTimes;
    case '/': return ItDivide;
    case '&': return ItAnd;
    case '|': return ItOr;
    default: return 0;
    }
}

bool IsOperatorChar(char c) { return OperatorItem(c) != 0; }

// ---------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------

struct ParseState {
    // Neither the outermost { nor an indirection is recorded here: the first is closed by
    // ParseExpression, the second within ParseIndirection.
    std::vector<int> Brackets;  // kinds of the open brackets: { [ ( < and the member (
    int ArgDepth = 0;           // open function-argument brackets
    int SubDepth = 0;           // open subscript brackets
    // ParseOpenParen tells by it whether a ( starts subscripts, arguments or a plain group, and
    // ParseName whether a dot came before a member.
    int Current = ItGroupOpen;  // entry of the item written last
    int StructBase = 0;         // structure type whose member is expected next
    bool Overflow = false;
};
ParseState P;

// Heads of string chains built in this expression and the last vector of each,
// so that a chain joined to another is linked at its end.
struct ChainLink {
    // Symbol index of the first vector, as it stands in the item list; Tail is the C name of the
    // last.
    int Head;
    std::string Tail;
};
std::vector<ChainLink> Chains;

int Top() { return P.Brackets.empty() ? 0 : P.Brackets.back(); }

// Appends an item; false (and the overflow flag) past the list's capacity.
bool Push(int item) {
    // Positions run from 1 to 100. A refused item only sets the flag; ParseExpression turns it
    // into the error once the parse has stopped.
    if (Expr.ItemCount >= ItemListCapacity) {
        P.Overflow = true;
        return false;
    }
    Expr.ItemList[++Expr.ItemCount] = item;
    return true;
}

// Opens an implicit term before an operand followed by c.
bool TermRule(char c, bool member) {
    // In a+b*c the * after b opens a term before b is written, which gives { a + < b * c > }. A
    // factor that follows in the same term opens no second one, so a*b*c is one group worked from
    // left to right. The & binds like * here. A member opens none, because its term has to start
    // before the structure name.
    if ((c == '*' || c == '/' || c == '&') && !member && Top() != ItTermOpen) {
        P.Brackets.push_back(ItTermOpen);
        return Push(ItTermOpen);
    }
    return true;
}

// Closes implicit brackets after an operand followed by an operator character.
bool OperandEndRule() {
    const char c = Lex.LookaheadChar;
    // If no operator follows, the brackets stay open here and are closed at the next comma, ) or
    // end of the expression.
    if (P.Brackets.empty() || !IsOperatorChar(c)) return true;
    // The member access lies inside the term, so it is closed first. In a*b+c the + after b closes
    // the term, giving { < a * b > + c }.
    if (Top() == ItMemberOpen) {
        if (!Push(ItMemberClose)) return false;
        P.Brackets.pop_back();
    }
    if (!P.Brackets.empty() && (c == '+' || c == '-' || c == '|') && Top() == ItTermOpen) {
        if (!Push(ItTermClose)) return false;
        P.Brackets.pop_back();
        P.Current = ItTermClose;
    }
    return true;
}

bool CloseImplicits() {
    if (Top() == ItMemberOpen) {
        if (!Push(ItMemberClose)) return false;
        P.Brackets.pop_back();
    }
    if (Top() == ItTermOpen) {
        if (!Push(ItTermClose)) return false;
        P.Brackets.pop_back();
    }
    return true;
}

// The operator character that follows a bracketed group, an argument or subscript
// list or a member access, found without consuming anything; 0 when none follows.
char OperatorLookahead(int depth) {
    // depth counts the ( already read: 0 after a name, 1 just after a ( itself. For (a+b)*c the
    // search starts at 1, passes over the +, comes to 0 at the ) and returns the *. A ) that takes
    // it below 0 belongs to an outer bracket and ends the search.
    const LexState saved = Lex;
    char result = 0;
    for (;;) {
        NextToken();
        if (Lex.TokenLength == 0) break;
        if (Lex.TokenText == "(") {
            ++depth;
        } else if (Lex.TokenText == ")") {
            if (--depth < 0) break;
        } else if (depth == 0) {
            if (Lex.TokenKind == TkOperator) {
                result = Lex.TokenText[0];
                break;
            }
            // the expression ends here: nothing that follows belongs to the group
            if (Lex.TokenKind == TkRelational || Lex.TokenText == "," || Lex.TokenText == ";" ||
                Lex.TokenText == ":")
                break;
        }
        if (depth == 0 && Lex.OperandEnds) break;
    }
    Lex = saved;
    return result;
}

// The entry of a compiler-made constant, created on first use; 0 after an error.
int ConstantEntry(const std::string& name, uint8_t dt, int32_t size) {
    if (FindSymbol(name)) return Sym.FoundIndex;
    if (Sym.SymbolTableFull) {
        SetError(ErrTableFull);
        return 0;
    }
    // The failed lookup leaves the name in the form the table uses; it is saved before the record
    // is cleared.
    const std::string mapped = Sym.CurrentSymbol.Name;
    Sym.CurrentSymbol = SymbolEntry();
    Sym.CurrentSymbol.Name = mapped;
    Sym.CurrentSymbol.DT = dt;
    Sym.CurrentSymbol.DM = DmLiteral;
    Sym.CurrentSymbol.DataSize = size;
    InsertSymbol();
    return Failed() ? 0 : Sym.FoundIndex;
}

std::string HexName(uint32_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // 300 becomes $12c. Testing after the first pass makes 0 come out as $0 and not as a bare $.
    do {
        text.insert(text.begin(), digits[value & 15]);
        value >>= 4;
    } while (value != 0);
    return "$" + text;
}

int IntegerConstant(uint32_t value) { return ConstantEntry(HexName(value), DtLong, 4); }

bool PushConstant(int entry) {
    if (entry == 0) return false;
    if (!Push(entry)) return false;
    P.Current = entry;
    return OperandEndRule();
}

// "[" pointer "]" with an optional ".member" for a structure pointer.
bool ParseIndirection() {
    NextToken();
    if (Lex.TokenLength == 0) {
        SetError(ErrInvalidExpression);
        return false;
    }
    if (!FindSymbol(Lex.TokenRaw)) {
        SetError(ErrUndefinedSymbol);
        return false;
    }
    const int pointer = Sym.FoundIndex;
    const SymbolEntry p = SymbolAt(pointer);
    if ((p.DM & DmPointer) == 0) {
        SetError(ErrTypeMismatch);
        return false;
    }
    // A pointer's DT is the type it points to, so a pointer to a real counts as a real operand.
    if (p.DT == DtReal) ++Expr.RealCount;
    const bool structure = p.DT == DtStructVar;

    // The operator after "]" (or after "].member") decides the implicit term.
    char after = 0;
    {
        // The operator is needed before anything is written, so the lexer reads ahead and is put
        // back. In [p]*2 it finds the * after the ], in [p].m*2 the one after the member.
        const LexState saved = Lex;
        NextToken();
        if (Lex.TokenText == "]") {
            after = Lex.LookaheadChar;
            if (structure && after == '.') {
                NextToken();
                NextToken();
                after = Lex.LookaheadChar;
            }
        }
        Lex = saved;
    }
    if (!TermRule(after, false)) return false;
    // A structure pointer gets a member bracket around the indirection, the dot and the member. It
    // is opened and closed within this method and so never reaches P.Brackets.
    if (structure && !Push(ItMemberOpen)) return false;
    if (!Push(ItIndirOpen) || !Push(pointer)) return false;
    P.Current = pointer;
    NextToken();
    if (Lex.TokenText != "]") {
        SetError(ErrSyntax);
        return false;
    }
    if (!Push(ItIndirClose)) return false;
    if (structure) {
        if (Lex.LookaheadChar == '.') {
            NextToken();
            NextToken();
            if (Lex.TokenLength == 0 || Lex.TokenKind != TkName) {
                SetError(ErrSyntax);
                return false;
            }
            if (!FindSymbol(Lex.TokenRaw)) {
                SetError(ErrUndefinedSymbol);
                return false;
            }
            const int member = Sym.FoundIndex;
            const SymbolEntry& m = SymbolAt(member);
            if ((m.DM & DmMember) == 0) {
                SetError(ErrTypeMismatch);
                return false;
            }
            if (m.DT == DtReal) ++Expr.RealCount;
            if (!Push(ItDot) || !Push(member)) return false;
            P.Current = member;
        }
        if (!Push(ItMemberClose)) return false;
    }
    return OperandEndRule();
}

bool ParseName() {
    Sym.CurrentSymbol = SymbolEntry();
    Sym.CurrentSymbol.Name = Lex.TokenText;
    // A function is found in either case. A hit of another kind is dropped, and the name is looked
    // up afresh below.
    LookupSymbolEitherCase();
    if (Sym.SymbolFound && SymbolAt(Sym.FoundIndex).DT == DtFunction) {
        const int function = Sym.FoundIndex;
        const SymbolEntry& f = SymbolAt(function);
        // A real user function makes the rest of the expression real.
        if (f.Detail >= 999 && (f.DataSize & 3) == 2) ++Expr.RealCount;
        const std::string& line = Lex.SourceLine;
        const size_t next = static_cast<size_t>(Lex.LinePos);   // 0-based index of the next character
        // Empty brackets are consumed as characters, with the lexer's position, lookahead and end
        // flag moved by hand. The list gets ( ) with nothing between, which counts as 0 arguments;
        // ParseOpenParen would write a group inside, and ArithmeticGroup rejects an empty one.
        if (next + 2 <= line.size() && line.compare(next, 2, "()") == 0) {
            Lex.LinePos += 2;
            Lex.LookaheadChar = next + 2 < line.size() ? line[next + 2] : 0;
            Lex.OperandEnds = EndsOperandField(Lex.LookaheadChar);
            if (!TermRule(Lex.LookaheadChar, false)) return false;
            if (!Push(function) || !Push(ItArgOpen) || !Push(ItArgClose)) return false;
            P.Current = ItArgClose;
            return OperandEndRule();
        }
        // The character after the name is the ( of the arguments, so the operator has to be
        // searched for behind them.
        if (!TermRule(OperatorLookahead(0), false)) return false;
        if (!Push(function)) return false;
        P.Current = function;
        return true;
    }

    // Variables are found only in their exact spelling.
    if (!FindSymbol(Lex.TokenRaw)) {
        if (!Expr.AutoDeclare) {
            SetError(ErrUndefinedSymbol);
            return false;
        }
        const std::string name = Sym.CurrentSymbol.Name;
        if (!AutomaticDeclaration()) return false;
        if (!FindSymbol(name)) {
            SetError(ErrUndefinedSymbol);
            return false;
        }
    }
    const int index = Sym.FoundIndex;
    const SymbolEntry e = SymbolAt(index);
    uint8_t dt = e.DT;
    if ((e.DM & DmPointer) != 0 || dt == DtForm || dt == DtObject) dt = DtLong;

    // A constant or macro leaves no name in the list: its Detail becomes a hex constant, 10 giving
    // $a.
    if (dt == DtConstant || dt == DtMacro) {
        if (!TermRule(Lex.LookaheadChar, false)) return false;
        return PushConstant(IntegerConstant(static_cast<uint32_t>(e.Detail)));
    }
    const bool operand = (dt >= DtBoolean && dt <= DtString) || dt == DtStructVar || dt == DtBuffer;
    if (!operand) {
        SetError(ErrInvalidExpression);
        return false;
    }
    if (dt == DtReal) ++Expr.RealCount;
    const bool member = (e.DM & DmMember) != 0;
    if (member) {
        if (P.Current != ItDot) {
            SetError(ErrInvalidExpression);
            return false;
        }
        if (P.StructBase != 0) {
            // A member is accepted by its distance from the type's entry. For a type at index 200
            // with a Detail of 3, indices 200 to 203 pass.
            const int offset = index - P.StructBase;
            if (offset < 0 || offset > SymbolAt(P.StructBase).Detail) {
                SetError(ErrUndefinedSymbol);
                return false;
            }
            P.StructBase = 0;
        }
    }
    if (dt == DtStructVar) {
        // The term has to open before the member bracket, so that s.x*2 becomes { < ( s . x ) * 2
        // > }. P.StructBase then limits the name after the dot.
        if (!TermRule(OperatorLookahead(0), member)) return false;
        if (!Push(ItMemberOpen)) return false;
        P.Brackets.push_back(ItMemberOpen);
        P.StructBase = e.Detail;
    } else if ((e.DM & DmArray) != 0) {
        if (!TermRule(OperatorLookahead(0), member)) return false;
    } else {
        if (!TermRule(Lex.LookaheadChar, member)) return false;
    }
    if (!Push(index)) return false;
    P.Current = index;
    return OperandEndRule();
}

bool ParseOpenParen() {
    const SymbolEntry& cur = SymbolAt(P.Current);
    if ((cur.DM & DmArray) != 0 && cur.DT < DtForm) {
        P.Brackets.push_back(ItSubOpen);
        ++P.SubDepth;
        // The inner { makes a group of each subscript, and a comma writes } {. So a(i,j) becomes a
        // [ { i } { j } ], and ArrayGroup finds one item per subscript after the inner groups are
        // reduced. Arguments work the same way.
        if (!Push(ItSubOpen) || !Push(ItGroupOpen)) return false;
        P.Current = ItGroupOpen;
        return true;
    }
    if (cur.DT == DtFunction) {
        P.Brackets.push_back(ItArgOpen);
        ++P.ArgDepth;
        if (!Push(ItArgOpen) || !Push(ItGroupOpen)) return false;
        P.Current = ItGroupOpen;
        return true;
    }
    // Operators and brackets are DtOperator entries, so a plain group may start after one of them
    // or at the start of the expression, but not directly after an operand.
    if (cur.DT != DtOperator) {
        SetError(ErrInvalidExpression);
        return false;
    }
    if (!TermRule(OperatorLookahead(1), false)) return false;
    P.Brackets.push_back(ItGroupOpen);
    if (!Push(ItGroupOpen)) return false;
    P.Current = ItGroupOpen;
    return true;
}

bool ParseCloseParen() {
    if (!CloseImplicits()) return false;
    if (P.Brackets.empty()) {
        SetError(ErrUnbalancedParens);
        return false;
    }
    const int top = Top();
    // Subscript and argument lists end with } and their own closer, to match the two openers
    // written by ParseOpenParen.
    if (!Push(ItGroupClose)) return false;
    int closer = ItGroupClose;
    if (top == ItSubOpen) {
        closer = ItSubClose;
        --P.SubDepth;
    } else if (top == ItArgOpen) {
        closer = ItArgClose;
        --P.ArgDepth;
    }
    if (closer != ItGroupClose && !Push(closer)) return false;
    P.Brackets.pop_back();
    P.Current = closer;
    return OperandEndRule();
}

bool ParseStringLiteral() {
    if (Lex.TokenRaw == "\"\"") {
        if (!Push(ItNullStr)) return false;
        P.Current = ItNullStr;
        return true;
    }
    const std::string name = "_StrConst" + Dec(++Expr.StringConstCount);
    // The raw token still has both quotes: "abc" has 5 characters and gives 4, the letters and the
    // closing NUL.
    const int32_t size = static_cast<int32_t>(Lex.TokenRaw.size()) - 1;
    if (!FindSymbol(name)) {
        if (Sym.SymbolTableFull) {
            SetError(ErrTableFull);
            return false;
        }
        Sym.CurrentSymbol = SymbolEntry();
        Sym.CurrentSymbol.Name = name;
        Sym.CurrentSymbol.DT = DtString;
        Sym.CurrentSymbol.DM = DmLiteral;
        Sym.CurrentSymbol.Detail = size;
        Sym.CurrentSymbol.DataSize = size;
        InsertSymbol();
        if (Failed()) return false;
    }
    const int index = Sym.FoundIndex;
    EmitVar(Drv.Opt.A ? "char " : "static char ", name, "[]=", Lex.TokenRaw, ";");
    if (!Push(index)) return false;
    P.Current = index;
    return true;
}

// One token of the expression; false ends the parse (error, overflow or a token
// that cannot continue it).
bool ParseToken() {
    const std::string& t = Lex.TokenText;
    if (t == ",") {
        if (!CloseImplicits() || !Push(ItGroupClose) || !Push(ItGroupOpen)) return false;
        P.Current = ItGroupOpen;
        return true;
    }
    if (t == "[") return ParseIndirection();
    if (Lex.TokenKind == TkOperator) {
        if ((t == "+" || t == "-")) {
            // A sign with no operand before it gets 0x0 as its left side, so -x is compiled as 0x0
            // - x. After another operator nothing is added, and ArithmeticGroup rejects a*-b.
            const int before = Expr.ItemList[Expr.ItemCount];
            if (before == ItGroupOpen || before == ItSubOpen || before == ItArgOpen || before == ItTermOpen ||
                before == ItMemberOpen) {
                if (!Push(ItZero)) return false;
            }
        }
        const int op = OperatorItem(t[0]);
        if (!Push(op)) return false;
        P.Current = op;
        return true;
    }
    if (t == "(") return ParseOpenParen();
    if (t == ")") return ParseCloseParen();
    if (t == ".") {
        if (!Push(ItDot)) return false;
        P.Current = ItDot;
        return true;
    }
    switch (Lex.TokenKind) {
    case TkName:
        return ParseName();
    case TkReal: {
        // Counted while parsing, so the reduction knows from its first load that _d0f and _d1f are
        // used: in 2+1.5 the 2 is loaded into _d0f too.
        ++Expr.RealCount;
        if (!TermRule(Lex.LookaheadChar, false)) return false;
        if (!CheckReal()) {
            SetError(ErrInvalidExpression);
            return false;
        }
        return PushConstant(ConstantEntry(Lex.TokenText, DtReal, 8));
    }
    case TkDecimal: {
        if (!TermRule(Lex.LookaheadChar, false)) return false;
        if (!CheckDecimal()) {
            SetError(ErrInvalidExpression);
            return false;
        }
        return PushConstant(IntegerConstant(static_cast<uint32_t>(std::stoull(Lex.TokenText))));
    }
    case TkHex: {
        if (!TermRule(Lex.LookaheadChar, false)) return false;
        if (!CheckHex()) {
            SetError(ErrInvalidExpression);
            return false;
        }
        return PushConstant(ConstantEntry(Lex.TokenText, DtLong, 4));
    }
    case TkString:
        return ParseStringLiteral();
    default:
        SetError(ErrInvalidExpression);
        return false;
    }
}

// ---------------------------------------------------------------------------
// Reduction
// ---------------------------------------------------------------------------

const char* Register(bool second) {
    if (Expr.RealCount != 0) return second ? "_d1f" : "_d0f";
    return second ? "_d1" : "_d0";
}

// "(long)x=" in both modes: a cast is no lvalue for current C compilers.
std::string LongTarget(const std::string& x) { return "*((long*)&" + x + ")="; }

// Removes the items from..to, moving the rest of the list down.
void RemoveItems(int from, int to) {
    if (to < from) return;
    const int n = to - from + 1;
    for (int i = to + 1; i <= Expr.ItemCount; ++i) Expr.ItemList[i - n] = Expr.ItemList[i];
    Expr.ItemCount -= n;
}

// The group open..close becomes the single item result at open.
void ReplaceGroup(int open, int close, int result) {
    RemoveItems(open + 1, close);
    Expr.ItemList[open] = result;
}

// A string variable, element or member at the current position becomes a vector
// temporary that describes it.
bool MakeStringVector() {
    const OperandInfo op = Expr.Operand;
    const int n = NewOperandVector();
    if (n == 0) return false;
    const int index = Sym.FoundIndex;
    const std::string vec = VectorTempName(n);
    LoadAddress();
    Emit(vec, "._Ptr=_a0;");
    // With KeepVectorLength only the address is set, and the length and link stay as they are.
    if (!Expr.KeepVectorLength) {
        Emit(vec, "._Len=", Dec(op.Detail), ";");
        Emit(vec, "._Lnk=0;");
    }
    Expr.ItemList[Expr.ItemPos] = index;
    SelectOperand(Expr.ItemPos);
    return !Failed();
}

bool IsPlainString(const OperandInfo& op) {
    return op.DT == DtString && (op.DM & (DmVector | DmPointer)) == 0;
}

// Element size of an array.
int32_t ElementSize(const OperandInfo& a) {
    switch (a.DT) {
    case DtBoolean: case DtByte: return 1;
    case DtShort: return 2;
    case DtReal: return 8;
    case DtString: return a.Detail;
    case DtStructVar: return a.Detail > 0 && a.Detail <= SymbolTableSize ? SymbolAt(a.Detail).DataSize : 0;
    default: return 4;
    }
}

void ArithmeticGroup(int open, int close) {
    const int n = close - open - 1;
    // Only the last calculation may leave its value in the register, since a later group would
    // overwrite it. That is the case when the group is the whole list, or a term that fills the
    // outer braces: for a*b the list is { < a * b > }, with the term from 2 to 6 of 7 items.
    const bool whole = (open == 1 && close == Expr.ItemCount) ||
                       (open == 2 && close == Expr.ItemCount - 1 && Expr.ItemList[1] == ItGroupOpen);
    if (n == 0) {
        SetError(ErrInvalidExpression);
        return;
    }
    SelectOperand(open + 1);
    // An array without subscripts passes through unchanged, which lets CompileAssignment copy it
    // as a block. Where NoRegisterResult is set, as in a condition, it is an error.
    if (n == 1 && (Expr.Operand.DM & DmArray) != 0 && (Expr.Operand.DM & DmVector) == 0) {
        if (Expr.NoRegisterResult) {
            SetError(ErrInvalidExpression);
            return;
        }
        ReplaceGroup(open, close, Expr.ItemList[open + 1]);
        return;
    }
    // What is left of a target must be one item. Subscripts with operators are inner groups, so
    // whole is false for them and a(i+1) is accepted.
    if (whole && Expr.TargetMode && n > 1) {
        SetError(ErrInvalidTarget);
        return;
    }
    if (n == 1) {
        if (IsOperatorItem(Expr.ItemList[open + 1]) || IsOpener(Expr.ItemList[open + 1]) ||
            Expr.ItemList[open + 1] == ItDot) {
            SetError(ErrInvalidExpression);
            return;
        }
        const OperandInfo& op = Expr.Operand;
        if (IsPlainString(op)) {
            // The string code works on vectors, so a string held in place gets one here unless
            // NoStringVector forbids it.
            if (!Expr.NoStringVector) MakeStringVector();
        } else if (op.DT == DtString && (op.DM & DmVector) != 0 && (op.DM & DmTemporary) == 0 &&
                   Expr.DataAddressOperand && !Expr.NoStringVector) {
            Emit("_a0=", op.Name, "._Ptr;");
        }
        if (!Failed()) ReplaceGroup(open, close, Expr.ItemList[open + 1]);
        return;
    }

    // Operands and operators alternate; the list ends with an operand.
    if (n % 2 == 0) {
        SetError(ErrInvalidExpression);
        return;
    }
    for (int i = open + 1; i < close; ++i) {
        const bool operandPlace = (i - open) % 2 == 1;
        const int item = Expr.ItemList[i];
        const bool isOperator = IsOperatorItem(item);
        // Fails when an operand place holds an operator or the other way round. The second test
        // catches brackets and dots, which are DtOperator entries but no arithmetic operators.
        if (operandPlace == isOperator || (operandPlace && SymbolAt(item).DT == DtOperator)) {
            SetError(ErrInvalidExpression);
            return;
        }
    }
    for (int i = open + 1; i < close; i += 2) {
        SelectOperand(i);
        const OperandInfo& op = Expr.Operand;
        if (IsPlainString(op)) {
            if (!MakeStringVector()) return;
        } else if ((op.DM & DmVector) != 0 && (op.DM & DmTemporary) == 0) {
            // The chaining below writes _Lnk, so it needs a copy; otherwise the program's own
            // vector would be changed.
            CopyToVectorTemp();
            if (Failed()) return;
        }
    }

    SelectOperand(open + 1);
    if (Expr.Operand.DT == DtString && (Expr.Operand.DM & DmPointer) == 0) {
        // Concatenation: the vectors are chained through _Lnk.
        const int head = Expr.ItemList[open + 1];
        // A first operand that is itself a chain must be extended at its end. In (a+b)+c the inner
        // group leaves a as its result, with b as tail, so c is linked to b; linking it to a would
        // drop b.
        std::string tail = Expr.Operand.Name;
        // The search runs on after a match, so the newest entry wins when the same head was
        // recorded more than once.
        for (const ChainLink& c : Chains)
            if (c.Head == head) tail = c.Tail;
        for (int i = open + 3; i < close; i += 2) {
            SelectOperand(i);
            if (Expr.Operand.DT != DtString || (Expr.Operand.DM & DmPointer) != 0) {
                SetError(ErrInvalidExpression);
                return;
            }
            Emit("_a0=&", Expr.Operand.Name, ";");
            Emit(tail, "._Lnk=_a0;");
            tail = Expr.Operand.Name;
            // An operand may be a chain as well, as in a+(b+c): a is linked to b, and the tail
            // becomes c.
            for (const ChainLink& c : Chains)
                if (c.Head == Expr.ItemList[i]) tail = c.Tail;
        }
        Chains.push_back({head, tail});
        RemoveItems(open + 1, close);
        Expr.ItemList[open] = head;
        return;
    }

    uint8_t first = Expr.Operand.DT;
    if ((Expr.Operand.DM & DmPointer) != 0) first = DtLong;
    if (first < DtByte || first > DtReal) {
        SetError(ErrInvalidExpression);
        return;
    }
    const bool real = Expr.RealCount != 0;
    // The first load then goes to the first register and the later ones of this group to the
    // second, with the running result in the first. For a-b-c this gives (a-b)-c.
    Expr.RegisterLoaded = false;
    LoadOperand();
    if (Failed()) return;
    for (int i = open + 2; i < close; i += 2) {
        const int op = Expr.ItemList[i];
        SelectOperand(i + 1);
        if (Expr.Operand.DT == DtString && (Expr.Operand.DM & DmPointer) == 0) {
            SetError(ErrInvalidExpression);
            return;
        }
        LoadOperand();
        if (Failed()) return;
        // Bit operations use _d0 and _d1, but with a real anywhere in the expression the values
        // were loaded into _d0f and _d1f.
        if ((op == ItAnd || op == ItOr) && (real || Expr.Operand.DT == DtReal)) {
            SetError(ErrTypeMismatch);
            return;
        }
        const char* sign = op == ItPlus ? "+" : op == ItMinus ? "-" : op == ItTimes ? "*" : op == ItDivide ? "/" : op == ItAnd ? "&" : "|";
        if (op == ItAnd || op == ItOr)
            Emit("_d0=_d0", sign, "_d1;");
        else if (real)
            Emit("_d0f=_d0f", sign, "_d1f;");
        else
            Emit("_d0=_d0", sign, "_d1;");
    }
    int result;
    if (whole && !Expr.NoRegisterResult) {
        // The shared register entry has to carry the type of the value, because ClassifyOperand
        // derives the value class from it.
        SymbolAt(ItRegister).DT = real ? DtReal : DtLong;
        result = ItRegister;
    } else {
        // The temporary takes the type of the operand loaded last; a pointer's value
        // is an address, so a sum that ends with a pointer is a long.
        if ((Expr.Operand.DM & DmPointer) != 0) {
            Expr.Operand.DT = DtLong;
            Expr.Operand.DataSize = 4;
        }
        // Later groups load the same registers again, so an intermediate value is moved to a
        // temporary.
        const int t = real ? NewRealTemp() : NewTemp();
        if (t == 0 || Failed()) return;
        result = Sym.FoundIndex;
        Emit(SymbolAt(result).Name, "=", real ? "_d0f" : "_d0", ";");
    }
    RemoveItems(open + 1, close);
    Expr.ItemList[open] = result;
}

void IndirectionGroup(int open, int close) {
    if (close - open != 2) {
        SetError(ErrInvalidExpression);
        return;
    }
    SelectOperand(open + 1);
    const OperandInfo p = Expr.Operand;
    const int n = NewOperandVector();
    if (n == 0) return;
    const int index = Sym.FoundIndex;
    // Without the pointer flag the vector stands for the value pointed to instead of the address;
    // with it, ClassifyOperand would call the operand an integer.
    SymbolAt(index).DM &= static_cast<uint16_t>(~DmPointer);
    const std::string vec = VectorTempName(n);
    Emit(LongTarget(vec + "._Ptr"), p.Name, ";");
    if (p.DT == DtString) {
        Emit(vec, "._Len=", Dec(p.Detail), ";");
        Emit(vec, "._Lnk=0;");
    }
    RemoveItems(open + 1, close);
    Expr.ItemList[open] = index;
}

// Makes the structure operand at position a vector temporary; false after an error.
bool StructureVector(int position) {
    SelectOperand(position);
    const OperandInfo& op = Expr.Operand;
    // MemberGroup changes the vector's address and type, so it must be a temporary: a structure
    // held in place gets one with its address, a program's own vector is copied, and a temporary
    // is used as it is.
    if ((op.DM & DmVector) == 0) {
        AddressToVectorTemp();
    } else if ((op.DM & DmTemporary) == 0) {
        CopyToVectorTemp();
    }
    return !Failed();
}

void MemberGroup(int open, int close) {
    const int n = close - open - 1;
    if (n == 1) {
        SelectOperand(open + 1);
        const OperandInfo& op = Expr.Operand;
        // A structure variable on its own stands for itself (its name is its address).
        if ((op.DM & (DmVector | DmTemporary)) != 0 || op.DT != DtStructVar) {
            if (!StructureVector(open + 1)) return;
        }
        const int result = Expr.ItemList[open + 1];
        RemoveItems(open + 1, close);
        Expr.ItemList[open] = result;
        return;
    }
    // Subscripts of the member or of the structure have been reduced already, so a valid access is
    // three items: structure, dot, member.
    if (n != 3 || Expr.ItemList[open + 2] != ItDot) {
        SetError(ErrInvalidExpression);
        return;
    }
    const int mpos = open + 3;
    SelectOperand(mpos);
    if (IsPlainString(Expr.Operand)) {
        if (!MakeStringVector()) return;
    } else if ((Expr.Operand.DM & DmVector) != 0 && (Expr.Operand.DM & DmTemporary) == 0) {
        CopyToVectorTemp();
        if (Failed()) return;
    }
    SelectOperand(mpos);
    const OperandInfo m = Expr.Operand;
    if (!StructureVector(open + 1)) return;
    SelectOperand(open + 1);
    const int tIndex = Expr.ItemList[open + 1];
    SymbolEntry& t = SymbolAt(tIndex);
    // The temporary described the structure; from here it describes the member, so loads and
    // stores use the member's type.
    t.DT = m.DT;
    t.DataSize = m.DataSize;
    t.Detail = m.Detail;
    const std::string T = t.Name;
    Emit("_d0=(long)", T, "._Ptr;");
    // A member that is a vector by now, such as an array element, holds its offset in _Ptr, where
    // the generated program computes it. Any other adds its fixed offset: for DataAddr 8 the line
    // is _d0=_d0+8;.
    if ((m.DM & DmVector) != 0)
        Emit("_d0=_d0+(long)", m.Name, "._Ptr;");
    else
        Emit("_d0=_d0+", Dec(m.DataAddr), ";");
    Emit(LongTarget(T + "._Ptr"), "_d0;");
    if (m.DT == DtString && !Expr.KeepVectorLength) {
        Emit(T, "._Len=", m.Name, "._Len;");
        Emit(T, "._Lnk=", m.Name, "._Lnk;");
    }
    RemoveItems(open + 1, close);
    Expr.ItemList[open] = tIndex;
}

void ArrayGroup(int open, int close) {
    const int apos = open - 1;
    if (apos < 1) {
        SetError(ErrInvalidExpression);
        return;
    }
    SelectOperand(apos);
    const OperandInfo a = Expr.Operand;
    // Each subscript has been reduced to one item by now, so counting items counts subscripts.
    const int subscripts = close - open - 1;
    if (a.ValueClass != VcArray || subscripts != a.Dimensions) {
        SetError(ErrSubscript);
        return;
    }
    const int32_t e = ElementSize(a);
    const int n = NewOperandVector();
    if (n == 0) return;
    const int index = Sym.FoundIndex;
    const std::string vec = VectorTempName(n);
    // The base address can wait in _a0, since the loop below works with _d0, _d1, _d2 and _d0f
    // only.
    LoadAddress();
    const int realCount = Expr.RealCount;
    for (int i = 1; i <= subscripts; ++i) {
        SelectOperand(open + i);
        // Each subscript is loaded into the first register, which keeps the earlier ones in _d1
        // and _d2.
        Expr.RegisterLoaded = false;
        LoadOperand();
        if (Failed()) return;
        // In a real expression the load went to _d0f; the assignment converts it to the integer
        // that the address needs.
        if (realCount != 0) Emit("_d0=_d0f;");
        // Makes the subscript count from 0. For 4-byte elements a(3) in base 1 becomes 2, then 8
        // bytes.
        if (Expr.ArrayBase == 1) Emit("_d0--;");
        if (a.Dimensions == 1) {
            if (e != 1) Emit("_d0=_d0*", Dec(e), ";");
        } else if (i == 1) {
            Emit("_d1=_d0;");
        } else if (a.Dimensions == 2) {
            // The first subscript runs fastest. With a first dimension of 10 and 4-byte elements,
            // a(3,2) in base 1 has _d1=2 and _d0=1, and 1*10*4+4*2 gives byte 48.
            Emit("_d0=_d0*", Dec(a.DimSize[0]), "*", Dec(e), "+", Dec(e), "*_d1;");
        } else if (i == 2) {
            Emit("_d2=_d0;");
        } else {
            // With dimensions 2, 3 and 4 and 1-byte elements, a(2,3,4) in base 1 has _d1=1, _d2=2
            // and _d0=3. This line gives 2*2+3*2*3=22, the next adds 1, and 23 is the last of the
            // 24 bytes.
            Emit("_d0=_d2*", Dec(a.DimSize[0]), "*", Dec(e), "+_d0*", Dec(a.DimSize[0]), "*",
                 Dec(a.DimSize[1]), "*", Dec(e), ";");
            Emit("_d0=_d0+", Dec(e), "*_d1;");
        }
    }
    // For an array inside a structure _a0 began as the member's offset, so the sum is still an
    // offset, which MemberGroup completes.
    Emit(LongTarget("_a0"), "(long)_a0+_d0;");
    Emit(vec, "._Ptr=_a0;");
    if (a.DT == DtString && !Expr.KeepVectorLength) {
        Emit(vec, "._Len=", Dec(a.Detail), ";");
        Emit(vec, "._Lnk=0;");
    }
    SymbolEntry& t = SymbolAt(index);
    t.DM &= static_cast<uint16_t>(~(DmArray | DmMultiDim));
    t.DataSize = e;
    RemoveItems(open, close);
    Expr.ItemList[apos] = index;
}

void UserFunctionCall(int open, int close, const OperandInfo& f) {
    const int args = close - open - 1;
    // Detail 1002 means two parameters, and 1010 accepts any number of arguments.
    const int params = f.Detail - 1000;
    if (params != 10 && args != params) {
        SetError(ErrFunction);
        return;
    }
    // 0 calls without using a result, 2 returns a real and the other values an integer. A
    // temporary is taken for 0 as well, because the list needs an item in the place of the call.
    const int kind = f.DataSize & 3;
    const bool viaPointer = (f.DataSize & 4) != 0;
    if ((kind == 2 ? NewRealTemp() : NewIntegerTemp()) == 0) return;
    const int result = Sym.FoundIndex;
    const std::string resultName = SymbolAt(result).Name;
    // The call is collected as text, because the arguments read through vectors emit their own
    // lines, which must come before it.
    std::string call = kind == 0 ? "" : resultName + "=";
    call += viaPointer ? "(*" + f.Name + ")" : f.Name;
    call += "(";
    for (int i = 1; i <= args; ++i) {
        SelectOperand(open + i);
        const OperandInfo op = Expr.Operand;
        if (op.ValueClass != VcInteger && op.ValueClass != VcReal && op.ValueClass != VcBoolean) {
            SetError(ErrTypeMismatch);
            return;
        }
        std::string name = op.Name;
        // A vector only describes where the value lies, so the value itself is fetched into a
        // temporary to be passed.
        if ((op.DM & DmVector) != 0) {
            const bool real = op.DT == DtReal;
            if ((real ? NewRealTemp() : NewIntegerTemp()) == 0) return;
            name = SymbolAt(Sym.FoundIndex).Name;
            Emit(name, "=*(", CTypeName(op), "*)", op.Name, "._Ptr;");
        } else if ((op.DT == DtBoolean) && (op.DM & DmLiteral) != 0) {
            name = Dec(op.Detail);
        }
        if (i > 1) call += ",";
        call += name;
    }
    call += ");/* usr fcn */";
    Emit(call);
    RemoveItems(open, close);
    Expr.ItemList[open - 1] = result;
}

void FunctionGroup(int open, int close) {
    const int fpos = open - 1;
    if (fpos < 1) {
        SetError(ErrInvalidExpression);
        return;
    }
    SelectOperand(fpos);
    const OperandInfo f = Expr.Operand;
    if ((f.Detail & 0xff) == 0xff) {
        SetError(ErrTypeMismatch);
        return;
    }
    if (f.Detail >= 999) {
        UserFunctionCall(open, close, f);
        return;
    }
    CompileBuiltinCall(open + 1, f.Detail);
    if (Failed()) return;
    const int result = Expr.ItemList[open + 1];
    // With no argument the position after the opening bracket holds the closing one, which is no
    // value.
    if (IsCloser(result) || IsOpener(result)) {
        SetError(ErrInvalidExpression);
        return;
    }
    RemoveItems(open, close);
    Expr.ItemList[fpos] = result;
}

} // namespace

// StringConstCount and ArrayBase are left alone because they outlive a statement.
void ResetExpressionState() {
    Expr.Operand = OperandInfo();
    Expr.RegisterResult = false;
    Expr.RegisterLoaded = false;
    Expr.ItemCount = 0;
    Expr.ItemPos = 0;
    Expr.RealCount = 0;
    Expr.AutoDeclare = false;
    Expr.TargetMode = false;
    Expr.NoRegisterResult = false;
    Expr.KeepVectorLength = false;
    Expr.DataAddressOperand = false;
    Expr.NoStringVector = false;
    Expr.UserCallStatement = false;
}

void ParseExpression() {
    Lex.OperandEnds = false;
    P = ParseState();
    Chains.clear();
    Expr.ItemCount = 0;
    Expr.RealCount = 0;
    Expr.RegisterResult = false;
    Push(ItGroupOpen);
    bool first = true;
    for (;;) {
        if (!first) {
            // Both tests come before the next token is read, so what ends the expression stays
            // unread for the caller. The first token is read without them, since the lookahead
            // then still belongs to what came before.
            if (Lex.OperandEnds) break;
            if (Lex.LookaheadChar == ',' && P.ArgDepth == 0 && P.SubDepth == 0) break;
        }
        first = false;
        NextToken();
        while (P.ArgDepth != 0 && Lex.TokenText == "#") NextToken();
        if (Lex.TokenLength == 0) break;
        if (!ParseToken()) break;
    }
    if (Failed()) return;
    if (P.Overflow) {
        SetError(ErrTooComplex);
        return;
    }
    if (Expr.ItemCount == 1) {
        SetError(ErrInvalidExpression);
        return;
    }
    bool ok = true;
    if (Top() == ItMemberOpen) {
        ok = Push(ItMemberClose);
        P.Brackets.pop_back();
    }
    if (ok && Top() == ItTermOpen) {
        ok = Push(ItTermClose);
        P.Brackets.pop_back();
    }
    // The implicit brackets are closed by now, so what is left is a ( without its ).
    if (ok && !P.Brackets.empty()) {
        SetError(ErrUnbalancedParens);
        return;
    }
    if (ok) ok = Push(ItGroupClose);
    if (!ok) SetError(ErrTooComplex);
}

void ReduceExpression() {
    if (Drv.Opt.Trace) {
        std::string names;
        for (int i = 1; i <= Expr.ItemCount; ++i) names += SymbolAt(Expr.ItemList[i]).Name;
        Say(names);
    }
    for (;;) {
        // The first closer and the last opener before it bound an innermost group. In { a + < b *
        // c > } that is the term from 4 to 8; a temporary t replaces it, and the next pass finds {
        // a + t }.
        int open = 0, close = 0;
        for (int i = 1; i <= Expr.ItemCount; ++i) {
            const int item = Expr.ItemList[i];
            if (IsOpener(item)) {
                open = i;
            } else if (IsCloser(item)) {
                close = i;
                break;
            }
        }
        if (close == 0) break;
        if (open == 0) {
            SetError(ErrUnbalancedParens);
            return;
        }
        Expr.RegisterLoaded = false;
        // The loop ends only because each handler removes its brackets or sets an error; a new one
        // must do the same.
        switch (Expr.ItemList[close]) {
        case ItGroupClose:
        case ItTermClose: ArithmeticGroup(open, close); break;
        case ItSubClose: ArrayGroup(open, close); break;
        case ItArgClose: FunctionGroup(open, close); break;
        case ItMemberClose: MemberGroup(open, close); break;
        case ItIndirClose: IndirectionGroup(open, close); break;
        default: SetError(ErrInvalidExpression); break;
        }
        if (Failed()) return;
    }
}

void CompileExpression() {
    ParseExpression();
    if (Failed()) return;
    ReduceExpression();
    if (Failed()) return;
    SelectOperand(1);
    // True when the value is still only in _d0 or _d0f, so the caller must use it before other
    // code loads those registers.
    Expr.RegisterResult = Expr.ItemList[1] == ItRegister;
}

void SelectOperand(int position) {
    Expr.ItemPos = position;
    // A position outside the list selects an empty symbol with index 0 instead of a stale item.
    const int index = position >= 1 && position <= Expr.ItemCount ? Expr.ItemList[position] : 0;
    Sym.FoundIndex = index;
    Sym.CurrentSymbol = index != 0 ? SymbolAt(index) : SymbolEntry();
    ClassifyOperand();
}

void ClassifyOperand() {
    // After a bare lookup CurrentSymbol holds only the name: the entry found is the record.
    const bool looked = Sym.FoundIndex >= 1 && Sym.FoundIndex <= SymbolTableSize &&
                        SymbolAt(Sym.FoundIndex).Name == Sym.CurrentSymbol.Name;
    const SymbolEntry& s = looked ? SymbolAt(Sym.FoundIndex) : Sym.CurrentSymbol;
    OperandInfo op;
    op.Index = Sym.FoundIndex;
    op.Name = Cut(s.Name, 42);
    op.DT = s.DT;
    op.WM = s.WM;
    op.DM = s.DM;
    op.Detail = s.Detail;
    op.DataAddr = s.DataAddr;
    op.DataSize = s.DataSize;
    op.Link = s.Link;
    if (s.DT == DtForm || s.DT == DtObject) {
        // The stored flags are dropped, so later tests for pointer, array or vector do not apply
        // to forms and objects.
        op.DM = 0;
        op.ValueClass = s.DT == DtForm ? VcForm : VcObject;
        if (s.DT == DtObject) {
            op.DetailHigh = s.Detail & 0xff00;
            op.DetailLow = s.Detail & 0xff;
        }
    } else if ((s.DM & DmPointer) != 0) {
        // Tested before array and type, because the value of a pointer is an address whatever it
        // points to.
        op.ValueClass = VcInteger;
    } else if ((s.DM & DmArray) != 0) {
        op.ValueClass = VcArray;
        op.Dimensions = 1;
        if ((s.DM & DmMultiDim) != 0 && s.Link >= 1 && s.Link <= SymbolTableSize) {
            // The sizes of a multi-dimensional array are in a second entry that uses its fields
            // differently: DM is the number of dimensions, and Detail, DataAddr and DataSize are
            // the three sizes.
            const SymbolEntry& d = SymbolAt(s.Link);
            op.Dimensions = d.DM;
            op.DimSize[0] = d.Detail;
            op.DimSize[1] = d.DataAddr;
            op.DimSize[2] = d.DataSize;
        }
    } else {
        switch (s.DT) {
        case DtByte: case DtShort: case DtLong: op.ValueClass = VcInteger; break;
        case DtString: op.ValueClass = VcString; break;
        case DtStructVar: op.ValueClass = VcStructure; break;
        case DtReal: op.ValueClass = VcReal; break;
        case DtBoolean: op.ValueClass = VcBoolean; break;
        default: op.ValueClass = VcOther; break;
        }
    }
    Expr.Operand = op;
}

void LoadOperand() {
    const OperandInfo& op = Expr.Operand;
    if ((op.DM & DmPointer) == 0 && (op.DT < DtBoolean || op.DT > DtReal)) {
        SetError(ErrInvalidExpression);
        return;
    }
    const char* r = Register(Expr.RegisterLoaded);
    Expr.RegisterLoaded = true;
    if ((op.DM & DmLiteral) != 0) {
        if (op.DT == DtBoolean)
            Emit(r, "=", Dec(op.Detail), ";");
        else
            Emit(r, "=", op.Name, ";");
    } else if ((op.DM & DmVector) != 0) {
        Emit(r, "=*((", CTypeName(op), "*)", op.Name, "._Ptr);");
    } else if ((op.DM & (DmArray | DmFile)) != 0) {
        Emit(r, "=(long)", op.Name, ";");
    } else {
        Emit(r, "=", op.Name, ";");
    }
}

void LoadAddress() {
    const OperandInfo& op = Expr.Operand;
    // A member has no address of its own yet: DataAddr is its offset, and the structure's address
    // is added by MemberGroup.
    if ((op.DM & DmMember) != 0)
        Emit(LongTarget("_a0"), Dec(op.DataAddr), ";");
    else if ((op.DM & DmVector) != 0)
        Emit("_a0=", op.Name, "._Ptr;");
    else if ((op.DM & DmArray) != 0 || op.DT == DtString || op.DT == DtStructVar)
        Emit("_a0=", op.Name, ";");
    else
        Emit("_a0=&", op.Name, ";");
}

bool CompileIntegerExpression() {
    CompileExpression();
    if (Failed()) return false;
    // A pointer passes this test because ClassifyOperand calls it an integer. A calculation left
    // in _d0f does not, because the register entry then has the real type.
    if (Expr.Operand.ValueClass != VcInteger) {
        SetError(ErrTypeMismatch);
        return false;
    }
    return true;
}

void LoadIntoD0() {
    if (Expr.RegisterResult) return;
    const int realCount = Expr.RealCount;
    // An integer element chosen by a real subscript leaves RealCount above 0, which would load it
    // into _d0f. The count is set to 0 for this load only and then put back.
    Expr.RealCount = 0;
    Expr.RegisterLoaded = false;
    LoadOperand();
    Expr.RealCount = realCount;
}

void CompileToD0() {
    if (CompileIntegerExpression()) LoadIntoD0();
}

void VectorValueText() {
    // Changes only the text in the current operand, not the symbol entry. LoadOperand must not
    // follow, since the vector flag is still set and it would add the cast and _Ptr a second time.
    Expr.Operand.Name = "*((" + std::string(CTypeName(Expr.Operand)) + "*)" + Expr.Operand.Name + "._Ptr)";
}

const char* CTypeName(const OperandInfo& op) {
    // The pointer itself is read or stored, so the type it points to does not matter.
    if ((op.DM & DmPointer) != 0) return "long";
    switch (op.DT) {
    case DtBoolean: case DtByte: return "unsigned char";
    case DtShort: return "short";
    case DtReal: return "double";
    default: return "long";
    }
}
