// Source lines: classification by the first character, pass-through lines,
// inline C blocks, nested source files and the reader's normalisation.
#include <gtest/gtest.h>

#include <algorithm>

#include "qz_run.h"

namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Index of a line in the C file, or -1.
long IndexOf(const QzRun& run, const std::string& line) {
    const std::vector<std::string> lines = run.Lines();
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : it - lines.begin();
}

// Takes the first line that contains the text, for headings and comments whose full line is not
// spelled out.
long IndexOfContaining(const QzRun& run, const std::string& text) {
    const std::vector<std::string> lines = run.Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return static_cast<long>(i);
    return -1;
}

TEST(SourceInput, LabelAloneEmitsItsLineInTheCodeSection) {
    QzRun run = RunQz("start\n100\n", {"t.b", "-c"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    const long code = IndexOfContaining(run, "main(argc,argv)");
    EXPECT_GT(IndexOf(run, "start:;"), code);
    // A C label cannot begin with a digit, so the line number 100 appears as _LN100.
    EXPECT_GT(IndexOf(run, "_LN100:;"), code);
    EXPECT_LT(IndexOf(run, "start:;"), IndexOf(run, "exit(0);"));
}

TEST(SourceInput, CommentLinesOfThreeKinds) {
    QzRun run = RunQz("* star\n   ' quote\n\\ backslash\n", {"t.b", "-c"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    EXPECT_TRUE(Has(run.Lines(), "/* LN:1 * star */"));
    // The comment keeps the source line's own indentation: the three blanks before the quote
    // follow the one blank after the line number.
    EXPECT_TRUE(Has(run.Lines(), "/* LN:2    ' quote */"));
    EXPECT_TRUE(Has(run.Lines(), "/* LN:3 \\ backslash */"));
}

TEST(SourceInput, PassThroughLinesGoToTheirSections) {
    // The first character selects the target: ';' the current section, ',' the variables, '.' the
    // code and '/' the functions. A '+' line is wrapped as an assembler statement.
    QzRun run = RunQz(";int cur;\n,int var;\n.int code;\n/int fcn;\n+nop\n", {"t.b", "-c"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    const long user = IndexOfContaining(run, "User Declaration and Variable Section");
    const long code = IndexOfContaining(run, "Code Section");
    // This exit line comes after the main program's statements, so it serves as the upper bound
    // for the '.' line.
    const long exitLine = IndexOf(run, "exit(errno ? errno : 1);");
    const long fcn = IndexOfContaining(run, "Function and Subroutine Section");
    // Before any code the current section is the variable section.
    EXPECT_GT(IndexOf(run, "int cur;"), user);
    EXPECT_LT(IndexOf(run, "int cur;"), code);
    EXPECT_GT(IndexOf(run, "int var;"), user);
    EXPECT_LT(IndexOf(run, "int var;"), code);
    EXPECT_GT(IndexOf(run, "int code;"), code);
    EXPECT_LT(IndexOf(run, "int code;"), exitLine);
    EXPECT_GT(IndexOf(run, "int fcn;"), fcn);
    // The '+' line still lands before the code section although '.' and '/' lines precede it:
    // those lines choose a section for themselves and leave the current one unchanged.
    EXPECT_LT(IndexOf(run, "__asm__ __volatile__(\"nop\");"), code);
}

TEST(SourceInput, InlineCBlocksIntoEachSection) {
    // The last block names no section and goes to the current one. That is still the variable
    // section, since the main and fcn blocks before it do not switch it.
    const std::string source =
        "#c var\nint v1;\n#endc\n"
        "#c main\nint m1;\n#endc\n"
        "#c fcn\nint f1;\n#endc\n"
        "#c\nint c1;\n#endc\n";
    QzRun run = RunQz(source, {"t.b", "-c"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    const long code = IndexOfContaining(run, "Code Section");
    const long fcn = IndexOfContaining(run, "Function and Subroutine Section");
    EXPECT_LT(IndexOf(run, "int v1;"), code);
    EXPECT_GT(IndexOf(run, "int m1;"), code);
    EXPECT_LT(IndexOf(run, "int m1;"), fcn);
    EXPECT_GT(IndexOf(run, "int f1;"), fcn);
    EXPECT_LT(IndexOf(run, "int c1;"), code);
    // The closing directive leaves its line comment.
    EXPECT_NE(IndexOfContaining(run, "/* LN:3 #endc */"), -1);
}

TEST(SourceInput, InlineCSyncErrorsAreFatal) {
    struct Case {
        std::string Source, Message;
    };
    const std::vector<Case> cases = {
        {"#c\n#c\n", "FATAL ERROR... #C sync error in line 2\r\n"},
        {"\n\n#endc\n", "FATAL ERROR... #ENDC sync error in line 3\r\n"},
    };
    for (const Case& c : cases) {
        QzRun run = RunQz(c.Source, {"t.b", "-c"});
        EXPECT_EQ(run.Status, 1);
        // The size is checked first because the subtraction below is unsigned and would wrap for a
        // shorter output. Comparing the tail also shows that nothing is printed after the fatal
        // message.
        ASSERT_GE(run.Out.size(), c.Message.size());
        EXPECT_EQ(run.Out.substr(run.Out.size() - c.Message.size()), c.Message);
        // A fatal error leaves no C file, but the intermediate _VarFile remains in place.
        EXPECT_FALSE(run.HasCFile);
        EXPECT_TRUE(run.Exists("_VarFile"));
    }
}

TEST(SourceInput, UnknownDirectiveAndBadInlineTarget) {
    QzRun run = RunQz("#bogus\n#c nowhere\n", {"t.b", "-c"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("#bogus\r\n     ^\r\nSyntax Error in line 1\r\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Syntax Error in line 2\r\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("2 error(s)\r\n"), std::string::npos);
}

TEST(SourceInput, NestedFilesKeepTheMainLineNumber) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"one.inc", ",int one;\n#use two.inc\n,int one_after;\n"},
        {"two.inc", ",int two;\n#bogus\n"},
    };
    // The order of the declarations shows that reading resumes in the including file, right after
    // its #use line, once the nested file ends.
    QzRun run = RunQz("\n#use one.inc\n,int main_after;\n", {"t.b", "-c"}, files);
    EXPECT_LT(IndexOf(run, "int one;"), IndexOf(run, "int two;"));
    EXPECT_LT(IndexOf(run, "int two;"), IndexOf(run, "int one_after;"));
    EXPECT_LT(IndexOf(run, "int one_after;"), IndexOf(run, "int main_after;"));
    // The error in the nested file is reported with the main file's line number.
    EXPECT_NE(run.Out.find("Syntax Error in line 2\r\n"), std::string::npos) << run.Out;
}

TEST(SourceInput, UseStackHoldsTwentyFiles) {
    // Each file includes the next: the main file and 19 nested ones fit, the 21st is fatal.
    auto chain = [](int files) {
        std::vector<std::pair<std::string, std::string>> f;
        // The main file counts as one of the files, so the loop creates f1 to f(files-1). With 20
        // the last is f19, which holds the declaration instead of another #use.
        for (int i = 1; i < files; ++i)
            f.push_back({"f" + std::to_string(i), i + 1 < files ? "#use f" + std::to_string(i + 1) + "\n" : ",int deepest;\n"});
        return f;
    };
    QzRun ok = RunQz("#use f1\n", {"t.b", "-c"}, chain(20));
    EXPECT_EQ(ok.Status, 0) << ok.Out;
    EXPECT_NE(IndexOf(ok, "int deepest;"), -1);
    // With 21 files f20 is the twenty-first open source, one more than the stack takes.
    QzRun over = RunQz("#use f1\n", {"t.b", "-c"}, chain(21));
    EXPECT_EQ(over.Status, 1);
    EXPECT_NE(over.Out.find("FATAL ERROR Use Stack OverFlow\r\n"), std::string::npos) << over.Out;
}

TEST(SourceInput, MissingIncludeIsFatal) {
    QzRun run = RunQz("#use  no such.inc\n", {"t.b", "-c"});
    EXPECT_EQ(run.Status, 1);
    // The message shows the name as the compiler uses it, with the blanks removed both before and
    // inside it.
    EXPECT_NE(run.Out.find("Cannot open file: nosuch.inc\r\n"), std::string::npos) << run.Out;
    // A directory is no source file, neither nested nor as the main file.
    QzRun dir = RunQz("#use .\n", {"t.b", "-c"});
    EXPECT_EQ(dir.Status, 1);
    EXPECT_NE(dir.Out.find("Cannot open file: .\r\n"), std::string::npos) << dir.Out;
    QzRun main = RunQz("", {"d.b"}, {{"d.b/", ""}});
    EXPECT_EQ(main.Status, 1);
    EXPECT_NE(main.Out.find("Cannot open file: d.b\r\n"), std::string::npos) << main.Out;
}

TEST(SourceInput, CarriageReturnsAndMissingFinalLineFeed) {
    // Sources written with CR LF compile like LF sources, and a last line
    // without a line feed still counts.
    QzRun crlf = RunQz(",int a;\r\n,int b;", {"t.b", "-c"});
    // The first line ends in CR LF and the second in nothing, so one source covers both cases.
    EXPECT_EQ(crlf.Status, 0);
    EXPECT_NE(IndexOf(crlf, "int a;"), -1);
    EXPECT_NE(IndexOf(crlf, "int b;"), -1);
}

TEST(SourceInput, HostileInputNeverCrashes) {
    std::string binary;
    // The factor 131 is odd, so each run of 256 steps yields every byte value once, starting 7,
    // 138, 13. The 4096 bytes therefore hold sixteen zeros and sixteen line feeds.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
    // The third source passes its length of 6 explicitly; built from the bare literal, the string
    // would end at the first zero byte.
    const std::vector<std::string> sources = {
        std::string(5000, 'a') + "\n",
        "print \"" + std::string(1000, 'x') + "\n",
        std::string("a\0b\0c\n", 6),
        binary,
        "((((((((((((((((((((((((((((((\n",
        "#\n#c\n",
        "\"\n'\n\\\n",
    };
    for (const std::string& s : sources) {
        QzRun run = RunQz(s, {"t.b", "-c"});
        EXPECT_TRUE(run.Status == 0 || run.Status == 1) << run.Status;
    }
}

} // namespace

namespace {

TEST(SourceInput, LabelBeforeADeclarationIsStillALabel) {
    QzRun run = RunQz(" x=1\nagain dim k as long\nnext2 type q = a:long\n x=x+1\n if x<3 then again\n goto next2\n",
                      {"t.b", "-c"});
    // Success also shows that both jumps found their labels, one standing before a dim and the
    // other before a type.
    ASSERT_EQ(run.Status, 0) << run.Out;
    const long code = IndexOfContaining(run, "main(argc,argv)");
    EXPECT_GT(IndexOf(run, "again:;"), code);
    EXPECT_GT(IndexOf(run, "next2:;"), code);
    EXPECT_NE(IndexOf(run, "static long k;"), -1);
    // The loop passes the declaration twice: x goes from 1 to 2, jumps back, becomes 3 and falls
    // through to the print.
    QzRun exe = RunQz(" x=1\nagain dim k as long\n x=x+1\n if x<3 then again\n print x\n", {"t.b"});
    ASSERT_EQ(exe.Status, 0) << exe.Out;
    EXPECT_EQ(exe.Run("t"), "3\r\n");
}

} // namespace

namespace {

TEST(SourceInput, LiteralsLongerThanAByteCount) {
    // A token may fill nearly the whole 300-character line: a statement that
    // steps back over a long literal must find all of it again.
    const std::string x(270, 'x');
    // The 270 characters exceed 255, the most a one-byte length can hold, while the whole line of
    // 279 still fits into 300.
    QzRun run = RunQz(" print \"" + x + "\"\n", {"t.b"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    EXPECT_EQ(run.Run("t"), x + "\r\n");
}

} // namespace

namespace {

TEST(SourceInput, InlineCBlockDropsBlankLinesAndChecksTheStatusPrefix) {
    QzRun run = RunQz("#c\n STATUS x\n   \nint t;\n#endc\n", {"t.b", "-c"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("Syntax Error in line 2\r\n"), std::string::npos) << run.Out;
    const long open = IndexOf(run, "/* LN:1 #c */");
    // The index is used for element access below, so a missing line must end the test here.
    ASSERT_NE(open, -1);
    const std::vector<std::string> lines = run.Lines();
    ASSERT_GE(lines.size(), static_cast<size_t>(open + 3));
    // The declaration directly follows the opening comment, so neither the rejected line nor the
    // blank one left anything between them.
    EXPECT_EQ(lines[open + 1], "int t;");
    EXPECT_EQ(lines[open + 2], "/* LN:5 #endc */");
}

TEST(SourceInput, VerboseCountsOnlyTheMainFileLines) {
    // Both files have three lines; counting the nested ones as well would report 6. The expected
    // number of C lines is taken from the generated file, so the test does not depend on the size
    // of the fixed prologue.
    QzRun run = RunQz(" x=1\n#use inc.b\n y=2\n", {"t.b", "-c", "-v"}, {{"inc.b", " z=3\n q=4\n r=5\n"}});
    ASSERT_EQ(run.Status, 0) << run.Out;
    const std::string summary =
        "3 Trelvanix lines compiled to " + std::to_string(run.Lines().size()) + " C lines\r\n";
    EXPECT_NE(run.Out.find(summary), std::string::npos) << run.Out;
}

} // namespace
