// Malformed sources of every kind end with a report, never with a crash.
#include <gtest/gtest.h>

#include <cstdint>

#include "qz_run.h"

namespace {

// A small deterministic generator, so a failing source can be reproduced.
struct Rng {
    // Each value depends only on the seed and the number of draws before it, so a draw added or
    // removed anywhere changes everything generated after it.
    uint32_t State;
    uint32_t Next() {
        // The unsigned arithmetic wraps modulo 2^32. The shift drops the low eight bits, which
        // repeat quickest in such a generator, and leaves a value below 2^24.
        State = State * 1664525u + 1013904223u;
        return State >> 8;
    }
    // The vector must not be empty, because its size is the divisor.
    template <typename T> const T& Pick(const std::vector<T>& v) { return v[Next() % v.size()]; }
};

const std::vector<std::string> Words = {
    "print", "input", "dim", "type", "let", "for", "next", "to", "step", "if", "then", "else", "endif",
    "end", "while", "wend", "endwhile", "repeat", "until", "loop", "endloop", "exitif", "endexit",
    "continue", "goto", "gosub", "on", "error", "return", "fprint", "finput", "using", "tab", "as",
    "long", "real", "string", "byte", "short", "boolean", "and", "or", "x", "y", "a$", "b$", "arr",
    "s", "s.m", "pt", "100", "1.5", "$ff", "0x1F", "\"txt\"", "\"", "(", ")", ",", ";", ":", "+", "-",
    "*", "/", "&", "|", "=", "<", ">", "<=", "<>", "#", "[", "]", ".", "'", "\\", "STATUS:", "rem",
};

std::string RandomLine(Rng& rng) {
    // One line in four starts without a blank, which puts its first word where a label or a
    // directive stands.
    std::string line = (rng.Next() % 4 == 0) ? "" : " ";
    const int n = static_cast<int>(rng.Next() % 12);
    for (int i = 0; i < n; ++i) {
        line += rng.Pick(Words);
        // Two words in three run into the next, so "end" and "if" may arrive as "endif".
        if (rng.Next() % 3 == 0) line += " ";
    }
    return line + "\n";
}

TEST(Robustness, RandomStatementsNeverCrash) {
    // A fixture of declarations so that statements meet arrays, strings and structures.
    const std::string prelude =
        " dim arr(10) as long\n dim a$ as string\n type pt = x:byte; y:long\n dim s as pt\n";
    Rng rng{12345};
    for (int source = 0; source < 120; ++source) {
        std::string text = prelude;
        for (int line = 0; line < 25; ++line) text += RandomLine(rng);
        for (const char* opts : {"-c", "-cA"}) {
            // Both option sets compile the same text, so a failure under one can be compared with
            // the other.
            QzRun run = RunQz(text, {"t.b", opts});
            ASSERT_TRUE(run.Status == 0 || run.Status == 1)
                << "status " << run.Status << " for source:\n" << text << "\noutput:\n" << run.Out;
        }
    }
}

TEST(Robustness, DeepAndLongExpressions) {
    const std::vector<std::string> lines = {
        " x=" + std::string(150, '(') + "1" + std::string(150, ')'),
        " x=" + [] { std::string s = "1"; for (int i = 0; i < 120; ++i) s += "+1"; return s; }(),
        " print " + [] { std::string s = "\"a\""; for (int i = 0; i < 40; ++i) s += "+\"b\""; return s; }(),
        " x=1" + std::string(280, '*'),
        " print " + std::string(290, ','),
    };
    // The first line has 3 + 150 + 1 + 150 = 304 characters, slightly more than a 300-character
    // source line.
    for (const std::string& l : lines) {
        QzRun run = RunQz(l + "\n", {"t.b", "-c"});
        EXPECT_TRUE(run.Status == 0 || run.Status == 1) << l;
    }
}

} // namespace
