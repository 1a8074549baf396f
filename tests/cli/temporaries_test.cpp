// Temporaries seen through statements: declared once per number for the whole
// compilation, always in the variable section, and limited per statement.
#include <gtest/gtest.h>

#include "qz_run.h"

namespace {

using Lines = std::vector<std::string>;

const std::string Banner = "\r\nTrelvanix Version 1.40\r\nOS/2 Version\r\n\r\n";

// Index of the first line equal to text, or the line count.
size_t Find(const Lines& lines, const std::string& text) {
    size_t i = 0;
    while (i < lines.size() && lines[i] != text) ++i;
    return i;
}

TEST(TemporaryDeclarations, VectorsDeclaredOncePerNumberInTheVariableSection) {
    // The prologue takes _TmpVec1; each string assignment needs a second one,
    // in the main program and in a subroutine body alike.
    const std::string src =
        " dim a$:string[10]\n a$ = \"x\"\n a$ = \"y\"\n gosub sub\n end\nsub:\n a$ = \"z\"\n return\n";
    for (bool ansi : {false, true}) {
        std::vector<std::string> args = {"t.b", "-c"};
        if (ansi) args.push_back("-A");
        const QzRun r = RunQz(src, args);
        ASSERT_EQ(r.Status, 0) << r.Out;
        const Lines lines = r.Lines();
        const size_t main = Find(lines, "main(argc,argv)");
        ASSERT_LT(main, lines.size());
        for (int n : {1, 2}) {
            const std::string decl = std::string(ansi ? "" : "static ") + "_vector _TmpVec" + std::to_string(n) + ";";
            int count = 0;
            size_t at = 0;
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i] == decl) {
                    ++count;
                    at = i;
                }
            EXPECT_EQ(count, 1) << decl;
            EXPECT_LT(at, main) << decl;
            ASSERT_GE(at, 2u);
            EXPECT_EQ(lines[at - 2], "");
            EXPECT_EQ(lines[at - 1], "/*Temporary Vector*/");
            EXPECT_EQ(lines[at + 1], "");
        }
        for (const std::string& l : lines) EXPECT_EQ(l.find("_TmpVec3"), std::string::npos) << l;
    }
}

TEST(TemporaryDeclarations, SixteenthVectorOfAStatementFails) {
    std::string line = " a$ = \"1\"";
    for (int i = 2; i <= 16; ++i) line += "+\"" + std::to_string(i) + "\"";
    // The reader drops the blanks around "=", so the line the caret counts is
    // two characters shorter; the caret stands at its end, where the
    // expression is reduced.
    const QzRun r = RunQz(" dim a$:string[80]\n" + line + "\n", {"t.b", "-c"});
    EXPECT_EQ(r.Out, Banner + line + "\r\n" + std::string(line.size() - 3, ' ') +
                         "^\r\nNo more temps available in line 2\r\n1 error(s)\r\n");
    EXPECT_EQ(r.Status, 1);
    for (const std::string& l : r.Lines()) EXPECT_EQ(l.find("_TmpVec16"), std::string::npos) << l;
}

} // namespace
