// Block structures: the labels and jumps each statement emits, the control
// stack rules and their errors, and the report of structures left open.
#include <gtest/gtest.h>

#include "qz_run.h"

namespace {

using Lines = std::vector<std::string>;

// The condition a=1 (a a long), as compiled into _True.
const Lines A1 = {"_True=0;", "_d0=a;", "_d1=0x1;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;"};
// Differs from A1 only in the constant, so a body with two conditions shows which of them was
// compiled into which statement.
const Lines A2 = {"_True=0;", "_d0=a;", "_d1=0x2;", "if (_d0 == _d1) _d0=0xff;", "else _d0=0;", "_True=_True|_d0;"};

// Joins into a copy and leaves both arguments unchanged, so A1 and A2 can be shared by all tests.
// Calls are nested to put a label in front of a condition and a jump behind it.
Lines Cat(const Lines& a, const Lines& b) {
    Lines r = a;
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

// A source whose first line declares a; the statements follow from line 2.
QzRun Compile(const std::string& body, const std::vector<std::string>& args = {"t.b", "-c"}) {
    return RunQz(" dim a:long\n" + body, args);
}

struct StatementCase {
    int Line;
    Lines Code;
};

// Compares only the lines that are listed, so a test may leave out statements that show nothing
// new. A body that does not compile ends this helper before any comparison, and the output is
// shown instead.
void ExpectStatements(const std::string& body, const std::vector<StatementCase>& expected) {
    QzRun run = Compile(body);
    ASSERT_EQ(run.Status, 0) << body << "\n" << run.Out;
    for (const StatementCase& s : expected) EXPECT_EQ(run.Statement(s.Line), s.Code) << body << "line " << s.Line;
}

// Several ELSE parts are accepted, and each one flips the state. With a=1 true the first part
// runs, jumps to _Lbl2 and so runs the third part too; with a=1 false only the second part runs.
// Label numbers start again at 1 in each compilation.
TEST(Control, IfElseEndif) {
    // Each else jumps to a new label and places the previous exit label.
    ExpectStatements(" if a=1\n else\n else\n endif\n",
                     {{2, Cat(A1, {"if (_True==0) goto _Lbl1;"})},
                      {3, {"goto _Lbl2;", "_Lbl1:;"}},
                      {4, {"goto _Lbl3;", "_Lbl2:;"}},
                      {5, {"_Lbl3:;"}}});
    // "then" at the end of the line opens a block too; "end if" closes it.
    ExpectStatements(" if a=1 then\n end if\n",
                     {{2, Cat(A1, {"if (_True==0) goto _Lbl1;"})}, {3, {"_Lbl1:;"}}});
}

// The jump form needs no ENDIF: the label that skips the goto is placed in the same statement. A
// numeric label gets the prefix _LN, as 100 becomes _LN100, while a named label such as done is
// used unchanged.
TEST(Control, IfThenJumpsToALabel) {
    ExpectStatements(" if a=1 then 100\n if a=2 then done\n100 rem\ndone rem\n",
                     {{2, Cat(A1, {"if (_True==0) goto _Lbl1;", "goto _LN100;", "_Lbl1:;"})},
                      {3, Cat(A2, {"if (_True==0) goto _Lbl2;", "goto done;", "_Lbl2:;"})},
                      {4, {"_LN100:;"}}});
}

// WHILE uses two labels, one before the condition and one behind the closer, so three loops in a
// row number theirs 1 to 6. REPEAT uses three, because its test stands at the end and needs a
// label of its own for continue.
TEST(Control, WhileRepeatLoop) {
    ExpectStatements(" while a=1 do\n wend\n while a=1\n endwhile\n while a=1\n end while\n",
                     {{2, Cat(Cat({"_Lbl1:;"}, A1), {"if (_True==0) goto _Lbl2;"})},
                      {3, {"goto _Lbl1;", "_Lbl2:;"}},
                      {5, {"goto _Lbl3;", "_Lbl4:;"}},
                      {7, {"goto _Lbl5;", "_Lbl6:;"}}});
    // continue if inside repeat goes to the label placed just before the test
    ExpectStatements(" repeat\n continue if a=1\n until a=2\n",
                     {{2, {"_Lbl1:;"}},
                      {3, Cat(A1, {"if (_True) goto _Lbl2;"})},
                      {4, Cat(Cat({"_Lbl2:;"}, A2), {"if (_True==0) goto _Lbl1;", "_Lbl3:;"})}});
    // A plain LOOP has no test, so continue goes straight back to the top label and exitif to the
    // label that endloop places.
    ExpectStatements(" loop\n continue if a=1\n exitif a=2\n endloop\n",
                     {{2, {"_Lbl1:;"}},
                      {3, Cat(A1, {"if (_True) goto _Lbl1;"})},
                      {4, Cat(A2, {"if (_True) goto _Lbl2;"})},
                      {5, {"goto _Lbl1;", "_Lbl2:;"}}});
    // In a WHILE, continue goes to the label in front of the condition, so the test is made again
    // before the next pass.
    ExpectStatements(" while a=1\n continue if a=2\n wend\n",
                     {{3, Cat(A2, {"if (_True) goto _Lbl1;"})}});
}

// The index into _LoopCtr is the nesting depth of counted loops, so the loop that follows the
// nested pair takes slot 1 again, while label numbers run on to _Lbl5. The top label stands after
// the store into the counter; jumping back to it must not load the count again. The counter is
// decremented and tested at the closer, after the body has run.
TEST(Control, CountedLoopsUseOneCounterPerDepth) {
    ExpectStatements(" loop count = 3\n loop count=a\n end loop\n continue if a=1\n endloop\n loop count = 2\n endloop\n",
                     {{2, {"_d0=0x3;", "_LoopCtr[1]=_d0;", "_Lbl1:;"}},
                      {3, {"_d0=a;", "_LoopCtr[2]=_d0;", "_Lbl3:;"}},
                      {4, {"_LoopCtr[2]--;", "if (_LoopCtr[2] !=0) goto _Lbl3;", "_Lbl4:;"}},
                      {5, Cat(A1, {"if (_True) goto _Lbl1;"})},   // the counter is not decremented
                      {6, {"_LoopCtr[1]--;", "if (_LoopCtr[1] !=0) goto _Lbl1;", "_Lbl2:;"}},
                      {7, {"_d0=0x2;", "_LoopCtr[1]=_d0;", "_Lbl5:;"}}});
}

// The IF's target changes at ELSE: _Lbl1 before it, _Lbl2 after it. The block form turns the test
// round: a false condition skips to a label of its own, _Lbl3, and a true one runs the block until
// endexit jumps to the WHILE's exit label _Lbl2.
TEST(Control, ExitIfLeavesTheInnermostStructure) {
    // in an IF block it goes to the IF's current else/end label
    ExpectStatements(" if a=1\n exitif a=2\n else\n exit if a=2\n endif\n",
                     {{3, Cat(A2, {"if (_True) goto _Lbl1;"})}, {5, Cat(A2, {"if (_True) goto _Lbl2;"})}});
    // the block form inside a WHILE leaves the WHILE at endexit
    ExpectStatements(" while a=1\n exitif a=2 then\n endexit\n exit if a=2 then\n end exit\n wend\n",
                     {{3, Cat(A2, {"if (_True==0) goto _Lbl3;"})},
                      {4, {"goto _Lbl2;", "_Lbl3:;"}},
                      {5, Cat(A2, {"if (_True==0) goto _Lbl4;"})},
                      {6, {"goto _Lbl2;", "_Lbl4:;"}},
                      {7, {"goto _Lbl1;", "_Lbl2:;"}}});
}

TEST(Control, PlainEndExitsOnce) {
    QzRun run = Compile(" end\n");
    ASSERT_EQ(run.Status, 0) << run.Out;
    const Lines lines = run.Lines();
    size_t ln = 0;
    while (ln < lines.size() && lines[ln].rfind("/* LN:2 ", 0) != 0) ++ln;
    // Fails if the comment was not found, and also keeps the two reads below inside the vector.
    ASSERT_LT(ln + 2, lines.size());
    EXPECT_EQ(lines[ln + 1], "exit(0);");
    EXPECT_EQ(lines[ln + 2], "ErrExit:;");   // no second exit(0) from the epilogue
    // a closer as the last statement keeps the epilogue's exit
    QzRun closed = Compile(" if a=1\n end if\n");
    // The skip label _Lbl1 is a jump target at the very end of the program, so an exit(0) has to
    // follow it.
    EXPECT_NE(closed.CFile.find("_Lbl1:;\nexit(0);\nErrExit:;\n"), std::string::npos) << closed.CFile;
}

// Message is the bare text; the test adds " in line N" and the line end itself.
struct ErrorCase {
    std::string Body;      // from line 2
    int Line;              // line of the failing statement
    std::string Message;
};

// Each body is searched for its own message and line only, because many of them cause further
// reports, such as structures left open at the end.
TEST(Control, StatementErrors) {
    std::string deep;
    for (int i = 0; i < 41; ++i) deep += " repeat\n";
    std::string counted;
    for (int i = 0; i < 10; ++i) counted += " loop count = 1\n";
    const std::vector<ErrorCase> cases = {
        {" if a=1\n else a\n endif\n", 3, "Syntax Error"},
        {" else\n", 2, "Unbalanced control structure"},
        {" endif\n", 2, "Unbalanced control structure"},
        {" wend\n", 2, "Unbalanced control structure"},
        {" until a=1\n", 2, "Unbalanced control structure"},
        {" endloop\n", 2, "Unbalanced control structure"},
        {" endexit\n", 2, "Unbalanced control structure"},
        {" while a=1\n end if\n wend\n", 3, "Unbalanced control structure"},
        {" repeat\n endloop\n until a=1\n", 3, "Unbalanced control structure"},
        {" exitif a=1\n", 2, "Unbalanced control structure"},
        {" continue if a=1\n", 2, "Unbalanced control structure"},
        {" if a=1\n continue if a=1\n endif\n", 3, "Unbalanced control structure"},
        {" while a=1\n exitif a=1 then\n continue if a=1\n endexit\n wend\n", 4, "Unbalanced control structure"},
        {deep, 42, "Nested too deep"},
        {counted, 11, "No more temps available"},
        {" repeat\n until a=1 a\n", 3, "Syntax Error"},
        {" while a=1\n exitif a=1 then a\n wend\n", 3, "Syntax Error"},
        {" while a=1\n exitif a=1 else\n wend\n", 3, "Syntax Error"},
        {" if a=1 else\n", 2, "Syntax Error"},
        {" while a=1 then\n wend\n", 2, "Syntax Error"},
        {" loop a\n endloop\n", 2, "Syntax Error"},
        {" loop count 3\n endloop\n", 2, "Syntax Error"},
        {" exit a=1\n", 2, "Syntax Error"},
        {" continue a=1\n", 2, "Syntax Error"},
        {" end foo\n", 2, "Syntax Error"},
        {" if a=1 then a\n", 2, "Type mismatch or wrong type"},
        {" dim s$ as string[8]\n loop count = s$\n endloop\n", 3, "Type mismatch or wrong type"},
    };
    for (const ErrorCase& c : cases) {
        QzRun run = Compile(c.Body);
        EXPECT_NE(run.Out.find(c.Message + " in line " + std::to_string(c.Line) + "\r\n"), std::string::npos)
            << c.Body << "\n" << run.Out;
        EXPECT_EQ(run.Status, 1) << c.Body;
    }
}

// The report is the source line, a caret line, and then the message with its line number. The
// search text begins at the caret, so its column is not checked here.
TEST(Control, ErrorReportEchoesTheLine) {
    QzRun run = Compile(" while a=1\n endif\n wend\n");
    EXPECT_NE(run.Out.find(" endif\r\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("^\r\nUnbalanced control structure in line 3\r\n"), std::string::npos) << run.Out;
    // the failed endif leaves the WHILE open for its wend
    EXPECT_EQ(run.Out.find("in line 2\r\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("1 error(s)\r\n"), std::string::npos) << run.Out;
}

TEST(Control, OpenStructuresAreReportedInnermostFirst) {
    QzRun run = Compile(" if a=1\n while a=2\n endif\n", {"t.b"});
    const std::string tail = "Unbalanced control structure in line 4\r\n"
                             "Unbalanced control structure in line 3\r\n"
                             "Unbalanced control structure in line 2\r\n"
                             "3 error(s)\r\n";
    // Both sizes are unsigned, so without this check a shorter output would make the subtraction
    // below wrap round.
    ASSERT_GE(run.Out.size(), tail.size());
    EXPECT_EQ(run.Out.substr(run.Out.size() - tail.size()), tail) << run.Out;
    EXPECT_EQ(run.Status, 1);
    EXPECT_FALSE(run.Exists("t"));
}

} // namespace
