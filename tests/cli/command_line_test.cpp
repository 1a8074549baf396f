// The command line: banner, argument checks, usage text, option letters.
#include <gtest/gtest.h>

#include "qz_run.h"

namespace {

// Expected at the start of the output of every argument case, so those cases list only what
// follows it.
const std::string Banner = Crlf({"", "Trelvanix Version 1.40", "OS/2 Version", ""});

struct ArgCase {
    std::vector<std::string> Args;
    std::string Out;   // after the banner
    int Status;
};

TEST(CommandLine, ArgumentErrorsAndUsage) {
    const std::string usage = Crlf({
        "qz file [opts] {CompVar=Const}",
        "Options:",
        "    -A        ANSI Compatible Mode",
        "    -a        Compile to assembler (.a or .s file)",
        "    -c        Compile to C code (.c file)",
        "    -d        Declare each variable (turns off Auto-Diminsion)",
        "    -e        Compile with no output but check for errors",
        "    -f        Function mode",
        "    -g        Generate symbol module for debugger",
        "    -p        Prompt for 'hit any key' to continue",
        "    -r        Turn OFF remarks (comments) in -c option",
        "    -s        Symbol Table Dump to stdout",
        "    -u        Unabridged symbol table dump",
        "    -v        Verbose (detailed reporting of progress)",
    });
    // No argument and an empty argument give the same message. The usage text with status 0
    // appears when -? stands alone; after a file name it is an unknown option with status 1.
    const std::vector<ArgCase> cases = {
        {{}, "No input file\r\n", 1},
        {{""}, "No input file\r\n", 1},
        {{"-?"}, usage, 0},
        {{"t.b", "-?"}, "Unknown option -?\r\n", 1},
        {{"prog.bas"}, "no recognized suffix\r\n", 1},
        {{"missing.b"}, "Cannot open file: missing.b\r\n", 1},
        {{"t.b", "-cq"}, "Unknown option -cq\r\n", 1},
    };
    for (const ArgCase& c : cases) {
        QzRun run = RunQz("", c.Args);
        std::string label;
        // The brackets tell an empty argument, shown as [], from no argument at all, which leaves
        // the label empty.
        for (const auto& a : c.Args) label += "[" + a + "]";
        EXPECT_EQ(run.Out, Banner + c.Out) << label;
        EXPECT_EQ(run.Status, c.Status) << label;
    }
}

// These errors are found before the section files are created, so nothing may be left on disk.
TEST(CommandLine, NoFilesAfterEarlyArgumentErrors) {
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"x.bas"}, {"missing.b"}}) {
        QzRun run = RunQz("", args);
        EXPECT_FALSE(run.Exists("_VarFile"));
        EXPECT_FALSE(run.Exists("_CodFile"));
    }
}

// Unlike the errors above, this one comes after the section files have been created. They stay
// behind, and no C file is joined from them.
TEST(CommandLine, UnknownOptionLeavesSectionFiles) {
    QzRun run = RunQz("", {"t.b", "-x", "-Z"});
    EXPECT_TRUE(run.Exists("_VarFile"));
    EXPECT_TRUE(run.Exists("_CodFile"));
    EXPECT_TRUE(run.Exists("_FcnFile"));
    EXPECT_FALSE(run.Exists("t.c"));
}

TEST(CommandLine, UpperCaseSuffixAndCombinedLetters) {
    // The upper-case suffix counts as .b, -cr sets two options in one argument, and a lone dash
    // without a letter is accepted.
    QzRun run = RunQz("", {"T.B", "-cr", "-"}, {}, "T.B");
    EXPECT_EQ(run.Status, 0) << run.Out;
    EXPECT_TRUE(run.HasCFile);
    EXPECT_FALSE(run.Exists("_VarFile"));
}

} // namespace
