// Expression groups that no statement of the language reaches yet on its own:
// user function calls and addresses, the array base 0, and the per-statement
// flags the other statement compilers set.
#include "compilation_fixture.h"

namespace {

class ExpressionGroups : public CompilationTest {
protected:
    void SetUp() override {
        CompilationTest::SetUp();
        Drv.CodeStarted = true;
        for (const char* v : {"w", "h", "x"}) Declare(v, DtLong, 0, 0, 4);
        Declare("r", DtReal, 0, 0, 8);
        Declare("la", DtLong, DmArray, 0, 40);
        Declare("fl", DtBoolean, 0, 0, 1);
        Declare("s_Str", DtString, DmVector, 20, 12);   // a vector string variable
        Declare("area", DtFunction, 0, 1002, 1);        // two parameters, integer result
        Declare("any", DtFunction, 0, 1010, 0);         // any number, no result
        Declare("ratio", DtFunction, 0, 1001, 2 | 4);   // real result, called through a pointer
        Declare("cnt", DtFunction, 0, 1000, 1);         // no parameters, integer result
        Declare("odd", DtFunction, 0, 0x4ff, 1);        // Detail with its low byte all ones
    }
    static void Declare(const char* name, uint8_t dt, uint16_t dm, int32_t detail, int32_t size) {
        ASSERT_FALSE(FindSymbol(name)) << name;
        Sym.CurrentSymbol.DT = dt;
        Sym.CurrentSymbol.DM = dm;
        Sym.CurrentSymbol.Detail = detail;
        Sym.CurrentSymbol.DataSize = size;
        InsertSymbol();
    }
    // Compiles one statement as the driver does for a statement that is no keyword.
    static Lines Statement(const std::string& text, bool call = false) {
        ResetExpressionState();
        ResetTempCounters();
        Drv.ErrorCode = 0;
        Expr.UserCallStatement = call;
        Lex.SourceLine = text;
        Lex.LinePos = 0;
        const long start = Code().size();
        CompileAssignment();
        const Lines all = Code();
        return Lines(all.begin() + start, all.end());
    }
    // Compiles an expression on its own, as statement compilers do.
    static Lines Expression(const std::string& text) {
        Drv.ErrorCode = 0;
        ResetTempCounters();
        Lex.SourceLine = text;
        Lex.LinePos = 0;
        const long start = Code().size();
        CompileExpression();
        const Lines all = Code();
        return Lines(all.begin() + start, all.end());
    }
    static Lines Code() { return Section("_CodFile"); }
};

TEST_F(ExpressionGroups, UserFunctionCalls) {
    EXPECT_EQ(Statement("x=area(w,h)"), (Lines{"_Tmp1=area(w,h);/* usr fcn */", "_d0=_Tmp1;", "x=_d0;"}));
    // The call statement keeps only the call; no result is stored for a void function.
    EXPECT_EQ(Statement("any(1,w,r)", true), Lines{"any(0x1,w,r);/* usr fcn */"});
    EXPECT_EQ(Statement("any()", true), Lines{"any();/* usr fcn */"});
    EXPECT_EQ(Drv.ErrorCode, 0);
    // A real result through a pointer; an element argument is read into a temporary first.
    EXPECT_EQ(Statement("r=ratio(la(2))"),
              (Lines{"_a0=la;", "_d0f=0x2;", "_d0=_d0f;", "_d0--;", "_d0=_d0*4;", "*((long*)&_a0)=(long)_a0+_d0;",
                     "_TmpVec1._Ptr=_a0;", "_Tmp1=*(long*)_TmpVec1._Ptr;", "_FTmp1=(*ratio)(_Tmp1);/* usr fcn */",
                     "r=_FTmp1;"}));
    // The result of a real function keeps the expression real.
    EXPECT_EQ(Statement("r=ratio(w)*2"),
              (Lines{"_FTmp1=(*ratio)(w);/* usr fcn */", "_d0f=_FTmp1;", "_d1f=0x2;", "_d0f=_d0f*_d1f;", "r=_d0f;"}));
    // The empty argument list takes part in precedence too.
    EXPECT_EQ(Statement("x=1+cnt()*2"),
              (Lines{"_Tmp1=cnt();/* usr fcn */", "_d0=_Tmp1;", "_d1=0x2;", "_d0=_d0*_d1;", "_Tmp2=_d0;", "_d0=0x1;",
                     "_d1=_Tmp2;", "_d0=_d0+_d1;", "x=_d0;"}));
}

TEST_F(ExpressionGroups, UserFunctionErrors) {
    const struct {
        const char* Text;
        int Error;
    } cases[] = {
        {"x=area(w)", 28},          // Function error
        {"x=area(w,h,1)", 28},
        {"x=area(s$,h)", 3},        // strings cannot be passed
        {"x=area(la,h)", 3},        // nor arrays
        {"x=odd(w)", 3},
        {"area(w,h)=1", 29},        // a function result is no target
    };
    for (const auto& c : cases) {
        Statement(c.Text);
        EXPECT_EQ(Drv.ErrorCode, c.Error) << c.Text;
    }
}

TEST_F(ExpressionGroups, FunctionAddress) {
    EXPECT_EQ(Statement("x=area"), (Lines{"_d0=(long)area;", "x=_d0;"}));
    EXPECT_EQ(Statement("x:=area"), (Lines{"_d0=(long)area;", "x=_d0;"}));
    // Only a long target takes an address; a call is compiled as usual.
    Statement("r=area");
    EXPECT_EQ(Drv.ErrorCode, 3);
}

TEST_F(ExpressionGroups, ArrayBaseZero) {
    Expr.ArrayBase = 0;
    const Lines code = Expression("la(w)");
    Expr.ArrayBase = 1;
    EXPECT_EQ(code, (Lines{"_a0=la;", "_d0=w;", "_d0=_d0*4;", "*((long*)&_a0)=(long)_a0+_d0;", "_TmpVec1._Ptr=_a0;"}));
}

TEST_F(ExpressionGroups, PerStatementFlags) {
    // Without a register result the value of the whole expression goes to a temporary.
    Expr.NoRegisterResult = true;
    EXPECT_EQ(Expression("w+h"), (Lines{"_d0=w;", "_d1=h;", "_d0=_d0+_d1;", "_Tmp1=_d0;"}));
    EXPECT_EQ(Expr.Operand.Name, "_Tmp1");
    EXPECT_FALSE(Expr.RegisterResult);
    Expression("la");
    EXPECT_EQ(Drv.ErrorCode, 4);
    Expr.NoRegisterResult = false;

    EXPECT_EQ(Expression("w+h").size(), 3u);
    EXPECT_TRUE(Expr.RegisterResult);
    EXPECT_EQ(Expr.Operand.DT, DtLong);
    Expression("w+r");
    EXPECT_EQ(Expr.Operand.DT, DtReal);

    // A string vector that is not a temporary gives its data address.
    Expr.DataAddressOperand = true;
    EXPECT_EQ(Expression("s$"), Lines{"_a0=s_Str._Ptr;"});
    Expr.NoStringVector = true;
    EXPECT_EQ(Expression("s$"), Lines{});
    Expr.DataAddressOperand = Expr.NoStringVector = false;

    // Keeping the vector length: string vectors get their address only.
    Declare("t_Str", DtString, 0, 8, 8);
    Declare("u_Str", DtString, DmArray, 8, 24);
    Expr.KeepVectorLength = true;
    EXPECT_EQ(Expression("t$"), (Lines{"_a0=t_Str;", "_TmpVec1._Ptr=_a0;"}));
    EXPECT_EQ(Expression("u$(2)"), (Lines{"_a0=u_Str;", "_d0=0x2;", "_d0--;", "_d0=_d0*8;",
                                          "*((long*)&_a0)=(long)_a0+_d0;", "_TmpVec1._Ptr=_a0;"}));
    Expr.KeepVectorLength = false;
    EXPECT_EQ(Expression("t$"), (Lines{"_a0=t_Str;", "_TmpVec1._Ptr=_a0;", "_TmpVec1._Len=8;", "_TmpVec1._Lnk=0;"}));

    Expr.TargetMode = true;
    Expression("w+h");
    EXPECT_EQ(Drv.ErrorCode, 29);
    Expr.TargetMode = false;

    // CompileToD0: the integer value ends in _d0, also from a real subscript expression.
    Drv.ErrorCode = 0;
    ResetTempCounters();
    Lex.SourceLine = "w";
    Lex.LinePos = 0;
    CompileToD0();
    EXPECT_EQ(Code().back(), "_d0=w;");
    Lex.SourceLine = "r";
    Lex.LinePos = 0;
    CompileToD0();
    EXPECT_EQ(Drv.ErrorCode, 3);
}

TEST_F(ExpressionGroups, RecordsWithNoValueStopTheCompiler) {
    Declare("b1", DtBuffer, 0, 0, 8);
    Declare("b2", DtBuffer, 0, 0, 8);
    Statement("b1=5");
    EXPECT_EQ(Drv.ErrorCode, 3);
    // The message goes to the console; the run must not count as a success.
    EXPECT_EXIT(Statement("b1=b2"), ::testing::ExitedWithCode(1), "");
}

TEST_F(ExpressionGroups, VectorValueTextAndTypeNames) {
    Expression("la(1)");
    VectorValueText();
    EXPECT_EQ(Expr.Operand.Name, "*((long*)_TmpVec1._Ptr)");
    OperandInfo op;
    const struct {
        uint8_t DT;
        uint16_t DM;
        const char* Name;
    } cases[] = {{DtBoolean, 0, "unsigned char"}, {DtByte, 0, "unsigned char"}, {DtShort, 0, "short"},
                 {DtLong, 0, "long"}, {DtReal, 0, "double"}, {DtString, DmPointer, "long"}};
    for (const auto& c : cases) {
        op.DT = c.DT;
        op.DM = c.DM;
        EXPECT_STREQ(CTypeName(op), c.Name) << int(c.DT);
    }
}

} // namespace
