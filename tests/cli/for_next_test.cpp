// Counted FOR loops: the exit test chosen from the limit and the step, the
// increments, the shared loop vectors, automatic declaration and the errors.
#include <gtest/gtest.h>

#include <algorithm>

#include "qz_run.h"

namespace {

using Lines = std::vector<std::string>;

const std::string Decls = " dim i:long\n dim n:long\n dim k:long\n";   // lines 1-3

// For carries neither the leading blank nor the line end; the test adds both along with the
// closing next. The two code lists must match in full, so an extra or missing emitted line fails
// the case.
struct ForCase {
    std::string For;   // line 4; "next" follows on line 5
    Lines ForCode;
    Lines NextCode;
};

// The order of the expected lines matters: start value, limit and step are stored above _Lbl1, and
// the jump back lands on _Lbl1, so they are evaluated once while the exit test runs before each
// pass. A constant limit or step is written straight into the code. When the sign of the step is
// known, one comparison is enough; a step held in _LopVec1 needs two, of which only the one
// matching its sign can leave the loop.
TEST(ForNext, ExitTestForEveryStepAndLimit) {
    // _Lbl2 stands before the increment and _Lbl3 behind the backward jump, so a jump to the first
    // goes on with the next value and a jump to the second leaves the loop.
    const Lines plusOne = {"_Lbl2:;", "i++;", "goto _Lbl1;", "_Lbl3:;"};
    // The step is added from the loop vector, not from k, so a change of k inside the body would
    // not alter a running loop.
    const Lines varStep = {"_Lbl2:;", "i=i+_LopVec1._Step;", "goto _Lbl1;", "_Lbl3:;"};
    const std::vector<ForCase> cases = {
        // omitted step, constant limit: no _Limit assignment
        {"for i = 1 to 10", {"i=0x1;", "_Lbl1:;", "if (i>0xa) goto _Lbl3;"}, plusOne},
        {"for i = 1 to n", {"i=0x1;", "_LopVec1._Limit=n;", "_Lbl1:;", "if (i>_LopVec1._Limit) goto _Lbl3;"}, plusOne},
        {"for i = 1 to 10 step 2", {"i=0x1;", "_Lbl1:;", "if (i>0xa) goto _Lbl3;"},
         {"_Lbl2:;", "i=i+0x2;", "goto _Lbl1;", "_Lbl3:;"}},
        {"for i = n to k step 3", {"i=n;", "_LopVec1._Limit=k;", "_Lbl1:;", "if (i>_LopVec1._Limit) goto _Lbl3;"},
         {"_Lbl2:;", "i=i+0x3;", "goto _Lbl1;", "_Lbl3:;"}},
        // a constant with the sign bit set counts down
        {"for i = 10 to 1 step $FFFFFFFF", {"i=0xa;", "_Lbl1:;", "if (i<0x1) goto _Lbl3;"},
         {"_Lbl2:;", "i=i+0xffffffff;", "goto _Lbl1;", "_Lbl3:;"}},
        {"for i = 10 to n step $FFFFFFFE", {"i=0xa;", "_LopVec1._Limit=n;", "_Lbl1:;", "if (i<_LopVec1._Limit) goto _Lbl3;"},
         {"_Lbl2:;", "i=i+0xfffffffe;", "goto _Lbl1;", "_Lbl3:;"}},
        // eight digits but no sign bit: counts up
        {"for i = 1 to 10 step $7FFFFFFF", {"i=0x1;", "_Lbl1:;", "if (i>0xa) goto _Lbl3;"},
         {"_Lbl2:;", "i=i+0x7fffffff;", "goto _Lbl1;", "_Lbl3:;"}},
        {"for i = 1 to n step k",
         {"i=0x1;", "_LopVec1._Limit=n;", "_LopVec1._Step=k;", "_Lbl1:;",
          "if ((_LopVec1._Step>=0) && (i>_LopVec1._Limit)) goto _Lbl3;",
          "if ((_LopVec1._Step<0) && (i<_LopVec1._Limit)) goto _Lbl3;"},
         varStep},
        {"for i = 10 to 1 step k",
         {"i=0xa;", "_LopVec1._Step=k;", "_Lbl1:;", "if ((_LopVec1._Step>=0) && (i>0x1)) goto _Lbl3;",
          "if ((_LopVec1._Step<0) && (i<0x1)) goto _Lbl3;"},
         varStep},
        // -1 is 0-1, computed at run time: the sign is not known
        {"for i = 10 to 1 step -1",
         {"i=0xa;", "_d0=0x0;", "_d1=0x1;", "_d0=_d0-_d1;", "_LopVec1._Step=_d0;", "_Lbl1:;",
          "if ((_LopVec1._Step>=0) && (i>0x1)) goto _Lbl3;", "if ((_LopVec1._Step<0) && (i<0x1)) goto _Lbl3;"},
         varStep},
        // computed start and limit
        {"for i = n+1 to n*2",
         {"_d0=n;", "_d1=0x1;", "_d0=_d0+_d1;", "i=_d0;", "_d0=n;", "_d1=0x2;", "_d0=_d0*_d1;",
          "_LopVec1._Limit=_d0;", "_Lbl1:;", "if (i>_LopVec1._Limit) goto _Lbl3;"},
         plusOne},
    };
    // A failed compile ends the whole test, as there is no code to compare; a mere difference in
    // the code is reported with its FOR text and the remaining cases still run.
    for (const ForCase& c : cases) {
        QzRun run = RunQz(Decls + " " + c.For + "\n next\n", {"t.b", "-c"});
        ASSERT_EQ(run.Status, 0) << c.For << "\n" << run.Out;
        EXPECT_EQ(run.Statement(4), c.ForCode) << c.For;
        EXPECT_EQ(run.Statement(5), c.NextCode) << c.For;
    }
}

// Element operands are read through their vectors inside the FOR's own lines.
TEST(ForNext, ElementOperandsAreReadThroughTheirVectors) {
    QzRun run = RunQz(Decls + " dim m(5):long\n for i = m(1) to m(2) step m(3)\n next\n", {"t.b", "-c"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    const Lines code = run.Statement(5);
    const Lines expected = {"i=*((long*)_TmpVec1._Ptr);", "_LopVec1._Limit=*((long*)_TmpVec2._Ptr);",
                            "_LopVec1._Step=*((long*)_TmpVec3._Ptr);", "_Lbl1:;",
                            "if ((_LopVec1._Step>=0) && (i>_LopVec1._Limit)) goto _Lbl3;",
                            "if ((_LopVec1._Step<0) && (i<_LopVec1._Limit)) goto _Lbl3;"};
    // each value line follows the element's address code, in this order
    size_t at = 0;
    // This looks for an ordered subsequence: address lines in between are skipped, and the
    // position never moves back. Once a line is missing, the position stays at the end and the
    // lines after it are reported too.
    for (const std::string& line : expected) {
        while (at < code.size() && code[at] != line) ++at;
        EXPECT_LT(at, code.size()) << line << "\n" << ::testing::PrintToString(code);
    }
    // Guards the iterator arithmetic below, which would be undefined on fewer than three lines.
    ASSERT_GE(code.size(), 3u);
    // Nothing but the label and the two tests may come last, so the elements are read before the
    // loop starts and not again on each pass.
    EXPECT_EQ(Lines(code.end() - 3, code.end()), Lines(expected.end() - 3, expected.end()));
}

TEST(ForNext, NextWithTheLoopVariableAndNesting) {
    QzRun run = RunQz(Decls + " for i = 1 to 3\n for k = 1 to 2\n next k\n next i\n", {"t.b", "-c"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    EXPECT_EQ(run.Statement(5), (Lines{"k=0x1;", "_Lbl4:;", "if (k>0x2) goto _Lbl6;"}));
    EXPECT_EQ(run.Statement(6), (Lines{"_Lbl5:;", "k++;", "goto _Lbl4;", "_Lbl6:;"}));
    EXPECT_EQ(run.Statement(7), (Lines{"_Lbl2:;", "i++;", "goto _Lbl1;", "_Lbl3:;"}));
}

TEST(ForNext, ContinueIfAndExitIfInsideTheLoop) {
    QzRun run = RunQz(Decls + " for i = 1 to 10\n continue if i=2\n exitif i=5\n next\n", {"t.b", "-c"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    // The comparison leaves 0xff or 0 in _d0, which is or-ed into the cleared _True. With i at 2,
    // _True becomes 0xff, the jump to _Lbl2 is taken and i goes on to 3.
    const Lines cond2 = {"_True=0;", "_d0=i;", "_d1=0x2;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;"};
    Lines cont = cond2;
    cont.push_back("if (_True) goto _Lbl2;");   // the increment still runs
    EXPECT_EQ(run.Statement(5), cont);
    Lines exit = {"_True=0;", "_d0=i;", "_d1=0x5;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;",
                  "if (_True) goto _Lbl3;"};   // past next's backward jump
    EXPECT_EQ(run.Statement(6), exit);
    EXPECT_EQ(run.Statement(7), (Lines{"_Lbl2:;", "i++;", "goto _Lbl1;", "_Lbl3:;"}));
}

// Compares whole lines, so a declaration with another prefix is not counted. The cast gives the
// unsigned type that the expected 1u and 2u are compared with.
size_t CountLine(const Lines& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST(ForNext, LoopVectorsAreSharedPerVariableName) {
    const std::string source = Decls + " for i = 1 to n\n next\n for k = 1 to n\n next\n for i = 2 to n\n next\n";
    for (bool ansi : {false, true}) {
        QzRun run = RunQz(source, ansi ? std::vector<std::string>{"t.b", "-c", "-A"} : std::vector<std::string>{"t.b", "-c"});
        ASSERT_EQ(run.Status, 0) << run.Out;
        const Lines decl = run.UserDeclarations();
        const std::string prefix = ansi ? "" : "static ";
        EXPECT_EQ(CountLine(decl, prefix + "_loopvec _LopVec1;"), 1u);
        EXPECT_EQ(CountLine(decl, prefix + "_loopvec _LopVec2;"), 1u);
        EXPECT_EQ(CountLine(decl, prefix + "_loopvec _LopVec3;"), 0u);
        EXPECT_EQ(CountLine(decl, "/*For Loop Vector*/"), 2u);
        // Index 1 is the limit assignment, since the start value is stored at index 0.
        EXPECT_EQ(run.Statement(6)[1], "_LopVec2._Limit=n;");
        EXPECT_EQ(run.Statement(8)[1], "_LopVec1._Limit=n;");
    }
}

// A subroutine body may declare its loop variable automatically: a global long.
TEST(ForNext, UndeclaredLoopVariableInASubroutine) {
    QzRun run = RunQz(" gosub s\n end\ns\n for x = 1 to 2\n next\n return\n", {"t.b", "-c"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    const Lines decl = run.UserDeclarations();
    const Lines expected = {"", "/*Automatic Variable Declaration*/", "static long x;", ""};
    // The four lines must follow one another directly, but may stand anywhere among the
    // declarations.
    EXPECT_NE(std::search(decl.begin(), decl.end(), expected.begin(), expected.end()), decl.end())
        << ::testing::PrintToString(decl);
    EXPECT_EQ(run.Statement(4), (Lines{"x=0x1;", "_Lbl1:;", "if (x>0x2) goto _Lbl3;"}));
}

TEST(ForNext, UndeclaredLoopVariableBecomesALong) {
    for (bool ansi : {false, true}) {
        // The same outside a subroutine, in both output modes; next x must also find the variable
        // that the FOR has just declared.
        QzRun run = RunQz(" for x = 1 to 3\n next x\n", ansi ? std::vector<std::string>{"t.b", "-c", "-A"}
                                                              : std::vector<std::string>{"t.b", "-c"});
        ASSERT_EQ(run.Status, 0) << run.Out;
        const Lines decl = run.UserDeclarations();
        const Lines expected = {"", "/*Automatic Variable Declaration*/", ansi ? "long x;" : "static long x;", ""};
        EXPECT_NE(std::search(decl.begin(), decl.end(), expected.begin(), expected.end()), decl.end())
            << ::testing::PrintToString(decl);
        EXPECT_EQ(run.Statement(1), (Lines{"x=0x1;", "_Lbl1:;", "if (x>0x3) goto _Lbl3;"}));
    }
}

// Line counts from the top of the whole source, including the three lines of Decls.
struct ErrorCase {
    std::string Body;   // from line 4
    int Line;
    std::string Message;
    // The default lets a row leave the options out; only the -d row, where automatic declaration
    // is refused, sets them.
    std::vector<std::string> Options = {};
};

TEST(ForNext, Errors) {
    std::string many;
    for (int v = 1; v <= 41; ++v) many += " for v" + std::to_string(v) + " = 1 to 2\n next\n";
    const std::vector<ErrorCase> cases = {
        {" for = 1 to 3\n", 4, "Syntax Error"},
        {" for 1 to 3\n", 4, "Syntax Error"},
        {" for\n", 4, "Syntax Error"},
        {" for abcdefghijklmnopqrstuvwxyz123 = 1 to 3\n", 4, "Invalid symbol name"},   // 29 characters
        {" for x$ = 1 to 3\n", 4, "Undefined symbol"},
        {" for x = 1 to 3\n next\n", 4, "Undefined symbol", {"-d"}},
        {" dim s$ as string[8]\n for s$ = 1 to 3\n next\n", 5, "Type mismatch or wrong type"},
        {" dim r:real\n for r = 1 to 3\n next\n", 5, "Type mismatch or wrong type"},
        {" for i = 1 to 2.5\n next\n", 4, "Type mismatch or wrong type"},
        {" for i = 1 to 3 step 0.5\n next\n", 4, "Type mismatch or wrong type"},
        {" for i 1 to 3\n next\n", 4, "Syntax Error"},
        {" for i = 1 until 3\n next\n", 4, "Syntax Error"},
        {" for i = 1 to 3 by 2\n next\n", 4, "Syntax Error"},
        {" next\n", 4, "Unbalanced control structure"},
        {" for i = 1 to 3\n next k\n", 5, "Unbalanced control structure"},
        {" for i = 1 to 3\n next I\n", 5, "Unbalanced control structure"},   // names are compared exactly
        {" for i = 1 to 3\n if i=1\n next\n", 6, "Unbalanced control structure"},
        {" while i=1\n next\n", 5, "Unbalanced control structure"},
        {many, 84, "No more temps available"},
    };
    for (const ErrorCase& c : cases) {
        std::vector<std::string> args = {"t.b", "-c"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        QzRun run = RunQz(Decls + c.Body, args);
        // Only the expected report has to be present. Rows that leave a loop open or go on after
        // the error may produce further reports without failing.
        EXPECT_NE(run.Out.find(c.Message + " in line " + std::to_string(c.Line) + "\r\n"), std::string::npos)
            << c.Body << "\n" << run.Out;
        EXPECT_EQ(run.Status, 1) << c.Body;
    }
}

// A FOR or counted LOOP that fails after it was opened stays open as what it is,
// so its own closer still pairs with it: one error, not a cascade.
TEST(ForNext, FailedOpenersStillPairWithTheirClosers) {
    const std::vector<std::string> bodies = {
        " dim r:real\n for r = 1 to 3\n next\n",
        " for i = 1 to 2.5\n next i\n",
        " for i = 1 to 3 step\n next\n",
        " dim s$ as string[8]\n loop count = s$\n endloop\n loop count = 2\n endloop\n",
    };
    for (const std::string& body : bodies) {
        QzRun run = RunQz(Decls + body, {"t.b", "-c"});
        // The line end in front of the 1 matters: without it, a total such as 11 would match as
        // well.
        EXPECT_NE(run.Out.find("\r\n1 error(s)\r\n"), std::string::npos) << body << "\n" << run.Out;
        EXPECT_EQ(run.Out.find("Unbalanced"), std::string::npos) << body << "\n" << run.Out;
    }
    // the counted loop after the failed one is again the outermost
    QzRun run = RunQz(Decls + bodies[3], {"t.b", "-c"});
    EXPECT_EQ(run.Statement(7), (Lines{"_d0=0x2;", "_LoopCtr[1]=_d0;", "_Lbl1:;"}));
}

TEST(ForNext, OpenLoopIsReportedWithItsLine) {
    QzRun run = RunQz(Decls + " for i = 1 to 3\n", {"t.b"});
    EXPECT_NE(run.Out.find("Unbalanced control structure in line 4\r\n1 error(s)\r\n"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Status, 1);
    EXPECT_FALSE(run.Exists("t"));
}

} // namespace
