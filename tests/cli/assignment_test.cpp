// Assignment: which C statement each pair of target and source classes gets,
// string and block copies, NextArg, the target checks and the statement errors.
#include <gtest/gtest.h>


#include "qz_run.h"

namespace {

using Lines = std::vector<std::string>;

// Declarations on lines 1-14; the statement under test is line 15.
const std::string Decls =
    " dim x:long\n"
    " dim y:long\n"
    " dim a:long\n"
    " dim b:long\n"
    " dim k:byte\n"
    " dim r:real\n"
    " dim i:long\n"
    " dim fl:boolean\n"
    " dim s$:string[20]\n"
    " dim la(10):long\n"
    " dim ra(5):real\n"
    " dim p:long pointer\n"
    " dim f:file\n"
    " dim lb(10):long\n";
// Must stay one above the number of newline-ended lines in Decls; a dim added there without
// raising this makes both helpers below ask about the wrong line.
constexpr int TestLine = 15;

Lines Code(const std::string& statement, const std::vector<std::string>& extra = {}) {
    return StatementCode(Decls, statement, TestLine, extra);
}

std::string Error(const std::string& statement) { return StatementError(Decls, statement, TestLine); }

// Expected holds the whole generated sequence, compared as a list, so an extra, missing or
// reordered C line fails the case.
struct CodeCase {
    const char* Statement;
    Lines Expected;
};

TEST(Assignment, NumericTargets) {
    // Array cases spell out the address arithmetic. Indexes start at 1, so la(2) is decremented to
    // 1 and multiplied by 4, the size of a long, giving byte offset 4; ra(1) gives (1-1)*8 = 0 for
    // 8-byte reals. The element address is parked in _TmpVec1._Ptr before the value is loaded.
    const CodeCase cases[] = {
        {" x=5", {"x=0x5;"}},
        {" r=2.5", {"r=2.5;"}},
        {" fl=true", {"fl=1;"}},
        {" fl=false", {"fl=0;"}},
        {" x=y", {"x=y;"}},
        // Different types go through the register.
        {" x=k", {"_d0=k;", "x=_d0;"}},
        {" r=i", {"_d0=i;", "r=_d0;"}},
        {" i=r", {"_d0f=r;", "i=_d0f;"}},
        {" x=a+b", {"_d0=a;", "_d1=b;", "_d0=_d0+_d1;", "x=_d0;"}},
        {" x=a+1.5", {"_d0f=a;", "_d1f=1.5;", "_d0f=_d0f+_d1f;", "x=_d0f;"}},
        // A pointer is stored through a long view of itself.
        {" p=x", {"_d0=x;", "*((long*)&p)=_d0;"}},
        {" p=0", {"_d0=0x0;", "*((long*)&p)=_d0;"}},
        {" x=p", {"_d0=p;", "x=_d0;"}},
        // An array name is its address.
        {" x=la+0", {"_d0=(long)la;", "_d1=0x0;", "_d0=_d0+_d1;", "x=_d0;"}},
        {" la(2)=x", {"_a0=la;", "_d0=0x2;", "_d0--;", "_d0=_d0*4;", "*((long*)&_a0)=(long)_a0+_d0;",
                      "_TmpVec1._Ptr=_a0;", "_d0=x;", "*((long*)_TmpVec1._Ptr)=_d0;"}},
        {" la(2)=5", {"_a0=la;", "_d0=0x2;", "_d0--;", "_d0=_d0*4;", "*((long*)&_a0)=(long)_a0+_d0;",
                      "_TmpVec1._Ptr=_a0;", "_d0=0x5;", "*((long*)_TmpVec1._Ptr)=_d0;"}},
        {" ra(1)=r", {"_a0=ra;", "_d0f=0x1;", "_d0=_d0f;", "_d0--;", "_d0=_d0*8;", "*((long*)&_a0)=(long)_a0+_d0;",
                      "_TmpVec1._Ptr=_a0;", "_d0f=r;", "*((double*)_TmpVec1._Ptr)=_d0f;"}},
        {" x=la(1)", {"_a0=la;", "_d0=0x1;", "_d0--;", "_d0=_d0*4;", "*((long*)&_a0)=(long)_a0+_d0;", "_TmpVec1._Ptr=_a0;",
                      "_d0=*((long*)_TmpVec1._Ptr);", "x=_d0;"}},
        {" let x=5", {"x=0x5;"}},
        {" x:=5", {"x=0x5;"}},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the streamed statement tells which
    // row failed.
    for (const CodeCase& c : cases) EXPECT_EQ(Code(c.Statement), c.Expected) << c.Statement;
}

TEST(Assignment, StringTargetsCopyThroughMovStr) {
    // The target's length 20 is its declared capacity, which bounds what _MovStr may write. The
    // source's length 3 is the two characters of the literal and its NUL.
    EXPECT_EQ(Code(" s$=\"hi\""),
              (Lines{"_a0=s_Str;", "_TmpVec1._Ptr=_a0;", "_TmpVec1._Len=20;", "_TmpVec1._Lnk=0;", "_a0=_StrConst1;",
                     "_TmpVec2._Ptr=_a0;", "_TmpVec2._Len=3;", "_TmpVec2._Lnk=0;", "_MovStr(&_TmpVec1,&_TmpVec2);"}));
    // NextArg needs no source vector: _MovArg fills the target directly and advances _ArgNum, so
    // each execution consumes one argument.
    EXPECT_EQ(Code(" s$=NextArg"),
              (Lines{"_a0=s_Str;", "_TmpVec1._Ptr=_a0;", "_TmpVec1._Len=20;", "_TmpVec1._Lnk=0;",
                     "_MovArg(&_TmpVec1,_ArgList);"}));
}

TEST(Assignment, ArraysAndStructuresAreCopiedByteByByte) {
    // Tail common to every block copy. Both addresses are stepped through a long view, so they
    // move by one byte whatever the type copied, and _BlkCnt must hold the size in bytes, not in
    // elements.
    const Lines loop = {"while (_BlkCnt)",
                        "{",
                        "*((unsigned char*)_DestAddr)=*((unsigned char*)_SrcAddr);",
                        "*((long*)&_DestAddr)=(long)_DestAddr+1;",
                        "*((long*)&_SrcAddr)=(long)_SrcAddr+1;",
                        "_BlkCnt--;",
                        "}"};
    // Takes head by value because it appends to it; loop stays unchanged for the next expectation.
    auto with = [&](Lines head) {
        head.insert(head.end(), loop.begin(), loop.end());
        return head;
    };
    // 40 is 10 elements of 4 bytes.
    EXPECT_EQ(Code(" lb=la"), with({"_DestAddr=lb;", "_SrcAddr=la;", "_BlkCnt=40;"}));
    // The copy must come out the same with and without -A.
    for (bool ansi : {false, true}) {
        std::vector<std::string> args = {"t.b", "-c"};
        if (ansi) args.push_back("-A");
        // TYPE pt = x:byte; y:long gives y offset 2 and the structure size 6.
        const QzRun r = RunQz(" type pt = px:byte; py:long\n dim s:pt\n dim t:pt\n t=s\n", args);
        // Stops the test here on a failed compile, since there would be no generated statement
        // worth comparing.
        ASSERT_EQ(r.Status, 0) << r.Out;
        EXPECT_EQ(r.Statement(4), with({"_DestAddr=t;", "_SrcAddr=s;", "_BlkCnt=6;"}));
    }
}

TEST(Assignment, UndeclaredNamesAreDeclaredAutomatically) {
    const QzRun r = RunQz(" n=1\n t$=\"ab\"\n", {"t.b", "-c"});
    ASSERT_EQ(r.Status, 0) << r.Out;
    // Each declaration stands between empty lines after its heading.
    const Lines decls = r.UserDeclarations();
    // The bounds keep i-2 and i+1 inside the list, and writing the limit as i + 1 < size avoids
    // unsigned wraparound when the list is empty. The first matching line decides the result.
    auto declared = [&](const std::string& line) {
        for (size_t i = 2; i + 1 < decls.size(); ++i)
            if (decls[i] == line)
                return decls[i - 2] == "" && decls[i - 1] == "/*Automatic Variable Declaration*/" &&
                       decls[i + 1] == "";
        return false;
    };
    EXPECT_TRUE(declared("static long n;")) << r.CFile;
    // A string declared automatically, with no length given, gets 32 bytes.
    EXPECT_TRUE(declared("unsigned char t_Str[32];")) << r.CFile;
    EXPECT_EQ(r.Statement(1), Lines{"n=0x1;"});
    // Without automatic declaration the name is unknown.
    const QzRun d = RunQz(" n=1\n", {"t.b", "-c", "-d"});
    EXPECT_NE(d.Out.find("Undefined symbol in line 1"), std::string::npos) << d.Out;
}

TEST(Assignment, Errors) {
    // Numbers and booleans do not mix in either direction, and a whole array cannot be paired with
    // a scalar: x=la is refused here although x=la+0 is accepted in NumericTargets. A missing
    // expression after = is an Invalid Expression, while a leftover token after a complete one is
    // a Syntax Error.
    const struct {
        const char* Statement;
        const char* Message;
    } cases[] = {
        {" a+b=1", "Invalid target"},
        {" 3=x", "Invalid Expression"},
        {" \"ab\"=s$", "Invalid Expression"},
        {" (a+b)=1", "Invalid target"},
        {" NextArg=s$", "Invalid target"},
        {" _Tmp1=5", "Invalid target"},
        {" f=1", "Invalid target"},
        {" x=1 2", "Syntax Error"},
        {" x 5", "Syntax Error"},
        {" x", "Syntax Error"},
        {" x=NextArg", "Type mismatch or wrong type"},
        {" s$=5", "Type mismatch or wrong type"},
        {" x=s$", "Type mismatch or wrong type"},
        {" fl=1", "Type mismatch or wrong type"},
        {" x=fl", "Type mismatch or wrong type"},
        {" la=x", "Type mismatch or wrong type"},
        {" x=la", "Type mismatch or wrong type"},
        {" len=5", "Invalid target"},
        {" x=", "Invalid Expression"},
    };
    for (const auto& c : cases) EXPECT_EQ(Error(c.Statement), c.Message) << c.Statement;
}

TEST(Assignment, ProgramsAssignAndCopy) {
    // Sources are changed after each block copy to show that the copy is independent: a(3)=0
    // leaves b(3) at 30, so the sum prints 30, and s.py=0 leaves t.py at -4. For the conversions,
    // 300 stored in a byte is 300-256 = 44, 300/8 prints as 37.50 with two decimals, and storing
    // 37.5 in the long x drops the fraction.
    const std::string source =
        " dim k:byte\n"
        " dim r:real\n"
        " x=300\n"
        " k=x\n"
        " print k\n"
        " r=x\n"
        " r=r/8\n"
        " print r\n"
        " x=r\n"
        " print x\n"
        " dim a(3):long\n"
        " dim b(3):long\n"
        " a(1)=10\n"
        " a(2)=20\n"
        " a(3)=a(1)+a(2)\n"
        " b=a\n"
        " a(3)=0\n"
        " print b(3)+a(3)\n"
        " type pt = px:byte; py:long; pn:string[6]\n"
        " dim s:pt\n"
        " dim t:pt\n"
        " s.py=-4\n"
        " s.pn=\"abcdefgh\"\n"
        " t=s\n"
        " s.py=0\n"
        " print t.py\n"
        " print t.pn\n"
        " s$=\"one\"\n"
        " t$=s$+\"-\"+s$\n"
        " print t$\n";
    // No -c here, unlike the other tests, because the resulting program is run below.
    const QzRun r = RunQz(source, {"t.b"});
    ASSERT_EQ(r.Status, 0) << r.Out;
    // A byte keeps the low 8 bits; a string keeps what fits in its capacity.
    EXPECT_EQ(r.Run("t"), Crlf({"44", "37.50", "37", "30", "-4", "abcdef", "one-one"}));
}

} // namespace
