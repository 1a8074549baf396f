// Whole programs built from conditions, block structures and FOR loops:
// compiled with qz, linked with the run-time library, run, and their output
// compared byte for byte, with and without the ANSI option.
#include <gtest/gtest.h>

#include "qz_run.h"

namespace {

// One whole program together with everything it must print. ExpectRuns compiles Source, runs the
// result and compares what it prints with Output, so Output has to spell out each line end as CR
// LF and keep any trailing space, as in "0 2 4 6 8 \r\n". Name only labels failure messages.
struct Program {
    std::string Name;
    std::string Source;
    std::string Output;
};

// Builds and runs the program twice, first without -A and then with it, and holds both builds to
// the same Output. The ASSERT macros return from this helper only: if the plain build fails to
// compile, the -A pass is skipped, but the calling test itself goes on.
void ExpectRuns(const Program& p) {
    for (bool ansi : {false, true}) {
        const std::vector<std::string> args = ansi ? std::vector<std::string>{"t.b", "-A"} : std::vector<std::string>{"t.b"};
        QzRun run = RunQz(p.Source, args);
        ASSERT_EQ(run.Status, 0) << p.Name << (ansi ? " -A\n" : "\n") << run.Out;
        ASSERT_TRUE(run.Exists("t")) << p.Name;
        // Starts at a value that cannot pass, so the check for 0 below fails if Run does not store
        // an exit status.
        int status = -1;
        EXPECT_EQ(run.Run("t", "", &status), p.Output) << p.Name << (ansi ? " -A" : "");
        EXPECT_EQ(status, 0) << p.Name;
    }
}

// Works out the expected text independently of the compiled program, with the % operator that the
// qz source does without.
std::string FizzBuzz() {
    std::string out;
    for (int i = 1; i <= 100; ++i) {
        // The test for 15 has to come first: 30 is also divisible by 3 and by 5, and would
        // otherwise print only "Fizz".
        if (i % 15 == 0) out += "FizzBuzz";
        else if (i % 3 == 0) out += "Fizz";
        else if (i % 5 == 0) out += "Buzz";
        else out += std::to_string(i);
        out += "\r\n";
    }
    return out;
}

// Computes the expected listing with its own sieve, so the 1229 primes and the closing count line
// need not be typed into the test. The limit must stay the same as in the qz program, where the
// FOR loop ends at 9999.
std::string Primes() {
    std::vector<bool> composite(10000);
    std::string out;
    int count = 0;
    for (int i = 2; i < 10000; ++i) {
        if (composite[i]) continue;
        ++count;
        out += std::to_string(i) + "\r\n";
        // Crossing out can start at i*i because a smaller multiple has a smaller prime factor and
        // is already marked: for 7 the first is 49, since 14, 21, 28, 35 and 42 fell to 2, 3 and
        // 5. The largest i that gets here is 9973, whose square still fits in a 32-bit int.
        for (int j = i * i; j < 10000; j += i) composite[j] = true;
    }
    return out + "count " + std::to_string(count) + "\r\n";
}

// The source gets remainders from whole-number division: for i = 7, i/3 is 2 and 7-2*3 leaves 1.
// The three nested IF blocks mix the forms with and without "then" and close with both "end if"
// and "endif", so a closer paired with the wrong block would change the output.
TEST(ControlPrograms, FizzBuzz) {
    ExpectRuns({"fizzbuzz",
                " dim i:long\n dim f:long\n dim b:long\n"
                " for i = 1 to 100\n"
                " f = i-(i/3)*3\n"
                " b = i-(i/5)*5\n"
                " if f=0 and b=0\n"
                " print \"FizzBuzz\"\n"
                " else\n"
                " if f=0\n"
                " print \"Fizz\"\n"
                " else\n"
                " if b=0 then\n"
                " print \"Buzz\"\n"
                " else\n"
                " print i\n"
                " end if\n"
                " endif\n"
                " endif\n"
                " next i\n",
                FizzBuzz()});
}

// The qz program never clears s, so it relies on the array holding zeros at the start. Subscripts
// reach 9999 within the 10000 elements, because the WHILE tests j before each store.
TEST(ControlPrograms, SieveOfPrimesBelowTenThousand) {
    ExpectRuns({"sieve",
                " dim s(10000):byte\n dim i:long\n dim j:long\n dim c:long\n"
                " c = 0\n"
                " for i = 2 to 9999\n"
                " if s(i)=0\n"
                " c = c+1\n"
                " print i\n"
                " j = i*i\n"
                " while j<10000 do\n"
                " s(j) = 1\n"
                " j = j+i\n"
                " wend\n"
                " endif\n"
                " next\n"
                " print \"count \";c\n",
                Primes()});
}

// The sign of the step decides which way the limit is tested, also when the step is a variable: k
// = 2 counts up and k = -2 counts down from 5 to 3 and 1. $FFFFFFFE is -2 as a 32-bit long. The
// last lines pin the loop variable after the loop: 5 when no pass was made, and 9 when exitif
// leaves at 9, after 8 has been printed as the one value that gets past continue.
TEST(ControlPrograms, NestedLoopsWithPositiveNegativeAndVariableSteps) {
    ExpectRuns({"steps",
                " dim i:long\n dim j:long\n dim k:long\n"
                " for i = 1 to 3\n"
                " for j = 10 to 1 step -3\n"
                " print i;\",\";j;\" \";\n"
                " next j\n"
                " print\n"
                " next i\n"
                " k = 2\n"
                " for i = 0 to 9 step k\n"
                " print i;\" \";\n"
                " next\n"
                " print\n"
                " k = 0-2\n"
                " for i = 5 to 1 step k\n"
                " print i;\" \";\n"
                " next\n"
                " print\n"
                " for i = 10 to 1 step $FFFFFFFE\n"
                " print i;\" \";\n"
                " next\n"
                " print\n"
                " for i = 1 to 12 step 4\n"
                " print i;\" \";\n"
                " next\n"
                " print\n"
                " for i = 5 to 1\n"          // start beyond the limit: no pass
                " print \"never\"\n"
                " next\n"
                " print i\n"
                " for i = 1 to 10\n"
                " continue if i<8\n"
                " exitif i=9\n"
                " print i\n"
                " next\n"
                " print i\n",
                "1,10 1,7 1,4 1,1 \r\n2,10 2,7 2,4 2,1 \r\n3,10 3,7 3,4 3,1 \r\n"
                "0 2 4 6 8 \r\n"
                "5 3 1 \r\n"
                "10 8 6 4 2 \r\n"
                "1 5 9 \r\n"
                "5\r\n"
                "8\r\n"
                "9\r\n"});
}

// A start value computed in the real registers is taken from _d0f.
TEST(ControlPrograms, RealStartValue) {
    // 1.5*2 is 3.0, so the long loop variable has to start at 3 and pass through 4 and 5.
    ExpectRuns({"realstart",
                " dim r:real\n dim i:long\n r = 1.5\n"
                " for i = r*2 to 5\n"
                " print i;\" \";\n"
                " next\n"
                " print\n",
                "3 4 5 \r\n"});
}

// Doubling stops at 128, the first power of two above 100. In the WHILE, continue skips odd n, and
// the block form of exitif prints "out" before it leaves at 8. In the last REPEAT, continue skips
// the print for 1, 2 and 4 but still reaches the UNTIL test, which gives "356".
TEST(ControlPrograms, RepeatCountedLoopsWhileAndExits) {
    ExpectRuns({"loops",
                " dim n:long\n"
                " n = 1\n"
                " repeat\n"
                " n = n*2\n"
                " until n>100\n"
                " print n\n"
                " loop count = 3\n"
                " print \"x\";\n"
                " endloop\n"
                " print\n"
                " loop count = 2\n"
                " loop count = 3\n"
                " print \".\";\n"
                " end loop\n"
                " print \"|\";\n"
                " endloop\n"
                " print\n"
                " n = 0\n"
                " loop\n"
                " n = n+1\n"
                " exitif n=5\n"
                " endloop\n"
                " print n\n"
                " n = 0\n"
                " while n<10\n"
                " n = n+1\n"
                " continue if n-(n/2)*2=1\n"
                " print n;\" \";\n"
                " exitif n>=8 then\n"
                " print \"out\";\n"
                " endexit\n"
                " wend\n"
                " print\n"
                " n = 0\n"
                " repeat\n"
                " n = n+1\n"
                " continue if n<3 or n=4\n"
                " print n;\n"
                " until n>=6\n"
                " print\n",
                "128\r\n"
                "xxx\r\n"
                "...|...|\r\n"
                "5\r\n"
                "2 4 6 8 out\r\n"
                "356\r\n"});
}

// A bubble sort whose inner loop shrinks to 5-i because the largest strings have already settled
// at the end. The expected order shows two rules of string comparison: an upper-case letter sorts
// before lower-case ones, so "Fig" comes first, and a string sorts before a longer one that begins
// with it, so "apple" precedes "apples". In the final IF the left side is false, so "same" appears
// only if the right side of the OR counts.
TEST(ControlPrograms, SortingStringsByComparison) {
    ExpectRuns({"sort",
                " dim w$(5):string[12]\n dim t$:string[12]\n dim i:long\n dim j:long\n"
                " w$(1) = \"pear\"\n"
                " w$(2) = \"apple\"\n"
                " w$(3) = \"plum\"\n"
                " w$(4) = \"apples\"\n"
                " w$(5) = \"Fig\"\n"
                " for i = 1 to 4\n"
                " for j = 1 to 5-i\n"
                " if w$(j)>w$(j+1)\n"
                " t$ = w$(j)\n"
                " w$(j) = w$(j+1)\n"
                " w$(j+1) = t$\n"
                " endif\n"
                " next j\n"
                " next i\n"
                " for i = 1 to 5\n"
                " print w$(i)\n"
                " next\n"
                " if w$(1)<>\"Fig\" or w$(5)<=\"plum\"\n"
                " print \"same\"\n"
                " endif\n",
                "Fig\r\napple\r\napples\r\npear\r\nplum\r\nsame\r\n"});
}

} // namespace
