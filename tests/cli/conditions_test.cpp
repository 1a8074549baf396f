// Conditions: the comparison lines, the and/or folding into _True, and the
// comparison errors.
#include <gtest/gtest.h>

#include "qz_run.h"

namespace {

using Lines = std::vector<std::string>;

const std::string Decls =
    " dim a:long\n dim b:long\n dim c:long\n dim d:long\n dim x:long\n dim y:long\n"
    " dim r:real\n dim s$ as string[20]\n dim flag:boolean\n";
constexpr int CondLine = 10;   // the line after the declarations

// Code leaves out the closing jump, which is the same for each case and is appended by the test
// loop.
struct CondCase {
    std::string Condition;
    Lines Code;   // what "if" + condition emits, up to its test of _True
};

// A comparison leaves 0xff or 0 in _d0, and that is folded into _True. _True starts at 0 and the
// first result is always or-ed in, since 0|x is x; later results use & for and, | for or. With a=1
// true and a second condition false, an and gives 0xff&0, which is 0.
TEST(Conditions, ComparisonLinesAndFolding) {
    // The load, load and compare lines for a=1 without the fold, so that the last case can end
    // them with & instead of |.
    const Lines numericA1 = {"_d0=a;", "_d1=0x1;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;"};
    // Folding has no precedence. For a=1 or b=2 and c=3 with only a=1 true, the steps are 0xff,
    // 0xff|0 and then 0xff&0, so the result is false, although C precedence would make it true.
    // Real operands move to _d0f and _d1f, but the result still lands in _d0, so the fold is
    // unchanged. String comparisons keep the source operator and test the result of _CmpStr
    // against 1. A literal's length includes its NUL, so "ab" has 3.
    const std::vector<CondCase> cases = {
        {"a=1", {"_True=0;", "_d0=a;", "_d1=0x1;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;",
                 "_True=_True|_d0;"}},
        {"a<b and c>=d",
         {"_True=0;", "_d0=a;", "_d1=b;", "if (_d0 < _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;",
          "_d0=c;", "_d1=d;", "if (_d0 >= _d1) _d0=0xff;", "else _d0=0;", "_True=_True&_d0;"}},
        // strictly left to right: (a=1 or b=2) and c=3
        {"a=1 or b=2 and c=3",
         {"_True=0;", "_d0=a;", "_d1=0x1;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;",
          "_d0=b;", "_d1=0x2;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;",
          "_d0=c;", "_d1=0x3;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True&_d0;"}},
        // a and b or c: the or folds into the result of the and
        {"a=1 and b=2 or c=3",
         {"_True=0;", "_d0=a;", "_d1=0x1;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;",
          "_d0=b;", "_d1=0x2;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True&_d0;",
          "_d0=c;", "_d1=0x3;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;"}},
        // no register result in a condition: the sum goes to a temporary
        {"x+1>y", {"_True=0;", "_d0=x;", "_d1=0x1;", "_d0=_d0+_d1;", "_Tmp1=_d0;", "_d0=_Tmp1;", "_d1=y;",
                   "if (_d0 > _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;"}},
        {"r<2", {"_True=0;", "_d0f=r;", "_d1f=0x2;", "if (_d0f < _d1f) _d0=0xff;", "else _d0=0;",
                 "_True=_True|_d0;"}},
        // a real on the right also moves the whole comparison to the real registers
        {"a<>r", {"_True=0;", "_d0f=a;", "_d1f=r;", "if (_d0f != _d1f) _d0=0xff;", "else _d0=0;",
                  "_True=_True|_d0;"}},
        {"a<=b", {"_True=0;", "_d0=a;", "_d1=b;", "if (_d0 <= _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;"}},
        {"s$=\"ab\"",
         {"_True=0;", "_a0=s_Str;", "_TmpVec1._Ptr=_a0;", "_TmpVec1._Len=20;", "_TmpVec1._Lnk=0;",
          "_a0=_StrConst1;", "_TmpVec2._Ptr=_a0;", "_TmpVec2._Len=3;", "_TmpVec2._Lnk=0;",
          "_d0=_CmpStr(&_TmpVec1,&_TmpVec2);", "if (_d0 == 1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;"}},
        {"s$<\"ab\"",
         {"_True=0;", "_a0=s_Str;", "_TmpVec1._Ptr=_a0;", "_TmpVec1._Len=20;", "_TmpVec1._Lnk=0;",
          "_a0=_StrConst1;", "_TmpVec2._Ptr=_a0;", "_TmpVec2._Len=3;", "_TmpVec2._Lnk=0;",
          "_d0=_CmpStr(&_TmpVec1,&_TmpVec2);", "if (_d0 < 1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;"}},
        {"flag", {"_True=0;", "_d0=flag;", "_d1=1;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;"}},
        {"flag<>false",
         {"_True=0;", "_d0=flag;", "_d1=0;", "if (_d0 != _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;"}},
        {"flag=true and a=1",
         {"_True=0;", "_d0=flag;", "_d1=1;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;",
          numericA1[0], numericA1[1], numericA1[2], numericA1[3], "_True=_True&_d0;"}},
    };
    for (const CondCase& c : cases) {
        QzRun run = RunQz(Decls + " if " + c.Condition + "\n endif\n", {"t.b", "-c"});
        ASSERT_EQ(run.Status, 0) << c.Condition << "\n" << run.Out;
        Lines expected = c.Code;
        // Each condition is compiled in its own run, so the jump past the block always uses the
        // first label, _Lbl1.
        expected.push_back("if (_True==0) goto _Lbl1;");
        EXPECT_EQ(run.Statement(CondLine), expected) << c.Condition;
    }
}

// Both sums use _Tmp1. The second may overwrite it because the first comparison has already been
// folded into _True.
TEST(Conditions, EveryComparisonStartsWithFreshTemporaries) {
    QzRun run = RunQz(Decls + " if x+1>y or a+b=c\n endif\n", {"t.b", "-c"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    const Lines expected = {"_True=0;", "_d0=x;", "_d1=0x1;", "_d0=_d0+_d1;", "_Tmp1=_d0;", "_d0=_Tmp1;",
                            "_d1=y;", "if (_d0 > _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;",
                            "_d0=a;", "_d1=b;", "_d0=_d0+_d1;", "_Tmp1=_d0;", "_d0=_Tmp1;", "_d1=c;",
                            "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;",
                            "if (_True==0) goto _Lbl1;"};
    EXPECT_EQ(run.Statement(CondLine), expected);
}

struct ErrorCase {
    std::string Condition;
    std::string Message;
};

TEST(Conditions, ComparisonErrors) {
    // A boolean can be tested for equality or inequality but has no order, so < and <= are
    // rejected. Mixing a boolean or a string with a number is a type mismatch, even for flag=1.
    const std::vector<ErrorCase> cases = {
        {"flag<true", "Invalid Expression"},
        {"flag<=true", "Invalid Expression"},
        {"a b", "Invalid Expression"},        // no relational operator
        {"a>>b", "Invalid Expression"},
        {"s$=5", "Type mismatch or wrong type"},
        {"a=s$", "Type mismatch or wrong type"},
        {"flag=1", "Type mismatch or wrong type"},
        {"a=flag", "Type mismatch or wrong type"},
        {"m=m", "Invalid Expression"},        // two arrays
        {"a=1 and", "Invalid Expression"},   // nothing after and
    };
    for (const ErrorCase& c : cases) {
        const std::string source = Decls + " dim m(3):long\n if " + c.Condition + "\n endif\n";
        QzRun run = RunQz(source, {"t.b", "-c"});
        // The offending source line is echoed along with the message, and both are checked.
        EXPECT_NE(run.Out.find(" if " + c.Condition + "\r\n"), std::string::npos) << c.Condition << run.Out;
        EXPECT_NE(run.Out.find(c.Message + " in line 11\r\n"), std::string::npos) << c.Condition << "\n" << run.Out;
        EXPECT_EQ(run.Status, 1) << c.Condition;
    }
}

// Forms and objects have no value to compare: rejected like arrays rather than
// folding whatever _d0 held into _True.
TEST(Conditions, FormsAndObjectsAreNotComparable) {
    for (const std::string cond : {"f=f", "b=b", "b=1", "f<>0"}) {
        const std::string source = " dim f as form msg_box [1, 2]\n dim b as object nb_btn [10, 20]\n if " + cond +
                                   "\n endif\n";
        QzRun run = RunQz(source, {"t.b", "-c", "-x"});
        EXPECT_NE(run.Out.find("Invalid Expression in line 3\r\n"), std::string::npos) << cond << "\n" << run.Out;
        EXPECT_EQ(run.Status, 1) << cond;
    }
}

} // namespace
