// Whole programs as a user runs them: qz prog.b, then the program, its output
// compared byte for byte; the same with -A.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "qz_run.h"

namespace {

// One end-to-end case. Name is the stem of the source file and also the name of the executable
// that gets run, so it must work as both. Input is handed to the finished program, not to qz, and
// stays empty for programs that read nothing. Output has to match exactly, trailing blanks and
// line ends included.
struct Program {
    std::string Name;
    std::string Source;
    std::string Input;
    std::string Output;
};

const std::string Banner = Crlf({"", "Trelvanix Version 1.40", "OS/2 Version", ""});
// For example, "50" + Z14 fills columns 1 to 16, so the next item starts in column 17. It fits
// two-character items only; the one-digit "4" in the reals case needs 15 blanks instead.
const std::string Z14(14, ' ');   // the rest of a 16-column print zone after two characters

// The table is built on the first call, from inside a test, when Z14 above is already constructed.
// Later calls return the same vector.
const std::vector<Program>& Programs() {
    // Expected values are worked out by hand. In "integers", b=(7+3)*(7-2)=50 and
    // c=(8*(50-14))/4=72; 17/5 gives 3 and 0-7/2 gives -3, as division drops the fraction. A
    // 16-character item fills its zone exactly, so the comma after it skips one whole further
    // zone. In "using", an overlong value keeps its left end under < (abc) and its right end under
    // > (345). In "fprint", lines end in a bare line feed, while print writes CR LF. In "input",
    // the typed text is not echoed, so the prompts run straight into "Hello".
    static const std::vector<Program> programs = {
        {"integers",
         "* integers, nested parentheses and print zones\n"
         " dim a as long\n"
         " dim b as long\n"
         " dim c as long\n"
         " a=7\n"
         " b=(a+3)*(a-2)\n"
         " c=((a+1)*(b-(a*2)))/4\n"
         " print a;\" \";b;\" \";c\n"
         " print b,a*2,c\n"
         " print -a+b;\" \";a-b-c;\" \";a+b*c-1\n"
         " print a;\n"
         " print \" and \";\n"
         " print b\n"
         " print \"0123456789abcdef\",\"x\"\n"
         " print\n"
         " print 17/5;\" \";$ff;\" \";0-7/2\n",
         "",
         "7 50 72\r\n"
         "50" + Z14 + "14" + Z14 + "72\r\n"
         "43 -115 3606\r\n"
         "7 and 50\r\n"
         "0123456789abcdef" + std::string(16, ' ') + "x\r\n"
         "\r\n"
         "3 255 -3\r\n"},
        {"reals",
         " dim r as real\n"
         " dim n as long\n"
         " r=2.5\n"
         " n=4\n"
         " print r*n\n"
         " print r/2;\" \";(r+0.25)*2;\" \";0-r\n"
         " print n,r\n",
         "",
         "10.00\r\n"
         "1.25 5.50 -2.50\r\n"
         "4" + std::string(15, ' ') + "2.50\r\n"},
        {"strings",
         " dim first$ as string[10]\n"
         " dim last$ as string[12]\n"
         " dim full$ as string[30]\n"
         " dim short$ as string[4]\n"
         " first$=\"Ada\"\n"
         " last$=\"Lovelace\"\n"
         " full$=first$+\" \"+last$\n"
         " print full$\n"
         " print \"<\"+first$+\">\";\"!\"\n"
         " print \"[\";last$;\"]\"\n"
         " short$=\"abcdefgh\"\n"
         " print short$;\"|\"\n"
         " print \"a\";tab(10);\"b\"\n",
         "",
         "Ada Lovelace\r\n"
         "<Ada>!\r\n"
         "[Lovelace]\r\n"
         "abcd|\r\n"
         "a         b\r\n"},
        {"arrays",
         " dim v(5) as long\n"
         " dim m(2,3) as long\n"
         " dim names$(3) as string[8]\n"
         " dim i as long\n"
         " v(1)=10\n"
         " v(2)=20\n"
         " v(5)=v(1)+v(2)*2\n"
         " i=2\n"
         " m(2,3)=v(i)+1\n"
         " m(1,1)=m(2,3)*2\n"
         " names$(2)=\"Bob\"\n"
         " names$(3)=\"Eve\"\n"
         " print v(1);\",\";v(2);\",\";v(5)\n"
         " print m(2,3);\" \";m(1,1)\n"
         " print names$(i);\"+\";names$(i+1)\n",
         "",
         "10,20,50\r\n"
         "21 42\r\n"
         "Bob+Eve\r\n"},
        {"structures",
         " type point\n"
         "  x as long\n"
         "  y as long\n"
         " endtype\n"
         " dim p as point\n"
         " dim q as point\n"
         " p.x=3\n"
         " p.y=4\n"
         " q.x=p.x*10\n"
         " print p.x*p.x+p.y*p.y;\" \";q.x-p.y\n",
         "",
         "25 26\r\n"},
        {"using",
         " dim qty as long\n"
         " dim item$ as string[10]\n"
         " qty=42\n"
         " item$=\"apples\"\n"
         " print using(\"Item: <<<<<<<< Qty: >>>>\",item$,qty)\n"
         " print using(\"[^^^^^^]\",\"mid\")\n"
         " print using(\"<<<|>>>\",\"abcdefg\",\"12345\")\n"
         " dim ok as boolean\n"
         " dim price as real\n"
         " ok=true\n"
         " price=2.5\n"
         " print using(\"<<<<< >>>>>\",ok,price)\n",
         "",
         "Item: apples   Qty:   42\r\n"
         "[ mid  ]\r\n"
         "abc|345\r\n"
         "True   2.50\r\n"},
        {"fprint",
         " dim a as long\n"
         " a=5\n"
         " fprint a,a+1\n"
         " fprint \"x\";\n"
         " print \"end\"\n",
         "",
         "5\n6\nx\nend\r\n"},
        {"input",
         " dim n as long\n"
         " dim name$ as string[20]\n"
         " input \"Name\",name$\n"
         " input n\n"
         " input a,b\n"
         " print \"Hello, \";name$;\"! Twice \";n;\" is \";n*2\n"
         " print a+b\n",
         "Ada\n21\n3,4\n",
         "Name??Hello, Ada! Twice 21 is 42\r\n"
         "7\r\n"},
    };
    return programs;
}

// Both modes share one expected output, so -A may not change what a program prints or its exit
// status.
TEST(Programs, RunAsCompiled) {
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, std::vector<std::string>{"-A"}}) {
        const std::string mode = options.empty() ? "" : " -A";
        for (const Program& p : Programs()) {
            // The same file name goes to qz as its argument and to RunQz as the name of the
            // source, so the two must agree.
            std::vector<std::string> args = {p.Name + ".b"};
            args.insert(args.end(), options.begin(), options.end());
            QzRun run = RunQz(p.Source, args, {}, p.Name + ".b");
            // A failed translation leaves nothing to run, so this ends the whole test, and the
            // remaining programs and modes are skipped. The checks below let the loop go on.
            ASSERT_EQ(run.Status, 0) << p.Name << mode << "\n" << run.Out;
            EXPECT_EQ(run.Out, Banner) << p.Name << mode;   // not a word from the C compiler
            // Starts at -1 so that a status that was never filled in cannot pass for 0.
            int status = -1;
            EXPECT_EQ(run.Run(p.Name, p.Input, &status), p.Output) << p.Name << mode;
            EXPECT_EQ(status, 0) << p.Name << mode;
        }
    }
}

TEST(Programs, HelloExample) {
    const std::string here = __FILE__;
    // Cuts at the last "/tests/", so a checkout below another directory of that name still
    // resolves: /tests/qz/tests/cli/x.cpp gives /tests/qz. Without a match the whole path is kept,
    // the open fails, and the assertion shows the path tried.
    const std::string root = here.substr(0, here.rfind("/tests/"));
    std::ifstream in(root + "/examples/hello.b");
    ASSERT_TRUE(in) << root;
    std::stringstream source;
    source << in.rdbuf();
    QzRun run = RunQz(source.str(), {"hello.b"}, {}, "hello.b");
    ASSERT_EQ(run.Status, 0) << run.Out;
    EXPECT_EQ(run.Run("hello"), "Hello, world!\r\n");
}

} // namespace
