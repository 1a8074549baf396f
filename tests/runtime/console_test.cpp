// Printing, tabulation, formatted printing and item input through pipes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "vec_util.h"

namespace {

// A pipe whose write end is the print path and whose read end is the input
// path, restoring both paths afterwards.
class PipeTest : public ::testing::Test {
  protected:
    // A value of -1 means not open or already closed, and TearDown skips it.
    int fds[2] = {-1, -1};
    unsigned char savedPrt = 0, savedInp = 0;

    void SetUp() override {
        ASSERT_EQ(pipe(fds), 0);
        // The path variables are unsigned char, so a larger descriptor would be cut to a different
        // number.
        ASSERT_LT(fds[1], 256);
        // With the write end still open, a blocking read on the drained pipe would wait forever.
        // Non-blocking, it fails at once and ends the loop in Output.
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        savedPrt = _PrtPthNum;
        savedInp = _IOPthNum;
        _PrtPthNum = static_cast<unsigned char>(fds[1]);
        _IOPthNum = static_cast<unsigned char>(fds[0]);
        POS = 0;
        // An arbitrary value that no test expects, so a call that fails to set STATUS is noticed.
        STATUS = 12345;
    }
    void TearDown() override {
        _PrtPthNum = savedPrt;
        _IOPthNum = savedInp;
        if (fds[0] >= 0) close(fds[0]);
        if (fds[1] >= 0) close(fds[1]);
    }
    // Everything written so far.
    std::string Output() {
        std::string s;
        char buf[512];
        for (;;) {
            // Stops on 0, when the write end is closed, and on -1, when the pipe is merely empty.
            // What was read is gone, so each call returns only the bytes written since the last
            // one.
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            s.append(buf, static_cast<size_t>(n));
        }
        return s;
    }
    // Puts input into the pipe; with end set, the input ends after it.
    void Input(const std::string &bytes, bool end = true) {
        // The bytes are written before anything reads them, so they must fit into the pipe's
        // buffer.
        ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        // Only after the write end is closed does an empty pipe read as end of input instead of as
        // an error.
        if (end) {
            close(fds[1]);
            // Keeps TearDown from closing the same number a second time.
            fds[1] = -1;
        }
    }
};

using PrintStr = PipeTest;

TEST_F(PrintStr, WritesChainTextAndAdvancesColumn) {
    const struct {
        std::vector<Piece> chain;
        // Limits the bytes written for the chain as a whole; zero and negative sizes write
        // nothing.
        long size;
        std::string out;
    } cases[] = {
        {{{"Hello", 10}}, 300, "Hello"},
        {{{"ab", -1}, {"", 0}, {"cd", 5}}, 300, "abcd"},
        {{{"abcdef", -1}}, 3, "abc"},
        {{{"xyz", -1}}, 0, ""},
        {{{"xyz", -1}}, -4, ""},
        {{{std::string(450, 'q'), -1}}, 1000, std::string(450, 'q')},
        {{{std::string(450, 'q'), -1}}, 300, std::string(300, 'q')},
    };
    for (const auto &c : cases) {
        Chain ch(c.chain);
        // Starting at 7 shows that the column is advanced and not set: "Hello" ends at 12.
        POS = 7;
        _PrintStr(ch.Head(), c.size);
        EXPECT_EQ(Output(), c.out);
        EXPECT_EQ(POS, 7 + static_cast<long>(c.out.size()));
        EXPECT_EQ(STATUS, static_cast<long>(c.out.size()));
    }
}

TEST_F(PrintStr, EmptyTextWritesNothing) {
    Vec e("", 5);
    _PrintStr(&e.v, 300);
    EXPECT_EQ(STATUS, 0);
    EXPECT_EQ(POS, 0);
    EXPECT_EQ(Output(), "");
}

TEST_F(PrintStr, FailingWriteGivesNegativeStatus) {
    // The write fails on this descriptor, and the failure must reach STATUS as a negative value.
    _PrtPthNum = 250; // not open
    Vec t("abc", 3);
    _PrintStr(&t.v, 300);
    EXPECT_LT(STATUS, 0);
}

using PrintTab = PipeTest;

TEST_F(PrintTab, MovesToColumnOrNextZone) {
    const struct {
        // Column 0 asks for the next multiple of 16, so 15 needs one blank but 16 needs sixteen. A
        // positive column only moves forward: from 3 to 10 takes seven blanks, from 10 to 5 none.
        // Negative columns do nothing.
        long pos, col, blanks, newPos;
    } cases[] = {
        {0, 0, 16, 16}, {16, 0, 16, 32}, {15, 0, 1, 16}, {3, 0, 13, 16}, {3, 10, 7, 10},
        {10, 5, 0, 10}, {10, 10, 0, 10}, {0, -3, 0, 0},  {0, 700, 700, 700},
    };
    for (const auto &c : cases) {
        // Packs both inputs into one number, so position 3 with column 10 shows as 3010.
        SCOPED_TRACE(c.pos * 1000 + c.col);
        POS = c.pos;
        _PrintTab(c.col);
        EXPECT_EQ(Output(), std::string(static_cast<size_t>(c.blanks), ' '));
        EXPECT_EQ(POS, c.newPos);
        EXPECT_EQ(STATUS, c.blanks);
    }
}

// Formats with the given format and items through a buffer of size bytes,
// claiming n entries of _PUArgs (all of them by default).
class PrtUsingOut : public PipeTest {
  protected:
    std::string Run(const std::string &format, const std::vector<std::string> &items, long size = 300, long n = -1) {
        // The vectors are held by pointer because _PUArgs stores their addresses, which must stay
        // the same while this list grows and remain valid until _PrtUsing returns.
        std::vector<std::unique_ptr<Vec>> vecs;
        vecs.emplace_back(new Vec(Vec::Full(format)));
        for (const std::string &i : items) vecs.emplace_back(new Vec(i, 30));
        // Entry 0 is the format and the items follow it. The cast needs a long as wide as a
        // pointer, and the bound keeps the loop inside the 15 entries.
        for (size_t i = 0; i < vecs.size() && i < 15; i++) _PUArgs[i] = reinterpret_cast<long>(&vecs[i]->v);
        std::unique_ptr<char[]> buf(new char[size > 0 ? size : 0]);
        // The default count includes the format itself; an explicit 0 is passed on unchanged.
        _PrtUsing(n < 0 ? static_cast<long>(vecs.size()) : n, buf.get(), size);
        return Output();
    }
};

// A run of equal markers is one field as wide as the run: '<' aligns left, '>' right and '^'
// centres, with an odd blank going to the right. Text that is too long keeps its end in a '>'
// field and its beginning in the others. Fields without an item are blank and surplus items are
// ignored.
TEST_F(PrtUsingOut, FieldsAlignItems) {
    const struct {
        std::string format;
        std::vector<std::string> items;
        std::string out;
    } cases[] = {
        {"Total: >>>>>> items", {"123"}, "Total:    123 items"},
        {"[^^^^^]", {"ab"}, "[ ab  ]"},
        {"[^^^^]", {"ab"}, "[ ab ]"},
        {"[^^^]", {"abcdef"}, "[abc]"},
        {"[>>>>]", {"abcdefg"}, "[defg]"},
        {"[<<<<]", {"abcdefg"}, "[abcd]"},
        {"[<<<<]", {"ab"}, "[ab  ]"},
        {"[>>>>]", {""}, "[    ]"},
        {"<<>>^^", {"a", "b", "c"}, "a  bc "},
        {"[>>] [<<]", {"x"}, "[ x] [  ]"},
        {"plain", {"ignored"}, "plain"},
        {">>>> ^^^^^^^^^^^^^^^^^^^^^^^ >> >> >>>> >>>>>>>> >>>>>>>> >>>>>>>> >>>>",
         {"Sym#", "Symbol Name", "DT", "WM", "DM", "Detail", "DataAddr", "DataSize", "Link"},
         "Sym#       Symbol Name       DT WM   DM   Detail DataAddr DataSize Link"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        // Formatted printing leaves the column alone, unlike _PrintStr, so the 3 must survive.
        POS = 3;
        EXPECT_EQ(Run(c.format, c.items), c.out);
        EXPECT_EQ(STATUS, static_cast<long>(c.out.size()));
        EXPECT_EQ(POS, 3);
    }
}

TEST_F(PrtUsingOut, SymbolListingLine) {
    // index by _ZLtoA, hexadecimal values by _ZLtoH, the name over 23 dots
    std::vector<std::string> items;
    _ZLtoA(374);
    items.push_back(Conv1());
    std::string name(23, '.');
    name.replace(0, 3, "abc");
    items.push_back(name);
    for (long v : {1L, 0L, 0L, 256L, 0L, 4L, 0L}) {
        // Each result is fetched and stored before the next conversion runs.
        _ZLtoH(v);
        items.push_back(Conv1());
    }
    // Narrow right-aligned fields keep only the last digits of the zero-filled numbers: 1 shows as
    // 01 in a field of two, while 256 fills eight places as 00000100.
    EXPECT_EQ(Run(">>>> <<<<<<<<<<<<<<<<<<<<<<< >> >> >>>> >>>>>>>> >>>>>>>> >>>>>>>> >>>>", items),
              "0374 abc.................... 01 00 0000 00000100 00000000 00000004 0000");
}

TEST_F(PrtUsingOut, CapacityAndArgumentLimits) {
    // The literal "ab " takes three of the five bytes, leaving two for the field " xyz", which is
    // cut in its middle.
    EXPECT_EQ(Run("ab >>>>", {"xyz"}, 5), "ab  x");
    EXPECT_EQ(STATUS, 5);
    EXPECT_EQ(Run("<<<<<<", {"abc"}, 2), "ab");
    EXPECT_EQ(Run("abc", {}, 0), "");
    EXPECT_EQ(STATUS, 0);
    // With no entries there is not even a format, so nothing is printed.
    EXPECT_EQ(Run("abc", {}, 300, 0), "");
    // more entries claimed than _PUArgs holds: only its 15 are used
    std::string format;
    // The format occupies one of the 15 entries and leaves 14 for the items a to n. Of the 16
    // fields the last two stay blank, which gives the four trailing blanks expected below.
    for (int i = 0; i < 16; i++) format += "> ";
    std::vector<std::string> items;
    for (int i = 1; i < 15; i++) items.push_back(std::string(1, static_cast<char>('a' + i - 1)));
    std::string expected;
    for (int i = 1; i < 15; i++) expected += std::string(1, static_cast<char>('a' + i - 1)) + " ";
    expected += "    ";
    EXPECT_EQ(Run(format, items, 300, 40), expected);
}

TEST_F(PrtUsingOut, ChainItemLongerThanRightField) {
    Vec format = Vec::Full("[>>>>>]");
    Chain item({{"abc", -1}, {"defg", 10}});
    // The entries are set by hand because Run builds every item as a single vector and this one
    // needs a chain.
    _PUArgs[0] = reinterpret_cast<long>(&format.v);
    _PUArgs[1] = reinterpret_cast<long>(item.Head());
    char buf[300];
    _PrtUsing(2, buf, 300);
    // The joined text has seven characters for five places, so the first two are dropped and
    // output begins inside the first piece.
    EXPECT_EQ(Output(), "[cdefg]");
}

using InpData = PipeTest;

TEST_F(InpData, StringItems) {
    const struct {
        std::string input;
        // The length includes the closing zero: 4 stores three characters and leaves "def" unread,
        // and 1 reads nothing. Lengths above 300 act as 300, so of 400 characters 299 are stored
        // and 101 remain. When only the capacity is short, the item is still read to its end, and
        // "hel" is stored without a zero.
        long cap, len;
        // The '#' bytes are untouched filler and show where storing stopped.
        std::string stored; // all cap bytes
        std::string rest;   // input left unread
    } cases[] = {
        {"ab\bc\n", 6, 300, S("ac\0###"), ""},
        {"\b\bx\n", 4, 300, S("x\0##"), ""},
        {"one,two\n", 6, 300, S("one\0##"), "two\n"},
        {"12\r\n", 4, 300, S("12\0#"), "\n"},
        {"hello\n", 3, 300, "hel", ""},
        {"\n", 3, 300, S("\0##"), ""},
        {"abcdef\n", 8, 4, S("abc\0####"), "def\n"},
        {"abc\n", 4, 1, S("\0###"), "abc\n"},
        {"abc", 5, 300, S("abc\0#"), ""}, // end of input after some bytes ends the item
        {std::string(400, 'z') + "\n", 400, 1000, std::string(299, 'z') + S("\0") + std::string(100, '#'),
         std::string(101, 'z') + "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        // Input closed the write end, so each case needs a new pipe; SetUp also resets STATUS.
        TearDown();
        SetUp();
        Input(c.input);
        Vec v("", c.cap);
        _InpData(&v.v, 6, c.len);
        EXPECT_EQ(STATUS, 0);
        EXPECT_EQ(v.Bytes(), c.stored);
        // Bytes already in the pipe outlive its closed write end, so Output returns exactly what
        // the item left behind.
        EXPECT_EQ(Output(), c.rest);
    }
}

TEST_F(InpData, EndOfInputBeforeAnyByte) {
    // Writes no bytes and closes the pipe, so the first read meets the end. That gives -1 and
    // keeps the old text, whereas an end after some bytes completes the item.
    Input("");
    Vec v("keep", 5);
    _InpData(&v.v, 6, 300);
    EXPECT_EQ(STATUS, -1);
    EXPECT_EQ(TextOf(v.v), "keep");
}

TEST_F(InpData, FailingReadStoresNothing) {
    _IOPthNum = 250;
    Vec v("keep", 5);
    _InpData(&v.v, 6, 300);
    EXPECT_LT(STATUS, 0);
    EXPECT_EQ(TextOf(v.v), "keep");
}

TEST_F(InpData, NumbersAndBooleans) {
    const struct {
        std::string input;
        char type;
        // Values too wide for the target keep their low bits: 300 becomes 300 - 256 = 44 in a
        // byte, and 70000 becomes 70000 - 65536 = 4464 in a short. An empty item is 0, and among
        // the booleans only those starting with t or T are true.
        long long expected;
    } cases[] = {
        {",", 4, 0},         {"42\n", 4, 42},       {"-42\n", 4, -42},   {"$ff\n", 4, 255},
        {"300\n", 2, 44},    {"70000\n", 3, 4464},  {"-2\n", 3, -2},     {"yes\n", 1, 0},
        {"True\n", 1, 1},    {"t", 1, 1},           {"false\n", 1, 0},   {"\n", 1, 0},
        {"\n", 2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        TearDown();
        SetUp();
        Input(c.input);
        unsigned char target[8];
        // The fill pattern makes a write past the variable visible in the check of target[width].
        std::memset(target, 0xee, sizeof target);
        _vector v = {target, 0, nullptr};
        _InpData(&v, c.type, 300);
        EXPECT_EQ(STATUS, 0);
        long long got = 0;
        size_t width = c.type == 1 || c.type == 2 ? 1 : c.type == 3 ? 2 : 4;
        // Bytes are signed, while a boolean is compared as stored.
        if (width == 1) got = c.type == 1 ? target[0] : static_cast<signed char>(target[0]);
        if (width == 2) {
            int16_t s;
            std::memcpy(&s, target, 2);
            got = s;
        }
        if (width == 4) {
            int32_t l;
            std::memcpy(&l, target, 4);
            got = l;
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(target[width], 0xee); // nothing beyond the variable
    }
}

TEST_F(InpData, RealsAndUnknownTypes) {
    // The three items share one pipe, and each call must consume its own terminator for the next
    // to start correctly.
    Input("2.5\n-1e3\nx\n");
    double d = 0;
    _vector v = {&d, 0, nullptr};
    _InpData(&v, 5, 300);
    EXPECT_DOUBLE_EQ(d, 2.5);
    _InpData(&v, 5, 300);
    EXPECT_DOUBLE_EQ(d, -1000.0);
    // Type 9 matches no variable type, so the target keeps its value and STATUS still reports
    // success.
    _InpData(&v, 9, 300);
    EXPECT_DOUBLE_EQ(d, -1000.0);
    EXPECT_EQ(STATUS, 0);
}

} // namespace
