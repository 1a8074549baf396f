// Temporaries: numbering per statement, one declaration per number for the
// whole compilation, the per-statement limit, and the entries they leave.
#include <sstream>

#include "compilation_fixture.h"

namespace {

// A compilation in a fresh directory with its three section files open; code
// has started, so emitted lines go to the code section.
class Temporaries : public CompilationTest {
protected:
    // The base class sets up the compilation first and the settings go on top. A test that calls
    // SetUp again gets these values back, so it must set its own options, such as Drv.Opt.A, after
    // that call.
    void SetUp() override {
        CompilationTest::SetUp();
        Drv.Opt.c = true;   // remarks on: the comment lines show their text
        Drv.CodeStarted = true;
    }
    // Restarts the numbering at 1 but leaves the declarations already written in place. Clearing
    // the error lets a test go on after it has hit the limit.
    static void NextStatement() {
        Drv.ErrorCode = 0;
        ResetTempCounters();
    }
};

// One allocator with the text it should write. The expected line is the prefix, the number and the
// suffix joined, for instance static long _Tmp, 1 and a semicolon.
struct Kind {
    int (*Allocate)();
    const char* Comment;
    const char* Plain;   // declaration text before the number / after it
    // Used when Drv.Opt.A is set. The word static is gone, except for _ChrTmp, which has none in
    // either form.
    const char* Ansi;
    const char* Suffix;
};

// Two allocators may share a declaration: NewIntegerTemp and NewTemp both hand out _Tmp numbers,
// and NewVectorTemp and NewOperandVector both hand out _TmpVec numbers.
const Kind Kinds[] = {
    {NewIntegerTemp, "Temporary Variable", "static long _Tmp", "long _Tmp", ";"},
    {NewTemp, "Temporary Variable", "static long _Tmp", "long _Tmp", ";"},
    {NewRealTemp, "Temporary Floating Point Variable", "static double _FTmp", "double _FTmp", ";"},
    {NewVectorTemp, "Temporary Vector", "static _vector _TmpVec", "_vector _TmpVec", ";"},
    {NewOperandVector, "Temporary Vector", "static _vector _TmpVec", "_vector _TmpVec", ";"},
    {NewStringTemp, "Temporary String Variable", "static unsigned char _StrTmp", "unsigned char _StrTmp", "[22];"},
    {NewCharTemp, "Temporary Character Variable", "char _ChrTmp", "char _ChrTmp", ";"},
};

TEST_F(Temporaries, EachNumberIsDeclaredOnceWithItsComment) {
    for (bool ansi : {false, true}) {
        for (const Kind& k : Kinds) {
            // Each kind needs a new compilation, or numbers declared for the one before would
            // count as declared already. The TearDown pairs with the SetUp the framework has run,
            // and the framework's own TearDown closes the last one.
            TearDown();
            SetUp();
            Drv.Opt.A = ansi;
            // Two statements need two temporaries, a third statement three, a
            // fourth one again.
            for (int need : {2, 2, 3, 1}) {
                NextStatement();
                for (int n = 1; n <= need; ++n) EXPECT_EQ(k.Allocate(), n) << k.Comment;
            }
            const std::string prefix = ansi ? k.Ansi : k.Plain;
            const Lines var = Section("_VarFile");
            Lines found;
            for (size_t i = 0; i < var.size(); ++i) {
                // Keeps lines that start with the prefix. The filter is needed because a text
                // buffer also takes a vector, whose declaration is not the one under test.
                if (var[i].rfind(prefix, 0) != 0 || var[i].find(k.Suffix) == std::string::npos) continue;
                found.push_back(var[i]);
                // Both bounds are asserted before the neighbours are read, since i - 2 would wrap
                // around for a smaller i. A declaration sits in a block of four lines: empty,
                // comment, declaration, empty.
                ASSERT_GE(i, 2u);
                ASSERT_LT(i + 1, var.size());
                EXPECT_EQ(var[i - 2], "");
                EXPECT_EQ(var[i - 1], std::string("/*") + k.Comment + "*/");
                EXPECT_EQ(var[i + 1], "");
            }
            // The four statements make 2 + 2 + 3 + 1 = 8 allocations, yet just three lines may
            // appear, one for each number.
            EXPECT_EQ(found, (Lines{prefix + "1" + k.Suffix, prefix + "2" + k.Suffix, prefix + "3" + k.Suffix}))
                << k.Comment << (ansi ? " -A" : "");
        }
    }
}

TEST_F(Temporaries, CommentsOffGiveEmptyLines) {
    // SetUp turned remarks on, so this has to follow it. The comment line is still written, but
    // empty, and the block keeps its four lines.
    Drv.Opt.c = false;
    NextStatement();
    NewIntegerTemp();
    EXPECT_EQ(Section("_VarFile"), (Lines{"", "", "static long _Tmp1;", ""}));
}

TEST_F(Temporaries, SixteenthOfAKindInOneStatementFails) {
    const struct {
        int (*Allocate)();
        // The name that must not turn up anywhere in the declarations once the limit is reached.
        const char* Sixteenth;
    } kinds[] = {{NewIntegerTemp, "_Tmp16"}, {NewRealTemp, "_FTmp16"}, {NewVectorTemp, "_TmpVec16"}};
    for (const auto& k : kinds) {
        TearDown();
        SetUp();
        NextStatement();
        for (int n = 1; n <= 15; ++n) ASSERT_EQ(k.Allocate(), n);
        EXPECT_FALSE(Failed());
        // Fifteen numbers are available to a statement; the next request returns 0 and sets error
        // 26, so a caller can tell failure from a valid number.
        EXPECT_EQ(k.Allocate(), 0);
        EXPECT_EQ(Drv.ErrorCode, 26);
        EXPECT_STREQ(ErrorText(26), "No more temps available");
        // The next statement starts again at 1.
        NextStatement();
        EXPECT_EQ(k.Allocate(), 1);
        // Catches an allocator that writes its declaration before it checks the limit.
        for (const std::string& l : Section("_VarFile")) EXPECT_EQ(l.find(k.Sixteenth), std::string::npos) << l;
    }
}

TEST_F(Temporaries, TextBuffersCountAgainstTheVectorLimit) {
    for (int (*buffer)() : {NewStringTemp, NewCharTemp}) {
        TearDown();
        SetUp();
        NextStatement();
        // Fourteen vectors leave room for one more, which the first buffer uses up. The second
        // buffer then fails although only one buffer has been made.
        for (int n = 1; n <= 14; ++n) ASSERT_EQ(NewVectorTemp(), n);
        EXPECT_EQ(buffer(), 15);   // the buffer's vector is the 15th
        EXPECT_FALSE(Failed());
        EXPECT_EQ(buffer(), 0);
        EXPECT_EQ(Drv.ErrorCode, 26);
        // Only the first buffer was declared.
        int buffers = 0;
        // Looks for both buffer names because the loop runs once with each allocator.
        for (const std::string& l : Section("_VarFile"))
            if (l.find("_StrTmp") != std::string::npos || l.find("_ChrTmp") != std::string::npos) ++buffers;
        EXPECT_EQ(buffers, 1);
    }
}

TEST_F(Temporaries, BufferLinesAndVectorEntry) {
    struct Case {
        int (*Allocate)();
        // The buffer's address goes through _a0 into the vector, followed by length and link.
        // _StrTmp1 is an array and gives its address by name, while the single character _ChrTmp1
        // needs the & operator.
        Lines Code;
        int32_t Size;
    };
    const Case cases[] = {
        {NewStringTemp, {"_a0=_StrTmp1;", "_TmpVec1._Ptr=_a0;", "_TmpVec1._Len=22;", "_TmpVec1._Lnk=0;"}, 22},
        {NewCharTemp, {"_a0=&_ChrTmp1;", "_TmpVec1._Ptr=_a0;", "_TmpVec1._Len=1;", "_TmpVec1._Lnk=0;"}, 1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        NextStatement();
        ASSERT_EQ(c.Allocate(), 1);
        EXPECT_EQ(Sym.CurrentSymbol.Name, "_TmpVec1");
        // After the call FoundIndex refers to the vector's entry, not to the buffer, so later code
        // works with the text through _TmpVec1.
        const SymbolEntry& e = SymbolAt(Sym.FoundIndex);
        EXPECT_EQ(e.Name, "_TmpVec1");
        EXPECT_EQ(e.DM, 96);
        EXPECT_EQ(e.DT, DtString);
        EXPECT_EQ(e.Detail, c.Size);
        EXPECT_EQ(e.DataAddr, 0);
        EXPECT_EQ(e.DataSize, c.Size);
        EXPECT_EQ(e.Link, 0);
        EXPECT_EQ(Section("_CodFile"), c.Code);
    }
}

TEST_F(Temporaries, EntriesTakeTheOperandsAttributes) {
    NextStatement();
    // The allocators read the type and size of the new entry from Expr.Operand, so it must be
    // filled in before the call.
    Expr.Operand.DT = DtByte;
    Expr.Operand.DataSize = 1;
    ASSERT_EQ(NewTemp(), 1);
    EXPECT_EQ(SymbolAt(Sym.FoundIndex).Name, "_Tmp1");
    EXPECT_EQ(SymbolAt(Sym.FoundIndex).DT, DtByte);   // a long holding a byte value
    EXPECT_EQ(SymbolAt(Sym.FoundIndex).DataSize, 1);
    // Gets 2 because it shares its counter with NewTemp. The type is forced to DtLong, but the
    // size of 1 still comes from the operand.
    ASSERT_EQ(NewIntegerTemp(), 2);
    EXPECT_EQ(SymbolAt(Sym.FoundIndex).DT, DtLong);
    EXPECT_EQ(SymbolAt(Sym.FoundIndex).DataSize, 1);

    Expr.Operand.DT = DtString;
    Expr.Operand.DM = DmArray | DmMember;
    Expr.Operand.Detail = 80;
    Expr.Operand.DataAddr = 6;
    Expr.Operand.DataSize = 800;
    Expr.Operand.Link = 500;
    // Vectors are counted apart from the _Tmp numbers, so this one is 1 although two temporaries
    // exist.
    ASSERT_EQ(NewOperandVector(), 1);
    const SymbolEntry& v = SymbolAt(Sym.FoundIndex);
    EXPECT_EQ(v.Name, "_TmpVec1");
    // The operand's mode bits are combined with 96, the value a plain vector temporary has; the
    // other attributes are taken over unchanged.
    EXPECT_EQ(v.DM, 96 | DmArray | DmMember);
    EXPECT_EQ(v.DT, DtString);
    EXPECT_EQ(v.Detail, 80);
    EXPECT_EQ(v.DataAddr, 6);
    EXPECT_EQ(v.DataSize, 800);
    EXPECT_EQ(v.Link, 500);
}

TEST_F(Temporaries, CopiesReplaceTheCurrentItem) {
    // A declared string s as the only item of an expression.
    Sym.CurrentSymbol = SymbolEntry();
    Sym.CurrentSymbol.Name = "s";
    LookupSymbol();
    Sym.CurrentSymbol.DT = DtString;
    Sym.CurrentSymbol.Detail = 80;
    Sym.CurrentSymbol.DataSize = 80;
    InsertSymbol();
    // Kept because later allocations move Sym.FoundIndex.
    const int s = Sym.FoundIndex;

    for (bool address : {false, true}) {
        NextStatement();
        // Set again for each pass, because the call replaces this item with the index of the
        // temporary.
        Expr.ItemList[1] = s;
        Expr.ItemCount = 1;
        Expr.ItemPos = 1;
        Expr.Operand = OperandInfo();
        // The operand has to describe the same symbol as the item at ItemPos, since the temporary
        // takes its type and length from it.
        Expr.Operand.Index = s;
        Expr.Operand.Name = "s";
        Expr.Operand.DT = DtString;
        Expr.Operand.Detail = 80;
        Expr.Operand.DataSize = 80;
        ASSERT_EQ(address ? AddressToVectorTemp() : CopyToVectorTemp(), 1);
        ASSERT_FALSE(Failed());
        EXPECT_EQ(SymbolAt(Expr.ItemList[1]).Name, "_TmpVec1");
        EXPECT_EQ(SymbolAt(Expr.ItemList[1]).DT, DtString);
        EXPECT_EQ(SymbolAt(Expr.ItemList[1]).Detail, 80);
    }
    const Lines code = Section("_CodFile");
    // Guards front and back, which must not be called on an empty list.
    ASSERT_GE(code.size(), 2u);
    // Both passes write to the same section. The first line comes from the copy, which assigns the
    // whole vector, and the last from the address pass, which ends by setting the pointer from
    // _a0.
    EXPECT_EQ(code.front(), "_TmpVec1=s;");
    EXPECT_EQ(code.back(), "_TmpVec1._Ptr=_a0;");
}

} // namespace
