// Labels and jumps: goto, gosub, on ... goto/gosub, on error, label lines and
// the report of labels that are used but never defined.
#include <gtest/gtest.h>

#include <algorithm>

#include "qz_run.h"

namespace {

using Lines = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The lines of a statement from its first line equal to `from` on.
Lines From(const Lines& lines, const std::string& from) {
    auto it = std::find(lines.begin(), lines.end(), from);
    return Lines(it, lines.end());
}

TEST(Jumps, GotoAndLabelLines) {
    struct Case {
        std::string Source;
        int Line;
        Lines Expected;
    };
    const std::vector<Case> cases = {
        // A forward goto to a line number, then the line that carries the number.
        {" goto 100\n k=1\n100 goto 100\n", 1, {"goto _LN100;"}},
        {" goto 100\n k=1\n100 goto 100\n", 3, {"_LN100:;", "goto _LN100;"}},
        // Named labels, with and without the colon; a statement follows on the line.
        {"start: goto start\n", 1, {"start:;", "goto start;"}},
        {"again goto again\n", 1, {"again:;", "goto again;"}},
        {" gosub 20\n goto 10\n10 gosub 20\n20 goto 10\n", 3, {"_LN10:;", "_LN20();"}},
    };
    for (const Case& c : cases) {
        QzRun r = RunQz(c.Source, {"t.b", "-c"});
        EXPECT_EQ(r.Statement(c.Line), c.Expected) << c.Source;
    }
}

TEST(Jumps, LabelAloneOnItsLine) {
    QzRun r = RunQz(" goto 100\n100\n goto 100\n", {"t.b", "-c"});
    EXPECT_EQ(r.Status, 0) << r.Out;
    EXPECT_FALSE(Contains(r.Out, "unresolved")) << r.Out;
    const Lines lines = r.Lines();
    const Lines tail = From(lines, "goto _LN100;");
    ASSERT_GE(tail.size(), 4u) << r.CFile;
    EXPECT_EQ(tail[1], "_LN100:;");
    EXPECT_EQ(tail[2], "/* LN:3  goto 100 */");
    EXPECT_EQ(tail[3], "goto _LN100;");
}

TEST(Jumps, UnresolvedLabelsAreReportedAndStopTheBuild) {
    {
        QzRun r = RunQz(" gosub 500\n", {"t.b"});
        EXPECT_TRUE(Contains(r.Out, "Label _LN500 unresolved\r\n1 error(s)\r\n")) << r.Out;
        EXPECT_EQ(r.Status, 1);
        EXPECT_FALSE(r.Exists("t"));
    }
    {
        // One line per label, in the order the labels were first met.
        QzRun r = RunQz(" goto b\n goto a\n goto b\na goto a\n gosub c\n", {"t.b", "-c"});
        EXPECT_TRUE(Contains(r.Out, Crlf({"Label b unresolved", "Label c unresolved",
                                          "2 error(s)"})))
            << r.Out;
        EXPECT_FALSE(Contains(r.Out, "Label a ")) << r.Out;
        EXPECT_EQ(r.Status, 1);
    }
}

TEST(Jumps, OnErrorSetsTheTrap) {
    struct Case {
        std::string Statement;
        Lines Expected;
    };
    const std::vector<Case> cases = {
        {" on error", {"_ErrFlag=setjmp(_ebuf);", "if (_ErrFlag) goto ErrExit;"}},
        {" on error goto 100", {"_ErrFlag=setjmp(_ebuf);", "if (_ErrFlag) goto _LN100;"}},
        {" on error goto trap", {"_ErrFlag=setjmp(_ebuf);", "if (_ErrFlag) goto trap;"}},
    };
    for (const Case& c : cases) {
        QzRun r = RunQz(c.Statement + "\n100 goto 100\ntrap goto trap\n", {"t.b", "-c"});
        EXPECT_EQ(r.Status, 0) << r.Out;
        EXPECT_EQ(r.Statement(1), c.Expected) << c.Statement;
    }
}

TEST(Jumps, OnGotoAndOnGosubBuildASwitch) {
    {
        QzRun r = RunQz(" k=2\n on k goto 10,20,30\n10 goto 10\n20 goto 20\n30 goto 30\n",
                        {"t.b", "-c"});
        EXPECT_EQ(r.Status, 0) << r.Out;
        EXPECT_EQ(From(r.Statement(2), "switch (_d0)"),
                  (Lines{"switch (_d0)", "{", "case 1:", "goto _LN10;", "case 2:", "goto _LN20;",
                         "case 3:", "goto _LN30;", "}"}));
    }
    {
        QzRun r = RunQz(" k=2\n on k gosub a,b\n end\na\n return\nb\n return\n", {"t.b", "-c"});
        EXPECT_EQ(r.Status, 0) << r.Out;
        EXPECT_EQ(From(r.Statement(2), "switch (_d0)"),
                  (Lines{"switch (_d0)", "{", "case 1:", "a();", "break;", "case 2:", "b();",
                         "break;", "}"}));
    }
    {
        // A trailing comma and an empty list are accepted.
        QzRun r = RunQz(" k=1\n on k goto 10,\n on k goto\n10 goto 10\n", {"t.b", "-c"});
        EXPECT_EQ(r.Status, 0) << r.Out;
        EXPECT_EQ(From(r.Statement(2), "switch (_d0)"),
                  (Lines{"switch (_d0)", "{", "case 1:", "goto _LN10;", "}"}));
        EXPECT_EQ(From(r.Statement(3), "switch (_d0)"), (Lines{"switch (_d0)", "{", "}"}));
    }
}

// Each source fails on its last line with the message.
TEST(Jumps, StatementErrors) {
    struct Case {
        std::string Source;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {" goto", "Syntax Error"},
        {" gosub", "Syntax Error"},
        {" goto 12a", "Invalid symbol name"},
        {" goto 123456", "Invalid symbol name"},
        {" gosub s\n goto s", "Type mismatch or wrong type"},
        {" goto x\n gosub x", "Type mismatch or wrong type"},
        // Defined as a plain label before the first gosub: stays plain.
        {"early goto early\n gosub early", "Type mismatch or wrong type"},
        {" goto POS", "Type mismatch or wrong type"},
        {" k=1\n on k goto 10,,20", "Syntax Error"},
        {" k=1\n on k goto 10 20", "Syntax Error"},
        {" k=1\n on k goto ,10", "Syntax Error"},
        {" k=1\n on k gosub 10 20", "Syntax Error"},
        {" k=1\n on k then 10", "Syntax Error"},
        {" gosub s\n k=1\n on k goto s", "Type mismatch or wrong type"},
        {" goto p\n k=1\n on k gosub p", "Type mismatch or wrong type"},
        {" on error 100", "Syntax Error"},
        {" on error goto", "Syntax Error"},
        {" on error goto POS", "Type mismatch or wrong type"},
        // The trap resumes in the main program: a subroutine is no target for it.
        {" gosub s\n on error goto s", "Type mismatch or wrong type"},
        {" gosub s\n end\ns\n on error", "ERROR Trap in subroutine or function"},
        {" return", "Function/Subroutine nested"},
        {"10 goto 10\n10 goto 10", "Symbol already defined"},
        {"#sbrtn s\ns\n return\ns", "Symbol already defined"},
        {"table(1) goto table", "Undefined Function"},
    };
    for (const Case& c : cases) EXPECT_EQ(LastLineError(c.Source), c.Message) << c.Source;
}

TEST(Jumps, ErrorReportMarksTheLabel) {
    QzRun r = RunQz(" gosub s\n goto s\n", {"t.b", "-c"});
    EXPECT_TRUE(Contains(r.Out, Crlf({" goto s", "      ^", "Type mismatch or wrong type in line 2",
                                      "Label s unresolved", "2 error(s)"})))
        << r.Out;
}

TEST(Jumps, SecondDefinitionLeavesTheFirstLabel) {
    // The failed second definition emits no second C label.
    QzRun r = RunQz("10 goto 10\n10 goto 10\n", {"t.b", "-c"});
    const Lines lines = r.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "_LN10:;"), 1) << r.CFile;
}

