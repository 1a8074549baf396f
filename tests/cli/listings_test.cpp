// The symbol table listings (-u, -s) and the closing prompt (-p).
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "qz_run.h"

namespace {

using Lines = std::vector<std::string>;

const std::string Banner = "\r\nTrelvanix Version 1.40\r\nOS/2 Version\r\n\r\n";
const std::string Heading = "Sym#       Symbol Name       DT WM   DM   Detail DataAddr DataSize Link";

TEST(UnabridgedListing, HeadingAndRows) {
    const QzRun r = RunQz(" dim abc:long\n dim abcdefghijklmnopqrstuvwxyz:long\n dim abcdefghijklmnopqrstuvw:short\n"
                          " dim m(2,5):byte\n",
                          {"t.b", "-c", "-u"});
    EXPECT_EQ(r.Status, 0);
    const std::string head = Banner + "\r\nSymbol Table:\r\n\r\n" + Heading + "\r\n\r\n" +
                             "0001 {...................... 09 00 0000 00000000 00000000 00000000 0000\r\n";
    ASSERT_EQ(r.Out.substr(0, head.size()), head);
    const Lines lines = SplitLines(r.Out.substr(head.size()));
    // Every entry in use, in index order: 372 more built-ins, four declarations, one record.
    ASSERT_EQ(lines.size(), 372u + 4u + 1u);
    EXPECT_EQ(lines[372], "0374 abc.................... 04 00 0000 00000000 00000000 00000004 0000");
    EXPECT_EQ(lines[373], "0375 abcdefghijklmnopqrstuvw 04 00 0000 00000000 00000000 00000004 0000");
    EXPECT_EQ(lines[374], "0376 abcdefghijklmnopqrstuvw 03 00 0000 00000000 00000000 00000002 0000");
    EXPECT_EQ(lines[375], "0377 m...................... 02 00 0009 00000000 00000000 0000000a 023e");
    EXPECT_EQ(lines[376], "0574 _Array_Diminsion....... ad 00 0002 00000002 00000005 00000001 0179");
    EXPECT_EQ(r.Out.find("symbols"), std::string::npos) << "no summary without -s";
}

struct SummaryCase {
    std::vector<std::string> Names;
    std::string Body;   // between "Symbol Table:" and the count line
};

std::string Pad(const std::string& s, size_t column) { return s + std::string(column - s.size(), ' '); }

TEST(SummaryListing, NamesInPrintZones) {
    const std::string l20 = "abcdefghijklmnopqrst";
    const SummaryCase cases[] = {
        {{}, "\r\n"},
        {{"abc"}, Pad("abc", 16) + "\r\n"},
        {{"n1", "n2", "n3", "n4", "n5"}, Pad("n1", 16) + Pad("n2", 16) + Pad("n3", 16) + Pad("n4", 16) + "n5\r\n\r\n"},
        {{"n1", "n2", "n3", "n4", "n5", "n6"},
         Pad("n1", 16) + Pad("n2", 16) + Pad("n3", 16) + Pad("n4", 16) + "n5\r\n" + Pad("n6", 16) + "\r\n"},
        // A long name moves the column to the next zone after it.
        {{"a", "b", "c", l20, "e", "f"}, Pad("a", 16) + Pad("b", 16) + Pad("c", 16) + Pad(l20, 32) + "e\r\n" +
                                            Pad("f", 16) + "\r\n"},
        {{l20, "x"}, Pad(l20, 32) + Pad("x", 16) + "\r\n"},
    };
    for (const SummaryCase& c : cases) {
        std::string src;
        for (const auto& n : c.Names) src += " dim " + n + ":long\n";
        const QzRun r = RunQz(src, {"t.b", "-c", "-s"});
        EXPECT_EQ(r.Out, Banner + "Symbol Table:\r\n" + c.Body + std::to_string(c.Names.size()) + " symbols\r\n\r\n")
            << src;
        EXPECT_EQ(r.Status, 0);
    }
}

TEST(SummaryListing, StopsAtTheFirstFreeEntry) {
    // A structure with members and an array with its record: the record is not a user name.
    const QzRun r = RunQz(" type pt = x:byte; y:long\n dim a(2,2):long\n", {"t.b", "-c", "-s"});
    EXPECT_EQ(r.Out, Banner + "Symbol Table:\r\n" + Pad("pt", 16) + Pad("x", 16) + Pad("y", 16) + Pad("a", 16) +
                         "\r\n4 symbols\r\n\r\n");
}

TEST(Listings, UnabridgedComesBeforeSummaryAndAfterTheErrorTotal) {
    const QzRun r = RunQz(" dim n:long\n dim x:double\n", {"t.b", "-c", "-s", "-u"});
    const size_t total = r.Out.find("1 error(s)\r\n");
    const size_t unabridged = r.Out.find(Heading);
    const size_t summary = r.Out.find("Symbol Table:\r\nn");
    ASSERT_NE(total, std::string::npos) << r.Out;
    ASSERT_NE(unabridged, std::string::npos);
    ASSERT_NE(summary, std::string::npos);
    EXPECT_LT(total, unabridged);
    EXPECT_LT(unabridged, summary);
    EXPECT_EQ(r.Out.substr(summary), "Symbol Table:\r\n" + Pad("n", 16) + "\r\n1 symbols\r\n\r\n");
    EXPECT_EQ(r.Status, 1);
}

// Runs qz on t.b in the run's directory with the given input, then copies
// what qz left unread of the input to the output.
std::string RunWithInput(const QzRun& r, const std::string& args, const std::string& input, int* status) {
    const std::string script = r.Dir + "/again.sh";
    std::ofstream(script) << "#!/bin/sh\n'" << QzPath() << "' t.b " << args << " || exit $?\necho '|'\ncat\n";
    chmod(script.c_str(), 0755);
    return r.Run("again.sh", input, status);
}

TEST(Prompt, ReadsOneItemThenEnds) {
    const QzRun r = RunQz(" dim n:long\n", {"t.b", "-c"});
    const std::string listing = Banner + "Symbol Table:\r\n" + Pad("n", 16) + "\r\n1 symbols\r\n\r\n";
    const char* const cases[][2] = {
        {"yes, more\nlines\n", " more\nlines\n"},  // the item ends at the comma
        {"abc\nnext\n", "next\n"},                  // or at the line feed
        {"a\rb\n", "b\n"},                          // or at a carriage return
        {"", ""},                                    // end of input: nothing to wait for
    };
    for (const auto& c : cases) {
        int status = -1;
        const std::string out = RunWithInput(r, "-c -s -p", c[0], &status);
        EXPECT_EQ(out, listing + "Hit any key to continue>|\n" + c[1]) << c[0];
        EXPECT_EQ(status, 0);
    }
}

} // namespace
