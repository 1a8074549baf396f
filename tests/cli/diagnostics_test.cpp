// Error reports: the echoed line, the caret, the message, the total, the status.
#include <gtest/gtest.h>

#include "qz_run.h"

namespace {

const std::string Banner = "\r\nTrelvanix Version 1.40\r\nOS/2 Version\r\n\r\n";

TEST(ErrorReport, ErrorAtColumnOnePutsTheCaretInColumnTwo) {
    const QzRun r = RunQz("#\n", {"t.b", "-c"});
    EXPECT_EQ(r.Out, Banner + "#\r\n ^\r\nSyntax Error in line 1\r\n1 error(s)\r\n");
    EXPECT_EQ(r.Status, 1);
}

TEST(ErrorReport, CaretCountsTheNormalisedLine) {
    // The reader drops the blanks after the commas; the echo keeps them, so the
    // caret stands under the fourth subscript's place in the shortened line.
    const std::string line = "   dim a(1, 2, 3, 4):byte";
    const QzRun r = RunQz(line + "\n", {"t.b", "-c"});
    EXPECT_EQ(r.Out, Banner + line + "\r\n" + std::string(14, ' ') + "^\r\nSyntax Error in line 1\r\n1 error(s)\r\n");
    EXPECT_EQ(r.Status, 1);
}

TEST(ErrorReport, ConsecutiveErrorsAreReportedOneByOne) {
    const QzRun r = RunQz(" dim x:double\n dim y:long bogus\n dim z:long\n", {"t.b", "-c"});
    EXPECT_EQ(r.Out, Banner +
                         " dim x:double\r\n"
                         "            ^\r\n"
                         "Invalid data type in line 1\r\n"
                         " dim y:long bogus\r\n"
                         "                ^\r\n"
                         "Invalid data type modifier in line 2\r\n"
                         "2 error(s)\r\n");
    EXPECT_EQ(r.Status, 1);
    // The line after the errors was compiled.
    EXPECT_EQ(r.Statement(3), std::vector<std::string>{"static long z;"});
}

TEST(ErrorReport, NoErrorsNoTotal) {
    const QzRun r = RunQz(" dim z:long\n", {"t.b", "-c"});
    EXPECT_EQ(r.Out, Banner);
    EXPECT_EQ(r.Status, 0);
}

TEST(ErrorReport, TotalStaysAt255) {
    // 256 errors must not count as none.
    std::string src;
    for (int i = 0; i < 256; ++i) src += " dim x:double\n";
    const QzRun r = RunQz(src, {"t.b", "-c"});
    const std::string tail = "Invalid data type in line 256\r\n255 error(s)\r\n";
    ASSERT_GE(r.Out.size(), tail.size());
    EXPECT_EQ(r.Out.substr(r.Out.size() - tail.size()), tail);
    EXPECT_EQ(r.Status, 1);
}

TEST(ErrorReport, EndOfSourceProblemsCountWithTheErrors) {
    const QzRun r = RunQz(" dim x:double\n goto nowhere\n", {"t.b", "-c"});
    EXPECT_EQ(r.Out, Banner + " dim x:double\r\n            ^\r\nInvalid data type in line 1\r\n"
                              "Label nowhere unresolved\r\n2 error(s)\r\n");
    EXPECT_EQ(r.Status, 1);
}

} // namespace
