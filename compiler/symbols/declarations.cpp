// DIM and TYPE, the shared declaration parser, and automatic declarations.
#include "symbols.h"

#include <vector>

#include "../driver/driver.h"
#include "../source/source.h"
#include "../stmt/stmt.h"

// Turns DIM and TYPE statements, and names used without a declaration, into symbol table entries
// and C declaration text. ParseDeclaration is the shared core: it resets its results in Decl,
// finds a free slot for the name, reads type word and modifiers, and leaves the finished entry in
// Sym.CurrentSymbol without storing it. The caller then runs InsertSymbol, which writes to
// Sym.FoundIndex, so lookups of other names in between must put that index back. DIM goes on to
// emit C text, while structure members only receive an offset from Layout.
DeclarationState Decl;

namespace {

// Decl.DimSize and the dimension record hold three sizes each, so raising this limit alone would
// make ReadDeclaredName write past the array.
constexpr int MaxDimensions = 3;

// The lookup state of the declaration in progress, kept across lookups of
// other names (size texts, type words).
struct SavedLookup {
    // The initialisers take the copy when the object is constructed, so it must be declared before
    // the other lookup starts. Nothing is put back until Restore() is called.
    SymbolEntry Current = Sym.CurrentSymbol;
    int FoundIndex = Sym.FoundIndex;
    bool Found = Sym.SymbolFound;
    bool Full = Sym.SymbolTableFull;
    void Restore() const {
        Sym.CurrentSymbol = Current;
        Sym.FoundIndex = FoundIndex;
        Sym.SymbolFound = Found;
        Sym.SymbolTableFull = Full;
    }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool WindowProgram() { return Drv.Opt.w || Drv.Opt.x; }

// Splits the subscript list of "name(d1,d2,d3)" (ListMode keeps it one token)
// into its dimension texts; false (error set) when the list is malformed.
bool SplitSubscripts(const std::string& token, size_t open, std::vector<std::string>& dims) {
    dims.clear();
    if (token.back() != ')') {
        SetError(ErrSyntax);
        return false;
    }
    // Drops the name and both parentheses: for "a(10,20)" open is 1 and the size 8, so five
    // characters from index 2 remain, "10,20".
    const std::string inner = token.substr(open + 1, token.size() - open - 2);
    size_t start = 0;
    for (;;) {
        const size_t comma = inner.find(',', start);
        // The text is stored before the end test, so a list without a comma still yields one
        // dimension, and an empty text is passed on for EvaluateSizeText to judge.
        dims.push_back(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (dims.size() > static_cast<size_t>(MaxDimensions)) {
        SetError(ErrSyntax);
        return false;
    }
    return true;
}

// Reads the declared name with optional subscripts; leaves the mapped name in
// CurrentSymbol.Name and FoundIndex on its free entry. The name is checked
// before its subscripts.
bool ReadDeclaredName(bool allowSubscripts) {
    NextToken();
    const std::string token = Lex.TokenRaw;
    const size_t open = token.find('(');
    std::string cname;
    // Without a parenthesis open is npos, and substr then takes the whole token.
    if (!CheckSymbolName(token.substr(0, open), cname)) {
        SetError(ErrInvalidName);
        return false;
    }
    Sym.CurrentSymbol = SymbolEntry();
    Sym.CurrentSymbol.Name = cname;
    LookupSymbol();
    // A full table also passes this test, because SymbolFound is false then; InsertSymbol reports
    // it later from SymbolTableFull.
    if (Sym.SymbolFound) {
        SetError(ErrAlreadyDefined);
        return false;
    }
    std::vector<std::string> dims;
    if (open != std::string::npos) {
        if (!allowSubscripts) {
            SetError(ErrSyntax);
            return false;
        }
        if (!SplitSubscripts(token, open, dims)) return false;
    }
    const SavedLookup saved;
    Decl.Dimensions = static_cast<int>(dims.size());
    int64_t count = 1;
    for (size_t i = 0; i < dims.size(); ++i) {
        // For a(10,20) DimSize becomes {10, 20, 1} and the element count 200; the single sizes are
        // kept for the dimension record.
        Decl.DimSize[i] = EvaluateSizeText(dims[i]);
        if (Failed()) return false;
        count *= Decl.DimSize[i];
    }
    saved.Restore();
    Decl.ElementCount = static_cast<int32_t>(count);
    if (Decl.Dimensions > 0) Decl.Array = true;
    // Set in CurrentSymbol because ParseDeclaration takes its working copy from there after this
    // returns.
    if (Decl.Dimensions > 1) Sym.CurrentSymbol.DM |= DmMultiDim;
    return true;
}

// The length of string[n] or string * n; the token is the type word.
int32_t StringLength() {
    const std::string& word = Lex.TokenRaw;
    // Six characters mean the bare word, so the length must follow as "* n". A longer word must
    // carry it in brackets within the same token.
    if (word.size() == 6) {
        if (Lex.LookaheadChar != '*') {
            SetError(ErrSyntax);
            return 0;
        }
        NextToken();   // "*"
        NextToken();
        if (Lex.TokenLength == 0) {
            SetError(ErrSyntax);
            return 0;
        }
        return EvaluateSizeText(Lex.TokenRaw);
    }
    if (word[6] != '[' || word.back() != ']' || word.size() < 8) {
        SetError(ErrSyntax);
        return 0;
    }
    // For "string[20]" the size is 10, so two characters from index 7 are taken: "20".
    return EvaluateSizeText(word.substr(7, word.size() - 8));
}

// form name [a,b] / object name [a,b] in a window program.
void WindowType(SymbolEntry& e, uint8_t dt) {
    // The brackets and the comma are compared as separate tokens below, which list mode would
    // prevent.
    Lex.ListMode = false;
    NextToken();
    if (Lex.TokenLength == 0) {
        SetError(ErrSyntax);
        return;
    }
    const SavedLookup saved;
    Sym.CurrentSymbol.Name = Lex.TokenRaw;
    LookupSymbol();
    const bool found = Sym.SymbolFound;
    // Copied before Restore() moves FoundIndex back to the free slot of the name being declared.
    const SymbolEntry named = found ? SymbolAt(Sym.FoundIndex) : SymbolEntry();
    saved.Restore();
    if (!found) {
        SetError(ErrUndefinedSymbol);
        return;
    }
    if (named.DT != dt) {
        SetError(ErrInvalidDataType);
        return;
    }
    int32_t values[2] = {0, 0};
    const char* const punctuation[3] = {"[", ",", "]"};
    // Each pass takes one punctuation mark and the value after it, so [10,20] gives {10, 20}; the
    // closing bracket is checked after the loop.
    for (int i = 0; i < 2; ++i) {
        NextToken();
        if (Lex.TokenText != punctuation[i]) {
            SetError(ErrSyntax);
            return;
        }
        NextToken();
        if (Lex.TokenLength == 0) {
            SetError(ErrSyntax);
            return;
        }
        values[i] = EvaluateSizeText(Lex.TokenRaw);
        if (Failed()) return;
    }
    NextToken();
    if (Lex.TokenText != punctuation[2]) {
        SetError(ErrSyntax);
        return;
    }
    e.Detail = named.Detail | named.DataAddr;
    // DM is replaced, not merged; modifiers read later add their bits to the inherited value.
    e.DM = named.DM;
    // Here DataAddr and DataSize hold the two bracketed values, which is why ParseDeclaration
    // computes no size for forms and objects.
    e.DataAddr = values[0];
    e.DataSize = values[1];
    Decl.CType = "window";
    Decl.ElementSize = 0;
}

// Looks up the type word and sets the type of the declaration.
void TypeWord(SymbolEntry& e) {
    const std::string& t = Lex.TokenText;
    struct Plain {
        const char* Word;
        uint8_t DT;
        const char* CType;
        int32_t Size;
        bool Aligned;
    };
    // The C types end in a space because EmitDeclaration appends the name directly. Aligned marks
    // the types that Layout::Add moves to an even offset.
    static const Plain plain[] = {
        {"boolean", DtBoolean, "unsigned char ", 1, false}, {"logical", DtBoolean, "unsigned char ", 1, false},
        {"byte", DtByte, "unsigned char ", 1, false},       {"char", DtByte, "unsigned char ", 1, false},
        {"short", DtShort, "unsigned short ", 2, true},     {"word", DtShort, "unsigned short ", 2, true},
        {"long", DtLong, "long ", 4, true},                 {"integer", DtLong, "long ", 4, true},
        {"file", DtLong, "long ", 4, true},                 {"real", DtReal, "double ", 8, true},
        {"float", DtReal, "double ", 8, true},
    };
    for (const Plain& p : plain) {
        if (t == p.Word) {
            e.DT = p.DT;
            Decl.CType = p.CType;
            Decl.ElementSize = p.Size;
            Decl.AlignedType = p.Aligned;
            if (t == "file") e.DM |= DmFile;
            return;
        }
    }
    // Only the start is compared, since list mode keeps "string[20]" in one token. StringLength
    // rejects other words beginning this way, so they are never tried as structure types.
    if (t.compare(0, 6, "string") == 0) {
        const int32_t n = StringLength();
        if (Failed()) return;
        e.DT = DtString;
        e.Detail = n;
        Decl.CType = "unsigned char ";
        Decl.ElementSize = n;
        Decl.String = true;
        return;
    }
    if (t == "form" || t == "object") {
        // Remembered now because t refers to the current token, which changes as WindowType reads
        // on.
        const bool form = t == "form";
        if (!WindowProgram()) {
            Say(form ? "FATAL ERROR.. FORM dimensioned in non-window program"
                     : "FATAL ERROR.. OBJECT dimensioned in non-window program");
            Fatal("Use '-?' to get valid command line options");
        }
        e.DT = form ? DtForm : DtObject;
        WindowType(e, e.DT);
        return;
    }
    // A structure cannot contain another structure, so in this context an unknown word is refused
    // without a lookup.
    if (Decl.StructureContext) {
        SetError(ErrInvalidParameter);
        return;
    }
    const SavedLookup saved;
    Sym.CurrentSymbol.Name = Lex.TokenRaw;
    LookupSymbol();
    const bool isStructure = Sym.SymbolFound && SymbolAt(Sym.FoundIndex).DT == DtStructType;
    const int index = Sym.FoundIndex;
    saved.Restore();
    if (!isStructure) {
        SetError(ErrInvalidDataType);
        return;
    }
    e.DT = DtStructVar;
    // Detail ties the variable to its type by table index. The size read below is the one
    // Layout::Finish stored, and it stays 0 if the type's body failed.
    e.Detail = index;
    Decl.CType = "short ";
    Decl.ElementSize = SymbolAt(index).DataSize;
    Decl.StructVar = true;
}

// Applies the modifiers from left to right up to the end of the line or ";". Vector closes the
// list: only global may follow it, and nothing is read after that. In structure context any
// modifier is an error.
void Modifiers(SymbolEntry& e) {
    for (;;) {
        NextToken();
        if (Lex.TokenLength == 0 || Lex.TokenText == ";") return;
        const std::string& m = Lex.TokenText;
        if (m == "external") {
            if (Decl.StructureContext) return SetError(ErrInvalidParameter);
            Decl.External = true;
        } else if (m == "address" || m == "pointer") {
            if (Decl.StructureContext || Decl.Array) return SetError(ErrInvalidParameter);
            // Storage becomes a 4-byte long, while e.DT and e.Detail still describe the type
            // pointed to. Clearing String and StructVar keeps that type's length out of the C
            // text: a pointer to string[20] has DataSize 4 and no brackets.
            Decl.Pointer = true;
            Decl.CType = "long ";
            Decl.ElementSize = 4;
            Decl.String = false;
            Decl.StructVar = false;
            e.DM |= DmPointer;
        } else if (m == "vector") {
            if (Decl.StructureContext || Decl.Pointer || Decl.ParamStatement) return SetError(ErrInvalidParameter);
            Decl.Vector = true;
            e.DM |= DmVector;
            NextToken();
            if (Lex.TokenLength == 0 || Lex.TokenText == ";") return;
            if (Lex.TokenText != "global") return SetError(ErrInvalidParameter);
            Decl.Global = true;
            return;
        } else if (m == "global") {
            if (Decl.StructureContext) return SetError(ErrInvalidParameter);
            Decl.Global = true;
        } else {
            return SetError(ErrInvalidModifier);
        }
    }
}

// Adds one accepted member to the structure being laid out.
struct Layout {
    int Members = 0;
    int32_t Offset = 0;

    bool Add() {
        ++Members;
        // Alignment is to 2 bytes, even for long and real. A byte at offset 0 followed by a long
        // puts the long at 2 and the next member at 6.
        if ((Offset & 1) != 0 && Decl.AlignedType) ++Offset;
        Sym.CurrentSymbol.DataAddr = Offset;
        InsertSymbol();
        if (Failed()) return false;
        // Must come before AddDimensionRecord, which overwrites CurrentSymbol with the record.
        Offset += Sym.CurrentSymbol.DataSize;
        if (Decl.Dimensions > 1) AddDimensionRecord(Decl.Dimensions, Decl.DimSize[0], Decl.DimSize[1], Decl.DimSize[2]);
        return !Failed();
    }
    void Finish(int structIndex) const {
        SymbolEntry& s = SymbolAt(structIndex);
        // Rounds up to even, 7 to 8 while 6 stays 6, so that a structure variable can be emitted
        // as a whole number of shorts.
        s.DataSize = (Offset + 1) & ~1;
        s.Detail = Members;
    }
};

// Fetches the next body line and restarts scanning at its first character. Running out of input is
// fatal here, since the loop in StructureBodyReader has no other exit for it.
void ReadBodyLine() {
    if (Src.Depth == 1) ++Drv.LineNumber;
    if (!ReadSourceLine()) Fatal("Fatal Error: EOF in STRUCT");
    if (Src.Depth == 1) ++Drv.MainLinesRead;
    Lex.LinePos = 0;
    Lex.ListMode = false;
}

} // namespace

int32_t EvaluateSizeText(std::string_view text) {
    if (!text.empty() && IsDigit(text[0])) {
        int64_t value = 0;
        // Stops at the first non-digit and ignores the rest, so "12abc" gives 12. The mask makes
        // large numbers wrap at 32 bits: 4294967297 gives 1.
        for (size_t i = 0; i < text.size() && IsDigit(text[i]); ++i) value = (value * 10 + (text[i] - '0')) & 0xffffffffLL;
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    }
    // Callers may be holding the free slot of a new name in FoundIndex, which this lookup would
    // otherwise replace.
    const SavedLookup saved;
    Sym.CurrentSymbol.Name = std::string(text);
    LookupSymbol();
    int32_t value = 0;
    bool ok = false;
    if (Sym.SymbolFound) {
        const SymbolEntry& e = SymbolAt(Sym.FoundIndex);
        // Both kinds keep their number in Detail; any other symbol, such as a variable, counts as
        // undefined here.
        if (e.DT == DtConstant || e.DT == DtMacro) {
            value = e.Detail;
            ok = true;
        }
    }
    saved.Restore();
    if (!ok) SetError(ErrUndefinedSymbol);
    return value;
}

void ParseDeclaration() {
    // Stays false until the last line, so every early return leaves the declaration marked as
    // refused. The three context flags are not reset, as they belong to the caller.
    Decl.Declared = false;
    Decl.Array = Decl.Pointer = Decl.Vector = Decl.External = Decl.Global = false;
    Decl.String = Decl.StructVar = Decl.AlignedType = false;
    Decl.CType.clear();
    Decl.ElementSize = 1;
    Decl.ElementCount = 1;
    Decl.Dimensions = 0;
    for (int32_t& d : Decl.DimSize) d = 1;
    Decl.CLength = 0;
    // Needed before the name is read, so that subscripts and string[n] each arrive in one token.
    Lex.ListMode = true;

    if (!ReadDeclaredName(true)) return;
    // Type and modifiers are collected in this copy, and CurrentSymbol receives it only once
    // everything was accepted.
    SymbolEntry e = Sym.CurrentSymbol;   // name, DM bit 8
    if (Decl.StructureContext) e.DM |= DmMember;

    NextToken();
    if (Lex.TokenText != ":" && Lex.TokenText != "as") return SetError(ErrSyntax);
    NextToken();
    if (Lex.TokenLength == 0) return SetError(ErrSyntax);
    TypeWord(e);
    if (Failed()) return;
    Modifiers(e);
    if (Failed()) return;

    if (Decl.Array) {
        if (e.DT == DtForm || e.DT == DtObject) return SetError(ErrInvalidModifier);
        e.DM |= DmArray;
    }
    if (e.DT != DtForm && e.DT != DtObject) {
        e.DataSize = static_cast<int32_t>(static_cast<int64_t>(Decl.ElementCount) * Decl.ElementSize);
        // Strings and structures count bytes, other types count elements: ten string[20] give 200,
        // whereas ten longs give 10 with a DataSize of 40.
        Decl.CLength = (Decl.String || Decl.StructVar) ? e.DataSize : Decl.ElementCount;
    }
    Sym.CurrentSymbol = e;
    Decl.Declared = true;
}

void EmitDeclaration() {
    const SymbolEntry& e = SymbolAt(Sym.FoundIndex);
    std::string prefix;
    if (Decl.External)
        prefix = "extern ";
    else if (!Decl.Global && !Decl.ParamStatement && !Decl.DeclarationArea && !Drv.Opt.A)
        prefix = "static ";
    if (Decl.ParamStatement) prefix.clear();

    std::string text;
    if (Decl.Vector) {
        text = prefix + "_vector " + e.Name + ";";
    } else {
        text = prefix + Decl.CType + e.Name;
        // Structures are declared as short, so their byte length is halved: 10 bytes become [5].
        // Pointers never get brackets.
        if (!Decl.Pointer && (Decl.Array || Decl.String || Decl.StructVar))
            text += "[" + Dec(Decl.StructVar ? Decl.CLength / 2 : Decl.CLength) + "]";
        text += ";";
    }
    Decl.EmittedLine = text;
    if (Decl.ParamStatement) return;   // kept for the procedure header
    // Vectors go to the variable section even while a function's declaration area is open.
    const Section target = (Decl.DeclarationArea && !Decl.Vector) ? Section::Fcn : Section::Var;
    LineComment();
    EmitToSection(target);
    SetLine(text);
    EmitToSection(target);
}

void CompileDim() {
    if (Drv.InProcedure && !Decl.DeclarationArea) return SetError(ErrIllegalDeclaration);
    // Decl outlives the statement, so flags left by an earlier one must be cleared before parsing.
    Decl.StructureContext = false;
    Decl.ParamStatement = false;
    ParseDeclaration();
    if (!Decl.Declared || Failed()) return;
    // Has to precede EmitDeclaration, which reads the entry back from the table at FoundIndex.
    InsertSymbol();
    if (Failed()) return;
    EmitDeclaration();
    if (Decl.Dimensions > 1) AddDimensionRecord(Decl.Dimensions, Decl.DimSize[0], Decl.DimSize[1], Decl.DimSize[2]);
}

void CompileType() {
    if (Drv.InProcedure) return SetError(ErrIllegalDeclaration);
    Lex.ListMode = true;
    if (!ReadDeclaredName(false)) return;
    Sym.CurrentSymbol.DT = DtStructType;
    InsertSymbol();
    if (Failed()) return;
    // Kept because each member inserted later moves FoundIndex.
    const int structIndex = Sym.FoundIndex;

    NextToken();
    // Nothing after the name means that the members follow on their own lines; with "=" they are
    // on this line, separated by ";".
    if (Lex.TokenLength == 0) return StructureBodyReader(structIndex, true);
    if (Lex.TokenText != "=") return SetError(ErrSyntax);

    Decl.StructureContext = true;
    Layout layout;
    for (;;) {
        NextToken();
        if (Lex.TokenLength == 0) break;
        // The token was read only to detect the end of the line; ParseDeclaration has to see it
        // again as the member's name.
        UngetToken();
        ParseDeclaration();
        if (Failed() || !layout.Add()) break;
    }
    // The loop leaves by break even on errors, so that the context and list mode are always reset
    // here.
    Decl.StructureContext = false;
    Lex.ListMode = false;
    if (!Failed()) layout.Finish(structIndex);
}

void StructureBodyReader(int structIndex, bool typeBody) {
    Layout layout;
    Decl.StructureContext = true;
    for (;;) {
        ReadBodyLine();
        const std::string& line = Lex.SourceLine;
        const char first = line.empty() ? '\0' : line[0];
        if (first == '*' || first == '\'' || first == '\\') continue;
        if (first == '#') {
            Lex.LinePos = 1;
            NextToken();
            if (Lex.TokenText == "endstruct") break;
            Fatal("Fatal Error: directive in structure");
        }
        // Only TYPE bodies end with these words. In a #STRUCT body they would be parsed as member
        // names.
        if (typeBody) {
            NextToken();
            if (Lex.TokenText == "endtype") break;
            if (Lex.TokenText == "end") {
                NextToken();
                if (Lex.TokenText == "type") break;
                SetError(ErrSyntax);
                break;
            }
            // Rewinds over the word just tested, so that ParseDeclaration starts with the member's
            // name.
            Lex.LinePos = 0;
        }
        ParseDeclaration();
        if (Failed() || !layout.Add()) break;
    }
    Decl.StructureContext = false;
    Lex.ListMode = false;
    if (!Failed()) layout.Finish(structIndex);
}

bool AutomaticDeclaration() {
    if (Drv.Opt.d || (Drv.InProcedure && !Stmt.IsSubroutine)) {
        SetError(ErrUndefinedSymbol);
        return false;
    }
    SymbolEntry e;
    e.Name = Sym.CurrentSymbol.Name;
    const std::string& name = e.Name;
    std::string text;
    // MapSymbolName turns a trailing "$" into "_Str", so A$ arrives as A_Str and becomes a string.
    // The size test keeps size() - 4 from wrapping on short names.
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, "_Str") == 0) {
        e.DT = DtString;
        e.Detail = 32;
        e.DataSize = 32;
        text = "unsigned char " + name + "[32];";
    } else {
        e.DT = DtLong;
        e.DataSize = 4;
        text = (Drv.Opt.A ? "long " : "static long ") + name + ";";
    }
    Sym.CurrentSymbol = e;
    InsertSymbol();
    if (Failed()) return false;
    EmitVar("");
    SectionComment("Automatic Variable Declaration");
    EmitVarLine();
    EmitVar(text);
    EmitVar("");
    return true;
}
