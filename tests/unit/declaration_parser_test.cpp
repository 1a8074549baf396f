// The declaration parser's pieces that statements cannot reach yet: size texts
// naming constants and macros, declaration areas, PARAM lines, function bodies.
#include "compilation_fixture.h"

namespace {

// Starts each test with a constant of 40, a macro of 2 and an ordinary long variable, so that size
// texts meet names they may use and one they must refuse.
class Declarations : public CompilationTest {
protected:
    void SetUp() override {
        CompilationTest::SetUp();
        Define("n40", DtConstant, 40);
        Define("twice", DtMacro, 2);
        Define("var", DtLong, 7);
    }
    static void Define(const std::string& name, uint8_t dt, int32_t detail) {
        // Clearing the entry keeps fields of the previous symbol out of this one. The name is
        // looked up before the insertion.
        Sym.CurrentSymbol = SymbolEntry();
        Sym.CurrentSymbol.Name = name;
        LookupSymbol();
        Sym.CurrentSymbol.DT = dt;
        Sym.CurrentSymbol.Detail = detail;
        InsertSymbol();
    }
    // A DIM statement: the normalised text after the keyword.
    static void Dim(const std::string& rest) {
        // Each call starts without an error, so a check after several calls speaks for the last
        // one only.
        Drv.ErrorCode = 0;
        Lex.SourceLine = rest;
        Lex.LinePos = 0;
        CompileDim();
    }
};

TEST_F(Declarations, SizeTexts) {
    struct Case {
        const char* Text;
        int32_t Value;
        int Error;
    };
    // "var" has 7 in its Detail yet must give 0 and error 1: a variable's Detail is not a size.
    // The empty text is refused in the same way.
    const Case cases[] = {
        {"80", 80, 0}, {"007", 7, 0}, {"n40", 40, 0}, {"twice", 2, 0},
        {"var", 0, 1}, {"nothing", 0, 1}, {"", 0, 1}, {"len", 0, 1},
    };
    for (const Case& c : cases) {
        Drv.ErrorCode = 0;
        // The lookup state of a declaration in progress survives.
        Sym.CurrentSymbol = SymbolEntry();
        // These values stand for a half-parsed declaration. Evaluating a name needs a lookup of
        // its own, and the checks below fail if that leaves its traces here.
        Sym.CurrentSymbol.Name = "pending";
        Sym.CurrentSymbol.DT = DtReal;
        Sym.FoundIndex = 400;
        Sym.SymbolFound = false;
        EXPECT_EQ(EvaluateSizeText(c.Text), c.Value) << c.Text;
        EXPECT_EQ(Drv.ErrorCode, c.Error) << c.Text;
        EXPECT_EQ(Sym.CurrentSymbol.Name, "pending");
        EXPECT_EQ(Sym.CurrentSymbol.DT, DtReal);
        EXPECT_EQ(Sym.FoundIndex, 400);
    }
}

TEST_F(Declarations, ConstantsAsLengthsAndSubscripts) {
    Drv.Opt.c = true;
    Dim(" s:string*n40");
    Dim(" t:string[n40]");
    // The two subscripts are multiplied into one C dimension: 40 * 2 = 80.
    Dim(" a(n40,twice):long");
    EXPECT_EQ(Drv.ErrorCode, 0);
    FindSymbol("s");
    EXPECT_EQ(SymbolAt(Sym.FoundIndex).Detail, 40);
    EXPECT_EQ(SymbolAt(Sym.FoundIndex).DataSize, 40);
    Lines decls;
    for (const std::string& l : Section("_VarFile"))
        if (l.rfind("static", 0) == 0) decls.push_back(l);
    EXPECT_EQ(decls, (Lines{"static unsigned char s[40];", "static unsigned char t[40];", "static long a[80];"}));
}

TEST_F(Declarations, DeclarationAreaWritesLocals) {
    Drv.InProcedure = true;
    Drv.CodeStarted = true;
    Dim(" x:long");
    EXPECT_EQ(Drv.ErrorCode, 21) << "outside the declaration area";
    // The open area is what makes the difference: the DIM before it is refused with 21, the ones
    // after it pass.
    Decl.DeclarationArea = true;
    Dim(" y:string[10]");
    Dim(" v:long vector");
    EXPECT_EQ(Drv.ErrorCode, 0);
    // Locals have no storage prefix; a vector still goes to the variable section.
    const Lines fcn = Section("_FcnFile");
    ASSERT_GE(fcn.size(), 2u);
    // With y's line still the last, this also shows that v, declared later, wrote nothing here.
    EXPECT_EQ(Lines(fcn.end() - 2, fcn.end()), (Lines{"", "unsigned char y[10];"}));
    const Lines var = Section("_VarFile");
    EXPECT_EQ(var.back(), "_vector v;");
}

TEST_F(Declarations, ParameterLinesAreKeptNotWritten) {
    Drv.InProcedure = true;
    Decl.ParamStatement = true;
    // The steps are called one by one instead of through CompileDim, so that EmittedLine can be
    // read after each. The global modifier leaves no mark in the C text.
    for (const auto& c : {std::pair<const char*, const char*>{" w:long", "long w;"},
                          {" name:string[20]", "unsigned char name[20];"},
                          {" p:long global", "long p;"}}) {
        Drv.ErrorCode = 0;
        Lex.SourceLine = c.first;
        Lex.LinePos = 0;
        ParseDeclaration();
        ASSERT_TRUE(Decl.Declared) << c.first;
        InsertSymbol();
        EmitDeclaration();
        EXPECT_EQ(Decl.EmittedLine, c.second);
    }
    Drv.ErrorCode = 0;
    Lex.SourceLine = " v:long vector";
    Lex.LinePos = 0;
    // A vector is refused as a parameter while parsing, so there is nothing to insert or emit.
    ParseDeclaration();
    EXPECT_FALSE(Decl.Declared);
    EXPECT_EQ(Drv.ErrorCode, 22);
    // Checked after all the lines above: the three accepted ones went through EmitDeclaration and
    // still reached neither section file.
    EXPECT_TRUE(Section("_FcnFile").empty());
    EXPECT_TRUE(Section("_VarFile").empty());
}

TEST_F(Declarations, AutomaticDeclarationOnlyOutsideFunctionBodies) {
    struct Case {
        bool InProcedure, Subroutine, Off;
        bool Declared;
    };
    // A symbol is declared when -d is off and the code is either outside a procedure or in a
    // subroutine.
    const Case cases[] = {
        {false, false, false, true},
        {true, true, false, true},    // subroutine body
        {true, false, false, false},  // function body
        {false, false, true, false},  // -d
    };
    for (const Case& c : cases) {
        // The fixture has already been set up once, and total$ from an earlier case must not be
        // found again. TearDown has to come first, as SetUp records the current directory as the
        // one to return to.
        TearDown();
        SetUp();
        Drv.InProcedure = c.InProcedure;
        Stmt.IsSubroutine = c.Subroutine;
        Drv.Opt.d = c.Off;
        Sym.CurrentSymbol = SymbolEntry();
        Sym.CurrentSymbol.Name = "total$";
        // AutomaticDeclaration works on the symbol just looked up, so the name must be set and
        // missed before the call.
        LookupSymbol();
        ASSERT_FALSE(Sym.SymbolFound);
        EXPECT_EQ(AutomaticDeclaration(), c.Declared);
        EXPECT_EQ(Drv.ErrorCode, c.Declared ? 0 : 1);
        EXPECT_EQ(FindSymbol("total$"), c.Declared);
        if (c.Declared) {
            const SymbolEntry& e = SymbolAt(Sym.FoundIndex);
            // The $ name is stored in its C form, though FindSymbol above still finds it as
            // total$. The string gets 32 characters without being given a length.
            EXPECT_EQ(e.Name, "total_Str");
            EXPECT_EQ(e.DT, DtString);
            EXPECT_EQ(e.Detail, 32);
            EXPECT_EQ(e.DataSize, 32);
            EXPECT_EQ(Section("_VarFile"), (Lines{"", "", "unsigned char total_Str[32];", ""}));
        } else {
            EXPECT_TRUE(Section("_VarFile").empty());
        }
    }
}

} // namespace
