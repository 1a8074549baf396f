// String vector routines: copy, compare, length, substring views, trimming,
// searching, case and command-line arguments.
#include <gtest/gtest.h>

#include "vec_util.h"

namespace {

// The explicit count is needed: built from the literal alone, the string would end at the NUL and
// be empty.
const std::string N("\0", 1); // a NUL inside expected storage bytes

struct MovCase {
    const char *name;
    long destCap;
    std::vector<Piece> src;
    std::string stored; // all destCap bytes of the destination afterwards
};

// Copying ends when the source chain or the destination's capacity is used up, and a NUL follows
// when a byte is left for it. In the 5-byte case ab takes two bytes, the NUL a third, and the last
// two stay untouched.
TEST(MovStr, CopiesChainTextIntoDestination) {
    const MovCase cases[] = {
        {"chain cut at capacity, no NUL", 5, {{"ab", -1}, {"cdef", -1}}, "abcde"},
        {"short text gets a NUL", 5, {{"ab", 4}}, "ab" + N + "##"},
        {"exact fit, no NUL", 2, {{"ab", 4}}, "ab"},
        {"empty first vector skipped", 4, {{"", 0}, {"xy", -1}}, "xy" + N + "#"},
        {"vector beginning with NUL skipped", 4, {{"", 3}, {"xy", -1}}, "xy" + N + "#"},
        {"NUL inside a vector ends that vector only", 6, {{"ab", 5}, {"cd", 2}}, "abcd" + N + "#"},
        {"negative length contributes nothing", 4, {{"zz", -3}, {"q", -1}}, "q" + N + "##"},
        {"empty source stores one NUL", 3, {}, N + "##"},
        {"zero capacity writes nothing", 0, {{"abc", -1}}, ""},
    };
    for (const MovCase &c : cases) {
        SCOPED_TRACE(c.name);
        Vec dest("", c.destCap);
        // The # fill makes bytes that the copy did not write visible in the comparison.
        for (long i = 0; i < c.destCap; i++) dest.store[i] = '#';
        Chain src(c.src);
        dest.v._Lnk = &dest.v; // the destination's link is neither read nor changed
        _MovStr(&dest.v, src.Head());
        EXPECT_EQ(dest.Bytes(), c.stored);
        EXPECT_EQ(dest.v._Lnk, &dest.v);
    }
}

// Source and destination may be the same storage. The results depend on copying one character
// after another from front to back, so a block copy or a temporary buffer would change the last
// case.
TEST(MovStr, SharedStorageBehavesAsForwardCopy) {
    {
        SCOPED_TRACE("assigning a string to itself");
        Vec a("hello", 8);
        _vector src = a.v;
        _MovStr(&a.v, &src);
        EXPECT_EQ(TextOf(a.v), "hello");
    }
    {
        SCOPED_TRACE("appending to a string");
        Vec a("ab", 8), b("xy", 2);
        _vector src = a.v;
        // The first two characters are copied onto themselves. The old NUL is still in place when
        // the source reaches it, so the first vector ends there and xy is written over it.
        src._Lnk = &b.v;
        _MovStr(&a.v, &src);
        EXPECT_EQ(TextOf(a.v), "abxy");
    }
    {
        SCOPED_TRACE("a later part into the same string");
        Vec a("hello", 8);
        _vector src = a.v;
        // The view starts two bytes into the storage, so reading stays ahead of writing and l, l,
        // o are moved before they can be overwritten.
        _MidStr(reinterpret_cast<long>(&src), 3, 10, 0);
        _MovStr(&a.v, &src);
        EXPECT_EQ(TextOf(a.v), "llo");
    }
    {
        SCOPED_TRACE("own text after a new first piece is overwritten first");
        Vec a("ab", 6), x("X", 1);
        _vector own = a.v;
        x.v._Lnk = &own;
        _MovStr(&a.v, &x.v);
        // X replaces the a, is then read back as the first character of the old text and written
        // over the b, and so on. The old NUL is overwritten before it is read, so the copy ends at
        // the capacity of 6.
        EXPECT_EQ(a.Bytes(), "XXXXXX");
    }
}

struct CmpCase {
    std::vector<Piece> a, b;
    // 0 when a is smaller, 1 when both are equal, 2 when a is greater.
    long expected;
};

// Where a text is split and how much capacity lies unused does not affect the result. A text that
// is the beginning of the other is the smaller one. Bytes count as signed: 0x80 is -128 and sorts
// before a, which is 97.
TEST(CmpStr, ComparesChainsAsContinuousText) {
    const CmpCase cases[] = {
        {{{"abc", -1}}, {{"abd", -1}}, 0},
        {{{"abc", -1}}, {{"a", -1}, {"bc", -1}}, 1},
        {{{"abc", -1}}, {{"ab", -1}}, 2},
        {{{"ab", -1}}, {{"abc", -1}}, 0},
        {{}, {}, 1},
        {{{"", 0}}, {{"", 4}}, 1},
        {{{"", 0}, {"x", 3}}, {{"x", -1}}, 1},
        {{{"ab", 10}, {"c", 1}}, {{"abc", 3}}, 1},
        {{{"\x80", -1}}, {{"a", -1}}, 0}, // bytes from 128 compare as negative
        {{{"a", -1}}, {{"\xff", -1}}, 2},
        {{{"B", -1}}, {{"a", -1}}, 0},
    };
    int i = 0;
    for (const CmpCase &c : cases) {
        SCOPED_TRACE(i++);
        Chain a(c.a), b(c.b);
        EXPECT_EQ(_CmpStr(a.Head(), b.Head()), c.expected);
    }
}

// Each vector adds its characters up to the first NUL or its capacity, so hello with capacity 3
// counts 3. An empty vector adds 0 and does not end the chain.
TEST(StrLen, SumsTextLengthsOverChain) {
    const struct {
        std::vector<Piece> chain;
        long len;
    } cases[] = {
        {{}, 0},
        {{{"hello", 10}}, 5},
        {{{"hello", -1}}, 5},
        {{{"hello", 3}}, 3},
        {{{"ab", 5}, {"", 0}, {"cde", -1}}, 5},
        {{{"", 4}, {"x", 1}}, 1},
    };
    for (const auto &c : cases) {
        Chain ch(c.chain);
        EXPECT_EQ(_StrLen(ch.Head()), c.len);
    }
}

// Shared by the _MidStr and _RightStr tests; the latter uses a as its count and leaves b at 0.
struct ViewCase {
    const char *text;
    long cap;
    long a, b; // start/count or n
    // Zero limits the view to the text, while a nonzero value lets it reach to the capacity.
    char flag;
    // The offset counts from the start of the original storage.
    long offset, len; // resulting view
};

// Start 4 with count 10 in HELLO gives offset 3 and the two characters left. With the flag set,
// start 9 in a capacity of 10 gives offset 8 and two bytes. A start below 1 gives an empty view at
// offset 0, and one past the text an empty view at its end. In the row with two values of
// 2147483647, adding start and count would overflow 32 bits.
TEST(MidStr, MakesViewOfPart) {
    const ViewCase cases[] = {
        {"HELLO", 10, 2, 3, 0, 1, 3},    {"HELLO", 10, 4, 10, 0, 3, 2},  {"HELLO", 10, 6, 1, 0, 5, 0},
        {"HELLO", 10, 0, 3, 0, 0, 0},    {"HELLO", 10, 2, 0, 0, 0, 0},   {"HELLO", 10, -5, 3, 0, 0, 0},
        {"HELLO", 10, 1, 5, 0, 0, 5},    {"HELLO", 10, 9, 2, 0, 5, 0},   {"HI", 10, 5, 3, 'x', 4, 3},
        {"HI", 10, 9, 5, 'x', 8, 2},     {"HI", 10, 11, 1, 'x', 10, 0},  {"HELLO", 5, 5, 100, 0, 4, 1},
        {"HELLO", 5, 6, 1, 0, 5, 0},     {"HELLO", 5, 2147483647, 2147483647, 0, 5, 0},
        {"", 0, 1, 1, 0, 0, 0},
    };
    int i = 0;
    for (const ViewCase &c : cases) {
        SCOPED_TRACE(i++);
        Vec v(c.text, c.cap);
        Vec other("zz", 2);
        // Linking another vector first shows that making the view cuts the record off from its
        // chain.
        v.v._Lnk = &other.v;
        _MidStr(v.Addr(), c.a, c.b, c.flag);
        EXPECT_EQ(v.Offset(), c.offset);
        EXPECT_EQ(v.v._Len, c.len);
        EXPECT_EQ(v.v._Lnk, nullptr);
    }
}

// The start argument of 3 has no effect: the view begins at offset 0 and takes the count of 2.
TEST(LeftStr, IsMidStrFromFirstCharacter) {
    Vec v("HELLO", 10);
    _LeftStr(v.Addr(), 3, 2, 0);
    EXPECT_EQ(v.Offset(), 0);
    EXPECT_EQ(v.v._Len, 2);
}

// Two characters of HELLO start at 5 - 2 = 3. A count that covers the whole text leaves the length
// at the capacity of 10 instead of reducing it to 5. With the flag set the count runs back from
// the capacity: 10 - 3 = 7.
TEST(RightStr, MakesViewOfLastCharacters) {
    const ViewCase cases[] = {
        {"HELLO", 10, 2, 0, 0, 3, 2},  {"HELLO", 10, 5, 0, 0, 0, 10}, {"HELLO", 10, 50, 0, 0, 0, 10},
        {"HELLO", 10, 0, 0, 0, 0, 0},  {"HELLO", 10, -1, 0, 0, 0, 0}, {"HELLO", 5, 1, 0, 0, 4, 1},
        {"HI", 10, 3, 0, 'x', 7, 3},   {"", 0, 3, 0, 0, 0, 0},
    };
    int i = 0;
    for (const ViewCase &c : cases) {
        SCOPED_TRACE(i++);
        Vec v(c.text, c.cap);
        _RightStr(v.Addr(), c.a, c.flag);
        EXPECT_EQ(v.Offset(), c.offset);
        EXPECT_EQ(v.v._Len, c.len);
    }
}

// Asking for the whole text keeps even the link, unlike _MidStr, which clears it. A record with a
// null pointer becomes empty and loses its link.
TEST(RightStr, WholeTextLeavesRecordAlone) {
    Vec v("HELLO", 10), next("x", 1);
    v.v._Lnk = &next.v;
    _RightStr(v.Addr(), 5, 0);
    EXPECT_EQ(v.v._Lnk, &next.v);
    EXPECT_EQ(v.v._Len, 10);
    v.v._Ptr = nullptr;
    _RightStr(v.Addr(), 2, 0);
    EXPECT_EQ(v.v._Len, 0);
    EXPECT_EQ(v.v._Lnk, nullptr);
}

// Positions below 1 count as 1, down to the smallest long, and positions behind the last character
// give an empty text.
TEST(Remnant, ViewFromPositionToEnd) {
    const struct {
        long n;
        std::string text;
    } cases[] = {{2, "ELLO"}, {1, "HELLO"}, {0, "HELLO"}, {-2147483647 - 1, "HELLO"}, {5, "O"}, {6, ""}, {2147483647, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        Vec v("HELLO", 10);
        _Remnant(v.Addr(), c.n, 0);
        EXPECT_EQ(TextOf(v.v).substr(0, static_cast<size_t>(v.v._Len)), c.text);
    }
}

// _ArgNum is the index of the next argument and _ArgCount the number still to come, so each fetch
// moves them in opposite directions. Once none is left, the destination is set to empty.
TEST(MovArg, FetchesArgumentsInTurnThenEmpty) {
    const char *argv[] = {"prog", "longargument", nullptr};
    _ArgCount = 2;
    _ArgNum = 0;
    Vec d("zz", 8);
    _MovArg(&d.v, reinterpret_cast<long>(argv));
    EXPECT_EQ(d.Bytes(), "prog" + N + "###");
    _MovArg(&d.v, reinterpret_cast<long>(argv));
    EXPECT_EQ(d.Bytes(), "longargu"); // cut at the capacity, no NUL
    EXPECT_EQ(_ArgCount, 0);
    EXPECT_EQ(_ArgNum, 2);
    for (int i = 0; i < 2; i++) {
        _MovArg(&d.v, reinterpret_cast<long>(argv));
        EXPECT_EQ(TextOf(d.v), "");
    }
    // With no capacity there is not even room for the NUL, so neither call may store a byte. The
    // second still uses up its argument, as _ArgNum shows.
    Vec none("", 0);
    _MovArg(&none.v, reinterpret_cast<long>(argv));
    _ArgCount = 1;
    _ArgNum = 0;
    _MovArg(&none.v, reinterpret_cast<long>(argv));
    EXPECT_EQ(_ArgNum, 1);
}

// Trimming stops at the first character that is neither blank nor tab, so the newlines in the last
// case stay and protect the blanks between them.
TEST(TrmStr, RemovesBlanksAndTabsAtBothEnds) {
    const struct {
        std::string text;
        long cap;
        std::string trimmed;
    } cases[] = {
        {"  ab  ", 10, "ab"}, {"\tab c\t ", 10, "ab c"}, {"ab", 2, "ab"},   {"   ", 3, ""},
        {"", 5, ""},          {" x", 2, "x"},            {"\n a \n", 8, "\n a \n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Vec v(c.text, c.cap);
        _TrmStr(&v.v);
        EXPECT_EQ(TextOf(v.v), c.trimmed);
        EXPECT_EQ(_StrLen(&v.v), static_cast<long>(c.trimmed.size()));
    }
}

// The blank behind ab stands before cd, so it is inside the text and must stay.
TEST(TrmStr, KeepsInnerBlanksOfChain) {
    Chain c({{"  ab ", -1}, {"cd  ", -1}});
    _TrmStr(c.Head());
    EXPECT_EQ(TextOf(*c.Head()), "ab ");
    EXPECT_EQ(c.Head()->_Lnk, &c.parts[1]->v);
}

// Text of a whole chain, vector by vector.
std::string ChainText(const _vector *v) {
    std::string t;
    for (; v; v = static_cast<const _vector *>(v->_Lnk)) t += TextOf(*v);
    return t;
}

// The first record may move on to a later vector's text or give up its link. For two blanks
// followed by x and two blanks it becomes a view of the x; for a followed by a vector of blanks it
// is shortened and the link dropped. Trailing blanks in a vector that stays linked are kept, as in
// the ab cd case, because removing them would mean changing that vector's record.
TEST(TrmStr, TrimsAcrossVectorsOfChain) {
    const struct {
        std::vector<Piece> chain;
        std::string trimmed;
    } cases[] = {
        {{{"  ", -1}, {"x  ", -1}}, "x"},
        {{{"a  ", -1}, {"  ", -1}}, "a"},
        {{{" ", -1}, {"", 0}, {"\t b c ", 10}, {"  ", -1}}, "b c"},
        {{{"  ", 4}, {"ab", -1}, {" cd ", -1}}, "ab cd "}, // the last vector is another value's
        {{{" ", -1}, {"\t", -1}}, ""},
        {{{"", 0}, {"", 3}}, ""},
    };
    int i = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(i++);
        Chain ch(c.chain);
        std::vector<_vector> records;
        // Copies taken before the call, to show afterwards that the later records are unchanged
        // byte for byte.
        for (auto &p : ch.parts) records.push_back(p->v);
        _TrmStr(ch.Head());
        EXPECT_EQ(ChainText(ch.Head()), c.trimmed);
        EXPECT_EQ(_StrLen(ch.Head()), static_cast<long>(c.trimmed.size()));
        for (size_t k = 1; k < records.size(); k++) // only the first record is rewritten
            EXPECT_EQ(std::memcmp(&records[k], &ch.parts[k]->v, sizeof(_vector)), 0);
    }
}

// Both strings may be chains, and a match may cross from one vector to the next: ll is found at 3
// in he followed by llo. An empty pattern matches at the start position itself, and a start
// outside the text gives 0. After a partial match the search resumes one character further on,
// which is how aab is found at 2 in aaab.
TEST(SubStr, FindsPositionAtOrAfterStart) {
    const struct {
        std::vector<Piece> a, b;
        long start, pos;
    } cases[] = {
        {{{"hello", -1}}, {{"l", -1}}, 1, 3},   {{{"hello", -1}}, {{"l", -1}}, 4, 4},
        {{{"hello", -1}}, {{"lo", -1}}, 1, 4},  {{{"hello", -1}}, {{"x", -1}}, 1, 0},
        {{{"hello", -1}}, {{"h", -1}}, 2, 0},   {{{"hello", -1}}, {{"o", -1}}, 5, 5},
        {{{"hello", -1}}, {{"l", -1}}, 0, 0},   {{{"hello", -1}}, {{"l", -1}}, 6, 0},
        {{{"hello", -1}}, {{"l", -1}}, -3, 0},  {{{"hello", -1}}, {{"hello!", -1}}, 1, 0},
        {{{"hello", -1}}, {}, 2, 2},            {{}, {{"a", -1}}, 1, 0},
        {{{"he", -1}, {"llo", 9}}, {{"ll", -1}}, 1, 3},
        {{{"abab", -1}}, {{"a", -1}, {"b", 4}}, 2, 3},
        {{{"aaab", 10}}, {{"aab", -1}}, 1, 2},
    };
    int i = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(i++);
        Chain a(c.a), b(c.b);
        EXPECT_EQ(_SubStr(a.Head(), b.Head(), c.start), c.pos);
    }
}

TEST(Case, ConvertsAsciiLettersOfTextInPlace) {
    // The literal is split so that the 9 is not taken as another digit of the hexadecimal escape.
    // The byte 0xc4 lies outside ASCII and must come through both conversions unchanged.
    Vec v("Hello, World\xc4" "9", 20);
    v.store[16] = 'Z'; // after the NUL: not part of the text
    EXPECT_EQ(_UCase(&v.v), 0);
    EXPECT_EQ(TextOf(v.v), "HELLO, WORLD\xc4" "9");
    EXPECT_EQ(v.store[16], 'Z');
    EXPECT_EQ(_LCase(&v.v), 0);
    EXPECT_EQ(TextOf(v.v), "hello, world\xc4" "9");
    // The text fills its storage without a NUL, so the conversion has to stop at the vector's
    // length.
    Vec full = Vec::Full("AbC");
    _LCase(&full.v);
    EXPECT_EQ(full.Bytes(), "abc");
    Vec empty("", 0);
    EXPECT_EQ(_UCase(&empty.v), 0);
}

} // namespace
