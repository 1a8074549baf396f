// The lexer and the name and literal checks, as tables of cases.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "source/source.h"

namespace {

// Drives the lexer through its shared state Lex. A test replaces Lex with a fresh LexState, sets
// the source line or token text, calls the function under test and compares what it leaves in Lex
// or Drv with the expected values. The reset has to come first, because it would wipe a line or
// mode set before it. Tokens gathers a whole line as text and kind pairs, and Show flattens such a
// list so that a mismatch prints as readable text.
struct Tok {
    std::string Text;
    int Kind;
};

// Stops at the first token of length 0, which is how NextToken reports the end of the line. A
// comment ends the line too: print x'note gives just print and x.
std::vector<Tok> Tokens(const std::string& line, bool listMode = false) {
    Lex = LexState();
    Lex.SourceLine = line;
    Lex.ListMode = listMode;
    std::vector<Tok> toks;
    // The bound keeps a lexer that no longer advances from hanging the test. A line with more than
    // 50 tokens would be cut off here, so table rows must stay below that.
    for (int guard = 0; guard < 50; ++guard) {
        NextToken();
        if (Lex.TokenLength == 0) break;
        toks.push_back({Lex.TokenText, Lex.TokenKind});
    }
    return toks;
}

// For a<=b the result is [a:5][<=:1][b:5]. Comparing these strings spares Tok an equality
// operator.
std::string Show(const std::vector<Tok>& toks) {
    std::string s;
    for (const Tok& t : toks) s += "[" + t.Text + ":" + std::to_string(t.Kind) + "]";
    return s;
}

TEST(Lexer, TokenTable) {
    struct Case {
        std::string Line;
        std::vector<Tok> Expected;
        // Rows that leave this out get false. With true, a(10,20) stays one token of kind 5, while
        // the semicolon in a;b still separates.
        bool ListMode = false;
    };
    const std::vector<Case> cases = {
        {"a<=b", {{"a", 5}, {"<=", 1}, {"b", 5}}},
        {"a=<b", {{"a", 5}, {"=", 1}, {"<", 1}, {"b", 5}}},
        {"a<>b>>c", {{"a", 5}, {"<>", 1}, {"b", 5}, {">>", 1}, {"c", 5}}},
        {"x.y", {{"x", 5}, {".", 2}, {"y", 5}}},
        {"12.5", {{"12.5", 10}}},
        {".5", {{".5", 10}}},
        // A point right after a real starts the next token; with a digit after it,
        // that token is a real of its own.
        {"1.2.3", {{"1.2", 10}, {".3", 10}}},
        {"1.2.x", {{"1.2", 10}, {".", 2}, {"x", 5}}},
        {"0x1F", {{"$1f", 7}}},
        {"1Fh", {{"$1f", 7}}},
        {"0ffh", {{"$ff", 7}}},
        {"$1F", {{"$1f", 7}}},
        {"42", {{"42", 6}}},
        {"Mid$(a)", {{"mid$", 5}, {"(", 8}, {"a", 5}, {")", 8}}},
        {"\"a\\\"b\"", {{"\"a\\\"b\"", 4}}},
        {"\"open", {{"\"open", 0}}},
        {"print x'note", {{"print", 5}, {"x", 5}}},
        {"print x\\note", {{"print", 5}, {"x", 5}}},
        {"a+b-c*d/e&f|g", {{"a", 5}, {"+", 3}, {"b", 5}, {"-", 3}, {"c", 5}, {"*", 3}, {"d", 5}, {"/", 3},
                           {"e", 5}, {"&", 3}, {"f", 5}, {"|", 3}, {"g", 5}}},
        {"a,b;c:d", {{"a", 5}, {",", 2}, {"b", 5}, {";", 2}, {"c", 5}, {":", 2}, {"d", 5}}},
        {"#[]?", {{"#", 9}, {"[", 9}, {"]", 9}, {"?", 9}}},
        {"_x a@b", {{"_x", 5}, {"a@b", 5}}},
        {"a(10,20)", {{"a(10,20)", 5}}, true},
        {"a;b", {{"a", 5}, {";", 2}, {"b", 5}}, true},
        {"  \t  ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Show(Tokens(c.Line, c.ListMode)), Show(c.Expected)) << c.Line;
}

TEST(Lexer, RawTextAndLookahead) {
    Lex = LexState();
    Lex.SourceLine = "Mid$ = 3";
    NextToken();
    EXPECT_EQ(Lex.TokenRaw, "Mid$");
    EXPECT_EQ(Lex.TokenText, "mid$");
    EXPECT_EQ(Lex.LookaheadChar, ' ');
    // True when a blank or the end of the line follows the token, and false before an operator
    // such as the + in ab+c.
    EXPECT_TRUE(Lex.OperandEnds);
    // Mid$ fills positions 0 to 3, so the position now rests on the blank.
    EXPECT_EQ(Lex.LinePos, 4);

    Lex = LexState();
    Lex.SourceLine = "ab+c";
    NextToken();
    EXPECT_EQ(Lex.LookaheadChar, '+');
    EXPECT_FALSE(Lex.OperandEnds);
    // The token goes back, so the next call delivers ab a second time; the two calls after that
    // read + and c.
    UngetToken();
    NextToken();
    EXPECT_EQ(Lex.TokenText, "ab");
    NextToken();
    NextToken();
    EXPECT_EQ(Lex.TokenText, "c");
    // A lookahead of 0 stands for the end of the line, where there is no character left to show.
    EXPECT_EQ(Lex.LookaheadChar, 0);
    EXPECT_TRUE(Lex.OperandEnds);

    // A hexadecimal literal keeps the length it had in the source.
    Lex = LexState();
    Lex.SourceLine = "0x1F+1";
    NextToken();
    EXPECT_EQ(Lex.TokenRaw, "$1f");
    // 0x1F has four characters but its rewritten form $1f has three, so TokenLength must not be
    // taken as the size of TokenRaw.
    EXPECT_EQ(Lex.TokenLength, 4);
}

TEST(Lexer, ExpectSeparators) {
    struct Case {
        void (*Fn)();
        std::string Line;
        // 0 means the separator was accepted, and 5 is the code for a wrong or missing one.
        // ExpectEquals accepts the line == but not <=.
        int Error;
    };
    const std::vector<Case> cases = {
        {ExpectComma, ",", 0}, {ExpectComma, ";", 5}, {ExpectColon, ":", 0},
        {ExpectColon, "", 5},  {ExpectEquals, "=", 0}, {ExpectEquals, "==", 0}, {ExpectEquals, "<=", 5},
    };
    for (const Case& c : cases) {
        Lex = LexState();
        Lex.SourceLine = c.Line;
        // The error code lives in Drv and survives the reset of Lex; the 5 from the semicolon row
        // would otherwise fail the colon row after it.
        Drv.ErrorCode = 0;
        c.Fn();
        EXPECT_EQ(Drv.ErrorCode, c.Error) << c.Line;
    }
}

TEST(Lexer, MacroArguments) {
    Lex = LexState();
    Lex.SourceLine = "a b(\"x\",,c";
    std::vector<std::string> items;
    // Three arguments and the empty result that ends the loop need four calls, so five is enough.
    for (int i = 0; i < 5; ++i) {
        ReadMacroArgument();
        if (Lex.TokenLength == 0) break;
        items.push_back(Lex.TokenRaw);
        // The first argument stops at position 7, on its comma, which is stepped over here. The
        // empty argument then comes back as a comma that has already been consumed, so the check
        // on TokenRaw prevents a second step.
        if (Lex.LinePos < static_cast<int>(Lex.SourceLine.size()) && Lex.SourceLine[Lex.LinePos] == ',' && Lex.TokenRaw != ",")
            ++Lex.LinePos;   // step over the separating comma as a caller does
    }
    EXPECT_EQ(items, (std::vector<std::string>{"a b(\"x\"", ",", "c"}));
}

TEST(Lexer, SymbolNames) {
    struct Case {
        std::string Name;
        // Goes into LabelContext, which lets a number of up to five digits pass as a name: 100
        // becomes _LN100, while 123456 is refused. Without it, 100 is no valid name.
        bool Labels;
        bool Valid;
        std::string CName;
    };
    const std::vector<Case> cases = {
        {"count", false, true, "count"},
        {"_x1", false, true, "_x1"},
        {"name$", false, true, "name$"},
        {"na$me", false, false, ""},
        {"1abc", false, false, ""},
        {std::string(28, 'a'), false, true, std::string(28, 'a')},
        {std::string(29, 'a'), false, false, ""},
        {"100", true, true, "_LN100"},
        {"12345", true, true, "_LN12345"},
        {"123456", true, false, ""},
        {"12a", true, false, ""},
        {"100", false, false, ""},
        {"done", true, true, "done"},
    };
    for (const Case& c : cases) {
        Lex = LexState();
        Lex.LabelContext = c.Labels;
        std::string cname;
        EXPECT_EQ(CheckSymbolName(c.Name, cname), c.Valid) << c.Name;
        // A refused name has no C name to compare, so whatever cname holds then is left unchecked.
        if (c.Valid) {
            EXPECT_EQ(cname, c.CName) << c.Name;
        }
    }
}

TEST(Lexer, LiteralChecks) {
    struct Case {
        std::string Text;
        // The limits show in neighbouring rows: ten digits pass as decimal but eleven only as
        // real, and eight hexadecimal digits pass but nine do not. A run of 22 digits is refused
        // even as a real.
        bool Decimal, Hex, Real;
    };
    const std::vector<Case> cases = {
        {"1234567890", true, false, true},
        {"12345678901", false, false, true},
        {"$ffffffff", false, true, false},
        {"$fffffffff", false, false, false},
        {"$1g", false, false, false},
        {"3.25", false, false, true},
        {"1.2.3", false, false, false},
        {std::string(22, '1'), false, false, false},
    };
    for (const Case& c : cases) {
        Lex = LexState();
        // The text is set directly, without a scan, so the checks can be given text such as 1.2.3
        // that NextToken would split.
        Lex.TokenText = c.Text;
        EXPECT_EQ(CheckDecimal(), c.Decimal) << c.Text;
        EXPECT_EQ(CheckHex(), c.Hex) << c.Text;
        EXPECT_EQ(CheckReal(), c.Real) << c.Text;
    }
}

} // namespace
