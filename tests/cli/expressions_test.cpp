// The expression compiler seen through the C it writes: operands, precedence,
// registers, constants, strings, arrays, members, indirection, and its errors.
#include <gtest/gtest.h>


#include "qz_run.h"

namespace {

using Lines = std::vector<std::string>;

// Declarations that most cases share (lines 1-12); the statement under test is line 13.
const std::string Decls =
    " dim a:long\n"
    " dim b:long\n"
    " dim c:long\n"
    " dim i:long\n"
    " dim x:long\n"
    " dim r:real\n"
    " dim k:byte\n"
    " dim la(10):long\n"
    " dim ba(10):byte\n"
    " dim m2(3,4):long\n"
    " dim m3(2,3,4):short\n"
    " dim s$:string[20]\n";
constexpr int TestLine = 13;

Lines Code(const std::string& statement, const std::vector<std::string>& extra = {}) {
    return StatementCode(Decls, statement, TestLine, extra);
}

std::string Error(const std::string& statement) { return StatementError(Decls, statement, TestLine); }

struct CodeCase {
    const char* Statement;
    Lines Expected;
};

TEST(Expressions, ArithmeticGroupsAndPrecedence) {
    const CodeCase cases[] = {
        // A single operand emits nothing of its own.
        {" x=a", {"x=a;"}},
        {" x=a+b", {"_d0=a;", "_d1=b;", "_d0=_d0+_d1;", "x=_d0;"}},
        // The term is an inner group: its value goes to a temporary.
        {" x=a+b*c",
         {"_d0=b;", "_d1=c;", "_d0=_d0*_d1;", "_Tmp1=_d0;", "_d0=a;", "_d1=_Tmp1;", "_d0=_d0+_d1;", "x=_d0;"}},
        // Operators of one level associate to the left.
        {" x=a-b-c", {"_d0=a;", "_d1=b;", "_d0=_d0-_d1;", "_d1=c;", "_d0=_d0-_d1;", "x=_d0;"}},
        {" x=-a", {"_d0=0x0;", "_d1=a;", "_d0=_d0-_d1;", "x=_d0;"}},
        {" x=a*(-b)", {"_d0=0x0;", "_d1=b;", "_d0=_d0-_d1;", "_Tmp1=_d0;", "_d0=a;", "_d1=_Tmp1;",
                       "_d0=_d0*_d1;", "x=_d0;"}},
        {" x=(a+b)*c", {"_d0=a;", "_d1=b;", "_d0=_d0+_d1;", "_Tmp1=_d0;", "_d0=_Tmp1;", "_d1=c;",
                        "_d0=_d0*_d1;", "x=_d0;"}},
        {" x=a/b&c|a", {"_d0=a;", "_d1=b;", "_d0=_d0/_d1;", "_d1=c;", "_d0=_d0&_d1;", "_Tmp1=_d0;",
                        "_d0=_Tmp1;", "_d1=a;", "_d0=_d0|_d1;", "x=_d0;"}},
        // One real operand anywhere puts the whole expression in the real registers.
        {" r=a+1.5", {"_d0f=a;", "_d1f=1.5;", "_d0f=_d0f+_d1f;", "r=_d0f;"}},
        {" r=a*b+r", {"_d0f=a;", "_d1f=b;", "_d0f=_d0f*_d1f;", "_FTmp1=_d0f;", "_d0f=_FTmp1;", "_d1f=r;",
                      "_d0f=_d0f+_d1f;", "r=_d0f;"}},
        // A boolean constant loads as its value.
        {" x=a+true", {"_d0=a;", "_d1=1;", "_d0=_d0+_d1;", "x=_d0;"}},
    };
    for (const CodeCase& c : cases) EXPECT_EQ(Code(c.Statement), c.Expected) << c.Statement;
}

TEST(Expressions, ImplicitBracketsInTheItemTrace) {
    // The trace lists the items of the target, then those of the source.
    const struct {
        const char* Statement;
        const char* Items;
    } cases[] = {
        {" x=a+b*2", "{a+<b*0x2>}"},
        {" x=a+b*c-i", "{a+<b*c>-i}"},
        {" x=(a+b)*c", "{<{a+b}*c>}"},
        {" x=-a*2", "{0x0-<a*0x2>}"},
        {" x=la(i)*2+1", "{<la[{i}]*0x2>+0x1}"},
        {" x=m2(i,a+1)", "{m2[{i}{a+0x1}]}"},
    };
    for (const auto& c : cases) {
        const QzRun r = RunQz(Decls + c.Statement + "\n", {"t.b", "-c", "-1"});
        EXPECT_NE(r.Out.find("\r\n{x}\r\n" + std::string(c.Items) + "\r\n"), std::string::npos)
            << c.Statement << "\n" << r.Out;
    }
}

TEST(Expressions, IntegerConstantsAreOneEntryUnderTheirHexName) {
    for (const char* source : {" x=10", " x=$a", " x=0ah", " x=0xA"})
        EXPECT_EQ(Code(source), Lines{"x=0xa;"}) << source;
    EXPECT_EQ(Code(" x=0"), Lines{"x=0x0;"});
    EXPECT_EQ(Code(" r=2.5"), Lines{"r=2.5;"});

    // Three spellings of ten leave a single constant entry.
    const QzRun r = RunQz(" x=10\n x=$a\n x=0ah\n", {"t.b", "-c", "-u"});
    int rows = 0;
    for (const std::string& l : SplitLines(r.Out))
        if (l.find(" 0xa.") != std::string::npos) ++rows;
    EXPECT_EQ(rows, 1) << r.Out;
}

TEST(Expressions, CompileTimeConstantsBecomeIntegerConstants) {
    // _BufSize is the built-in compile-time constant of value 0.
    EXPECT_EQ(Code(" x=_BufSize"), Lines{"x=0x0;"});
    // The constant takes part in precedence like a literal.
    EXPECT_EQ(Code(" x=a+_BufSize*2"), (Lines{"_d0=0x0;", "_d1=0x2;", "_d0=_d0*_d1;", "_Tmp1=_d0;", "_d0=a;",
                                               "_d1=_Tmp1;", "_d0=_d0+_d1;", "x=_d0;"}));
}

TEST(Expressions, StringLiteralsAreDeclaredOnceEach) {
    for (bool ansi : {false, true}) {
        std::vector<std::string> args = {"t.b", "-c"};
        if (ansi) args.push_back("-A");
        const QzRun r = RunQz(" s$=\"hi\"\n s$=\"\"\n s$=\"a\\\"b\"\n s$=\"hi\"\n", args);
        ASSERT_EQ(r.Status, 0) << r.Out;
        const std::string prefix = ansi ? "char " : "static char ";
        Lines consts;
        for (const std::string& l : r.UserDeclarations())
            if (l.find("_StrConst") != std::string::npos) consts.push_back(l);
        // The empty literal is the built-in _NullStr; a literal used twice is two arrays.
        EXPECT_EQ(consts, (Lines{prefix + "_StrConst1[]=\"hi\";", prefix + "_StrConst2[]=\"a\\\"b\";",
                                 prefix + "_StrConst3[]=\"hi\";"}));
        // Capacity: the characters between the quotes plus the terminating NUL.
        EXPECT_EQ(r.Statement(1)[4], "_a0=_StrConst1;");
        EXPECT_EQ(r.Statement(1)[6], "_TmpVec2._Len=3;");
        EXPECT_EQ(r.Statement(2)[4], "_a0=_NullStr;");
    }
}

TEST(Expressions, ConcatenationChainsTheVectors) {
    const QzRun r = RunQz(" dim a$:string[10]\n dim b$:string[12]\n s$=a$+b$\n", {"t.b", "-c"});
    ASSERT_EQ(r.Status, 0) << r.Out;
    const Lines code = r.Statement(3);
    const Lines source(code.begin() + 4, code.end());
    EXPECT_EQ(source, (Lines{"_a0=a_Str;", "_TmpVec2._Ptr=_a0;", "_TmpVec2._Len=10;", "_TmpVec2._Lnk=0;",
                             "_a0=b_Str;", "_TmpVec3._Ptr=_a0;", "_TmpVec3._Len=12;", "_TmpVec3._Lnk=0;",
                             "_a0=&_TmpVec3;", "_TmpVec2._Lnk=_a0;", "_MovStr(&_TmpVec1,&_TmpVec2);"}));
}

TEST(Expressions, ArrayElements) {
    const CodeCase cases[] = {
        {" x=la(i)", {"_a0=la;", "_d0=i;", "_d0--;", "_d0=_d0*4;", "*((long*)&_a0)=(long)_a0+_d0;",
                      "_TmpVec1._Ptr=_a0;", "_d0=*((long*)_TmpVec1._Ptr);", "x=_d0;"}},
        // A byte array needs no multiplication.
        {" x=ba(i)", {"_a0=ba;", "_d0=i;", "_d0--;", "*((long*)&_a0)=(long)_a0+_d0;", "_TmpVec1._Ptr=_a0;",
                      "_d0=*((unsigned char*)_TmpVec1._Ptr);", "x=_d0;"}},
        // The first subscript varies fastest: D1 = 3, E = 4.
        {" x=m2(i,2)", {"_a0=m2;", "_d0=i;", "_d0--;", "_d1=_d0;", "_d0=0x2;", "_d0--;", "_d0=_d0*3*4+4*_d1;",
                        "*((long*)&_a0)=(long)_a0+_d0;", "_TmpVec1._Ptr=_a0;", "_d0=*((long*)_TmpVec1._Ptr);",
                        "x=_d0;"}},
        // D1 = 2, D2 = 3, E = 2.
        {" x=m3(1,2,3)", {"_a0=m3;", "_d0=0x1;", "_d0--;", "_d1=_d0;", "_d0=0x2;", "_d0--;", "_d2=_d0;", "_d0=0x3;",
                          "_d0--;", "_d0=_d2*2*2+_d0*2*3*2;", "_d0=_d0+2*_d1;", "*((long*)&_a0)=(long)_a0+_d0;",
                          "_TmpVec1._Ptr=_a0;", "_d0=*((short*)_TmpVec1._Ptr);", "x=_d0;"}},
        // In a real expression the subscript goes through _d0f.
        {" r=la(i)+r", {"_a0=la;", "_d0f=i;", "_d0=_d0f;", "_d0--;", "_d0=_d0*4;", "*((long*)&_a0)=(long)_a0+_d0;",
                        "_TmpVec1._Ptr=_a0;", "_d0f=*((long*)_TmpVec1._Ptr);", "_d1f=r;", "_d0f=_d0f+_d1f;",
                        "r=_d0f;"}},
    };
    for (const CodeCase& c : cases) EXPECT_EQ(Code(c.Statement), c.Expected) << c.Statement;
}

TEST(Expressions, StringArrayElementsAreVectorsOfTheStringLength) {
    const QzRun r = RunQz(" dim t$(4):string[8]\n s$=t$(3)\n", {"t.b", "-c"});
    ASSERT_EQ(r.Status, 0) << r.Out;
    const Lines code = r.Statement(2);
    const Lines source(code.begin() + 4, code.end());
    EXPECT_EQ(source, (Lines{"_a0=t_Str;", "_d0=0x3;", "_d0--;", "_d0=_d0*8;", "*((long*)&_a0)=(long)_a0+_d0;",
                             "_TmpVec2._Ptr=_a0;", "_TmpVec2._Len=8;", "_TmpVec2._Lnk=0;",
                             "_MovStr(&_TmpVec1,&_TmpVec2);"}));
}

const std::string StructDecls =
    " type pt = px:byte; py:long; pn:string[10]\n"
    " dim s:pt\n"
    " dim q:pt pointer\n"
    " dim p:long pointer\n"
    " dim sp:string[6] pointer\n"
    " dim v:long\n";

TEST(Expressions, MembersAndIndirection) {
    const CodeCase cases[] = {
        // py lies at offset 2 (aligned after the byte).
        {" v=s.py", {"_a0=s;", "_TmpVec1._Ptr=_a0;", "_d0=(long)_TmpVec1._Ptr;", "_d0=_d0+2;",
                     "*((long*)&_TmpVec1._Ptr)=_d0;", "_d0=*((long*)_TmpVec1._Ptr);", "v=_d0;"}},
        {" v=s.py*2", {"_a0=s;", "_TmpVec1._Ptr=_a0;", "_d0=(long)_TmpVec1._Ptr;", "_d0=_d0+2;",
                       "*((long*)&_TmpVec1._Ptr)=_d0;", "_d0=*((long*)_TmpVec1._Ptr);", "_d1=0x2;",
                       "_d0=_d0*_d1;", "v=_d0;"}},
        {" v=[p]", {"*((long*)&_TmpVec1._Ptr)=p;", "_d0=*((long*)_TmpVec1._Ptr);", "v=_d0;"}},
        {" v=[q].py", {"*((long*)&_TmpVec1._Ptr)=q;", "_d0=(long)_TmpVec1._Ptr;", "_d0=_d0+2;",
                       "*((long*)&_TmpVec1._Ptr)=_d0;", "_d0=*((long*)_TmpVec1._Ptr);", "v=_d0;"}},
        // A string member: its offset vector gives the length and link.
        {" s.pn=\"ab\"", {"*((long*)&_a0)=6;", "_TmpVec1._Ptr=_a0;", "_TmpVec1._Len=10;", "_TmpVec1._Lnk=0;",
                          "_a0=s;", "_TmpVec2._Ptr=_a0;", "_d0=(long)_TmpVec2._Ptr;",
                          "_d0=_d0+(long)_TmpVec1._Ptr;", "*((long*)&_TmpVec2._Ptr)=_d0;",
                          "_TmpVec2._Len=_TmpVec1._Len;", "_TmpVec2._Lnk=_TmpVec1._Lnk;", "_a0=_StrConst1;",
                          "_TmpVec3._Ptr=_a0;", "_TmpVec3._Len=3;", "_TmpVec3._Lnk=0;",
                          "_MovStr(&_TmpVec2,&_TmpVec3);"}},
        // A string pointer designates a string of its declared length.
        {" [sp]=\"x\"", {"*((long*)&_TmpVec1._Ptr)=sp;", "_TmpVec1._Len=6;", "_TmpVec1._Lnk=0;",
                         "_a0=_StrConst1;", "_TmpVec2._Ptr=_a0;", "_TmpVec2._Len=2;", "_TmpVec2._Lnk=0;",
                         "_MovStr(&_TmpVec1,&_TmpVec2);"}},
        // A pointer's value is an address: a sum ending in a string pointer is a number.
        {" v=(1+sp)*2", {"_d0=0x1;", "_d1=sp;", "_d0=_d0+_d1;", "_Tmp1=_d0;", "_d0=_Tmp1;", "_d1=0x2;",
                         "_d0=_d0*_d1;", "v=_d0;"}},
    };
    for (const CodeCase& c : cases) {
        const QzRun r = RunQz(StructDecls + c.Statement + "\n", {"t.b", "-c"});
        EXPECT_EQ(r.Status, 0) << c.Statement << "\n" << r.Out;
        EXPECT_EQ(r.Statement(7), c.Expected) << c.Statement;
    }
}

TEST(Expressions, NamesAndLetterCase) {
    // Variables are found only in their own spelling; ERR is errno.
    EXPECT_EQ(Code(" x=ERR"), Lines{"x=errno;"});
    EXPECT_EQ(Error(" print A"), "Undefined symbol");
    // Function names are found in any case: LEN is the built-in len.
    EXPECT_EQ(Error(" x=LEN(s$)"), "Invalid function");
}

TEST(Expressions, ErrorsOfTheParseAndTheGroups) {
    const struct {
        const char* Statement;
        const char* Message;
    } cases[] = {
        {" x=a*-b", "Invalid Expression"},
        {" x=a--b", "Invalid Expression"},
        {" x=a+", "Invalid Expression"},
        {" x=", "Invalid Expression"},
        {" x=a(1)", "Invalid Expression"},       // "(" after a scalar
        {" x=()", "Invalid Expression"},
        {" x=1.2.3", "Invalid Expression"},
        {" x=12345678901", "Invalid Expression"},
        {" x=true+a", "Invalid Expression"},     // a boolean may not
        {" x=s$+1", "Invalid Expression"},
        {" x=a+s$", "Invalid Expression"},
        {" x=la", "Type mismatch or wrong type"}, // a bare array is an operand of its own
        {" x=(a+b", "Unbalanced parens"},
        {" x=a+b)", "Unbalanced parens"},
        {" x=la(1,2)", "Array subscript error"},
        {" x=m2(1)", "Array subscript error"},
        {" x=r&a", "Type mismatch or wrong type"},
        {" x=a&r", "Type mismatch or wrong type"},
        {" x=a|b+r", "Type mismatch or wrong type"}, // real registers in use
        {" x=[a]", "Type mismatch or wrong type"},
        {" x=[zz]", "Undefined symbol"},
        {" x=[", "Invalid Expression"},
        {" print zz", "Undefined symbol"},
        {" x=len(s$)", "Invalid function"},
    };
    for (const auto& c : cases) EXPECT_EQ(Error(c.Statement), c.Message) << c.Statement;
}

TEST(Expressions, ErrorsOfPointersMembersAndLabels) {
    const struct {
        const char* Statement;
        const char* Message;
    } cases[] = {
        {" v=[p", "Syntax Error"},
        {" v=[q].", "Syntax Error"},
        {" v=[q].zz", "Undefined symbol"},
        {" v=[q].v", "Type mismatch or wrong type"},
        {" v=py", "Invalid Expression"},          // a member needs its structure
        {" v=s.qm", "Undefined symbol"},          // qm belongs to another structure
        {" v=here", "Invalid Expression"},        // a label is no operand
        {" v=pt", "Invalid Expression"},          // nor is a structure type
    };
    for (const auto& c : cases) {
        const std::string source = StructDecls + " type qt = qm:long\nhere:\n" + c.Statement + "\n";
        const QzRun r = RunQz(source, {"t.b", "-c"});
        EXPECT_NE(r.Out.find("\r\n" + std::string(c.Message) + " in line 9\r\n"), std::string::npos)
            << c.Statement << "\n" << r.Out;
        EXPECT_EQ(r.Status, 1) << c.Statement;
    }
}

TEST(Expressions, TooManyItems) {
    // x=1+1+...: "{", the operands and operators, "}".
    auto sum = [](int operands) {
        std::string s = " x=1";
        for (int i = 1; i < operands; ++i) s += "+1";
        return s;
    };
    EXPECT_EQ(Error(sum(49)), "");                        // 99 items
    EXPECT_EQ(Error(sum(50)), "Expression too complex");  // 101 items
}

TEST(Expressions, TheExpressionEndsAtTheOperandField) {
    // The blank ends the source; the rest of the line is a syntax error of the statement.
    EXPECT_EQ(Error(" x=a b"), "Syntax Error");
    EXPECT_EQ(Error(" x=a+b c"), "Syntax Error");
    // A trailing comment is not part of the statement.
    EXPECT_EQ(Code(" x=a+b ' note"), (Lines{"_d0=a;", "_d1=b;", "_d0=_d0+_d1;", "x=_d0;"}));
}

// Programs run end to end: the values the generated code computes.
TEST(Expressions, ProgramsComputeTheExpectedValues) {
    const std::string source =
        " x=3\n"
        " y=4\n"
        " print x+y*2\n"
        " print (x+y)*2\n"
        " print x-y-1\n"
        " print -x*2\n"
        " print 7/2\n"
        " print 12&10|1\n"
        " dim r:real\n"
        " r=x+1.5\n"
        " print r\n"
        " dim a(10):long\n"
        " a(2)=7\n"
        " a(3)=a(2)*2+1\n"
        " print a(3)\n"
        " dim m(2,3):long\n"
        " m(2,3)=42\n"
        " m(1,3)=40\n"
        " m(2,1)=2\n"
        " print m(2,3)-m(1,3)+m(2,1)\n"
        " dim c(2,3,4):short\n"
        " c(2,3,4)=17\n"
        " c(1,1,1)=3\n"
        " c(2,1,1)=1\n"
        " print c(2,3,4)+c(1,1,1)+c(2,1,1)\n"
        " s$=\"hi\"\n"
        " t$=s$+\" there\"+\"!\"\n"
        " print t$\n"
        " u$=(\"a\"+\"b\")+(\"c\"+\"d\")\n"
        " print u$\n"
        " type pt = px:byte; py:long; pn:string[10]\n"
        " dim s:pt\n"
        " s.py=5\n"
        " s.px=7\n"
        " s.pn=\"ab\"\n"
        " print s.py*2+s.px\n"
        " print s.pn+\"|\"\n"
        " dim p:long pointer\n"
        " dim w:long\n"
        ".p=(long)&w;\n"
        " [p]=9\n"
        " print w+[p]\n"
        " dim q:pt pointer\n"
        ".q=(long)s;\n"
        " [q].py=44\n"
        " print s.py\n";
    const QzRun r = RunQz(source, {"t.b"});
    ASSERT_EQ(r.Status, 0) << r.Out;
    ASSERT_TRUE(r.Exists("t")) << r.Out;
    EXPECT_EQ(r.Run("t"), Crlf({"11", "14", "-2", "-6", "3", "9", "4.50", "15", "4", "21", "hi there!", "abcd",
                                "17", "ab|", "18", "44"}));
}

} // namespace