// A failing transfer (a write to a path that is not open) jumps to the trap.
TEST(Jumps, RunTimeErrorsReachTheTrap) {
    struct Case {
        std::string Source;
        std::string Output;
        int Status;
    };
    const std::vector<Case> cases = {
        {" on error goto trap\n"
         " print \"before\"\n"
         " print #9, \"lost\"\n"
         " print \"not reached\"\n"
         " goto done\n"
         "trap print \"caught\"\n"
         "done print \"done\"\n",
         "before\r\ncaught\r\ndone\r\n", 0},
        // The selector picks the label, forward or backward.
        {" k=2\n"
         " on k goto 10,20\n"
         "10 print \"ten\"\n"
         " goto 40\n"
         "20 print \"twenty\"\n"
         " k=1\n"
         " on k goto 10,20\n"
         "40 print \"end\"\n",
         "twenty\r\nten\r\nend\r\n", 0},
        // The default trap ends the program with the system error number.
        {" on error\n"
         " print \"before\"\n"
         " print #9, \"lost\"\n"
         " print \"not reached\"\n",
         "before\r\nError Exit\n", 9},
        // An end of input leaves errno at 0: the error exit still reports failure.
        {" input a\n"
         " print \"not reached\"\n",
         "?Error Exit\n", 1},
    };
    for (const Case& c : cases) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"t.b"}, std::vector<std::string>{"t.b", "-A"}}) {
            QzRun r = RunQz(c.Source, args);
            ASSERT_EQ(r.Status, 0) << c.Source << r.Out;
            int status = -1;
            EXPECT_EQ(r.Run("t", "", &status), c.Output) << c.Source << args.size();
            EXPECT_EQ(status, c.Status) << c.Source;
        }
    }
}

} // namespace
