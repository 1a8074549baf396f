// Subroutines: gosub targets become C functions of the function section with
// their prototypes in the variable section; #SBRTN; the end of a body at return.
#include <gtest/gtest.h>

#include <algorithm>

#include "qz_run.h"

namespace {

using Lines = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The C function whose header line is `header`: from the empty line before the
// header up to the first line that is "}" (the end of a subroutine body).
Lines Body(const Lines& lines, const std::string& header) {
    auto it = std::find(lines.begin(), lines.end(), header);
    if (it == lines.end() || it == lines.begin()) return {};
    auto end = std::find(it, lines.end(), "}");
    if (end == lines.end()) return {};
    return Lines(it - 1, end + 1);
}

const Lines Prologue = {"{", "", "/*Pseudo Registers*/", "register long _d0;", "register long _d1;",
                        "double _d0f;", "double _d1f;", "register void *_a0;", ""};
const Lines AnsiPrologue = {"{", "", "/*Pseudo Registers*/", "long _d0;", "long _d1;",
                            "double _d0f;", "double _d1f;", "void *_a0;", "",
                            "_d0=0;", "_d1=0;", "_d0f=0;", "_d1f=0;", "_a0=0;", ""};

Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::string TwoSubroutines =
    " gosub s\n"
    "s gosub t\n"
    " return\n"
    "t\n"
    " return\n";

TEST(Subroutines, BodiesInTheFunctionSection) {
    struct Case {
        std::vector<std::string> Args;
        std::string Prototype;
        std::string Header;
        Lines Prologue;
    };
    const std::vector<Case> cases = {
        {{"t.b", "-c"}, "void s();", "void s()", Prologue},
        {{"t.b", "-c", "-A"}, "void s(void);", "void s(void)", AnsiPrologue},
    };
    for (const Case& c : cases) {
        QzRun r = RunQz(TwoSubroutines, c.Args);
        ASSERT_EQ(r.Status, 0) << r.Out;
        const Lines decl = r.UserDeclarations();
        EXPECT_TRUE(Has(decl, c.Prototype)) << r.CFile;
        // The label line's comment is written before the header it opens.
        const Lines lines = r.Lines();
        auto header = std::find(lines.begin(), lines.end(), c.Header);
        ASSERT_NE(header, lines.end()) << r.CFile;
        ASSERT_GE(header - lines.begin(), 2);
        EXPECT_EQ(*(header - 2), "/* LN:2 s gosub t */");
        EXPECT_EQ(Body(lines, c.Header),
                  Join({{"", c.Header}, c.Prologue, {"t();", "/* LN:3  return */", "return ;", "}"}}));
        // The second subroutine: a label line without a statement.
        std::string tHeader = c.Header;
        tHeader[5] = 't';
        EXPECT_EQ(Body(lines, tHeader),
                  Join({{"", tHeader}, c.Prologue, {"/* LN:5  return */", "return ;", "}"}}));
        // The main program only calls it.
        EXPECT_EQ(r.Statement(1), (Lines{"s();"}));
    }
}

TEST(Subroutines, RemarksOffLeavesAnEmptyHeading) {
    QzRun r = RunQz(" gosub s\ns\n return\n", {"t.b", "-c", "-r"});
    ASSERT_EQ(r.Status, 0) << r.Out;
    EXPECT_EQ(Body(r.Lines(), "void s()"),
              (Lines{"", "void s()", "{", "", "", "register long _d0;", "register long _d1;",
                     "double _d0f;", "double _d1f;", "register void *_a0;", "",
                     // the return statement's (empty) line comment
                     "", "return ;", "}"}));
}

TEST(Subroutines, SbrtnMakesAnEarlierLabelASubroutine) {
    {
        // Without #SBRTN the label is plain when its line is compiled.
        QzRun r = RunQz("early goto early\n gosub early\n", {"t.b", "-c"});
        EXPECT_TRUE(Contains(r.Out, "Type mismatch or wrong type in line 2\r\n")) << r.Out;
    }
    {
        QzRun r = RunQz("#sbrtn early\nearly\n return\n gosub early\n", {"t.b", "-c"});
        ASSERT_EQ(r.Status, 0) << r.Out;
        EXPECT_TRUE(Has(r.UserDeclarations(), "void early();")) << r.CFile;
        EXPECT_EQ(Body(r.Lines(), "void early()"),
                  Join({{"", "void early()"}, Prologue, {"/* LN:3  return */", "return ;", "}"}}));
        EXPECT_EQ(r.Statement(4), (Lines{"early();"}));
    }
    {
        // Line numbers name subroutines too.
        QzRun r = RunQz("#sbrtn 100\n100\n return\n gosub 100\n", {"t.b", "-c"});
        ASSERT_EQ(r.Status, 0) << r.Out;
        EXPECT_TRUE(Has(r.Lines(), "void _LN100()")) << r.CFile;
        EXPECT_EQ(r.Statement(4), (Lines{"_LN100();"}));
    }
}

TEST(Subroutines, ReturnInsideAStructureOnlyReturns) {
    QzRun r = RunQz(" k=0\n gosub s\ns\n if k=1\n return\n endif\n k=2\n return\n",
                    {"t.b", "-c"});
    ASSERT_EQ(r.Status, 0) << r.Out;
    EXPECT_EQ(r.Statement(5), (Lines{"return ;"}));
    EXPECT_EQ(r.Statement(8), (Lines{"return ;", "}"}));
    // The statement between the returns still belongs to the body.
    const Lines body = Body(r.Lines(), "void s()");
    EXPECT_TRUE(Has(body, "/* LN:7  k=2 */")) << r.CFile;
}

TEST(Subroutines, Errors) {
    struct Case {
        std::string Source;   // fails on its last line
        std::string Message;
    };
    const std::vector<Case> cases = {
        {"#sbrtn", "Syntax Error"},
        {"#sbrtn 12a", "Invalid symbol name"},
        {"#sbrtn s\n#sbrtn s", "Symbol already defined"},
        {" goto s\n#sbrtn s", "Symbol already defined"},
        {"#sbrtn POS", "Symbol already defined"},
        // A second subroutine label while a body is open.
        {"#sbrtn a\n#sbrtn b\na\nb", "Function/Subroutine nested"},
        // The body ended at its return: one more return is outside any procedure.
        {" gosub s\ns\n return\n return", "Function/Subroutine nested"},
    };
    for (const Case& c : cases) EXPECT_EQ(LastLineError(c.Source), c.Message) << c.Source;
}

// Compiled with qz, run, output compared byte for byte; with and without -A.
TEST(Subroutines, ProgramsRun) {
    struct Case {
        std::string Source;
        std::string Output;
    };
    const std::vector<Case> cases = {
        {" print \"main\"\n"
         " gosub s\n"
         " print \"back\"\n"
         " gosub s\n"
         "s print \"in s\"\n"
         " return\n",
         "main\r\nin s\r\nback\r\nin s\r\n"},
        // Declared first, defined before its first call.
        {"#sbrtn greet\n"
         "greet print \"hello\"\n"
         " return\n"
         " gosub greet\n"
         " print \"again\"\n"
         " gosub greet\n",
         "hello\r\nagain\r\nhello\r\n"},
        // The selector picks the subroutine; outside the list nothing is called.
        {" k=2\n"
         " on k gosub a,b\n"
         " k=1\n"
         " on k gosub a,b\n"
         " k=3\n"
         " on k gosub a,b\n"
         " k=0\n"
         " on k gosub a,b\n"
         " print \"end\"\n"
         "a print \"in a\"\n"
         " return\n"
         "b print \"in b\"\n"
         " gosub a\n"
         " return\n",
         "in b\r\nin a\r\nin a\r\nend\r\n"},
    };
    for (const Case& c : cases) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"t.b"}, std::vector<std::string>{"t.b", "-A"}}) {
            QzRun r = RunQz(c.Source, args);
            ASSERT_EQ(r.Status, 0) << c.Source << r.Out;
            int status = -1;
            EXPECT_EQ(r.Run("t", "", &status), c.Output) << c.Source << args.size();
            EXPECT_EQ(status, 0);
        }
    }
}

} // namespace
