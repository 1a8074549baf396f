// The programs of examples/: each is compiled with qz as it stands in the
// source tree (plain and with -A), run with a fixed standard input, and its
// output compared byte for byte with what the program must print.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "qz_run.h"

namespace {

struct Example {
    std::string Input;
    std::vector<std::string> Lines;  // each printed line, ended by CR LF
};

// The text padded with blanks up to the given column (print zones, tab).
std::string To(const std::string& text, size_t column) {
    return text + std::string(column > text.size() ? column - text.size() : 0, ' ');
}

const std::map<std::string, Example>& Examples() {
    static const std::map<std::string, Example> examples = {
        {"hello", {"", {"Hello, world!"}}},
        {"temperature",
         {"",
          {To("Fahrenheit", 16) + "Celsius",
           To("----------", 16) + "-------",
           // "  >>>>>>    >>>>>>>": the reals of (f-32)*5/9 with two decimals,
           // right-aligned in fields of six and seven columns.
           "    0.00     -17.78",
           "   20.00      -6.67",
           "   40.00       4.44",
           "   60.00      15.56",
           "   80.00      26.67",
           "  100.00      37.78",
           "Steps:   0 to 100",
           "212 F is 100.00 C"}}},
        {"primes",
         {"",
          {To("2", 16) + To("3", 16) + To("5", 16) + To("7", 16) + "11",
           To("13", 16) + To("17", 16) + To("19", 16) + To("23", 16) + "29",
           To("31", 16) + To("37", 16) + To("41", 16) + To("43", 16) + "47",
           To("53", 16) + To("59", 16) + To("61", 16) + To("67", 16) + "71",
           To("73", 16) + To("79", 16) + To("83", 16) + To("89", 16) + "97",
           "There are 25 primes below 100.",
           "The last number tested, 100, is not prime."}}},
        {"names",
         // Six prompts without line ends (the typed lines are not echoed), the
         // empty print, then the names sorted by byte value: capitals first,
         // the long one cut to the twelve characters of its element.
         {"Mallory\nalice\nBob\nChristopherson\nDave\n.\n",
          {"Name? Name? Name? Name? Name? Name? ",
           "5 names in order:",
           "1. Bob",
           "2. Christophers",
           "3. Dave",
           "4. Mallory",
           "5. alice"}}},
        {"menu",
         {"1\n3\n2\n3\n7\n1\n4\n",
          {"1 add ten, 2 double, 3 show, 4 quit",
           "Choice? Choice? Total is 10",
           "Choice? Choice? Total is 20",
           "Choice? No such choice: 7",
           "Choice? Choice? Final total 30",
           "Bye"}}},
        {"shapes",
         {"",
          {"small: 3 x 4 = 12",
           "wide: 30 x 4 = 120",
           To("  x", 16) + To("1", 16) + To("2", 16) + "3",
           To("1", 16) + To("1", 16) + To("2", 16) + "3",
           To("2", 16) + To("2", 16) + To("4", 16) + "6",
           To("3", 16) + To("3", 16) + To("6", 16) + "9",
           To("4", 16) + To("4", 16) + To("8", 16) + "12"}}},
        {"strings",
         {"",
          {"Hello, world",
           "[Hello, wor]",
           "cut to ten characters",
           "*",
           "**",
           "***",
           "****",
           "*****",
           "stopped at 15 with sum 64"}}},
    };
    return examples;
}

std::vector<std::string> ExampleNames() {
    std::vector<std::string> names;
    const std::string dir = std::string(QZ_SOURCE_DIR) + "/examples";
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string file = e->d_name;
            if (file.size() > 2 && file.compare(file.size() - 2, 2, ".b") == 0)
                names.push_back(file.substr(0, file.size() - 2));
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadExample(const std::string& name) {
    std::ifstream in(std::string(QZ_SOURCE_DIR) + "/examples/" + name + ".b");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Examples, EveryExampleHasItsExpectedOutput) {
    const std::vector<std::string> names = ExampleNames();
    ASSERT_FALSE(names.empty()) << QZ_SOURCE_DIR;
    for (const std::string& name : names)
        EXPECT_TRUE(Examples().count(name)) << "examples/" << name << ".b has no expected output";
}

TEST(Examples, RunAsCompiled) {
    const std::string banner = Crlf({"", "Trelvanix Version 1.40", "OS/2 Version", ""});
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, std::vector<std::string>{"-A"}}) {
        const std::string mode = options.empty() ? "" : " -A";
        for (const std::string& name : ExampleNames()) {
            auto expected = Examples().find(name);
            if (expected == Examples().end())
                continue;
            std::vector<std::string> args = {name + ".b"};
            args.insert(args.end(), options.begin(), options.end());
            QzRun run = RunQz(ReadExample(name), args, {}, name + ".b");
            ASSERT_EQ(run.Status, 0) << name << mode << "\n" << run.Out;
            EXPECT_EQ(run.Out, banner) << name << mode;
            int status = -1;
            EXPECT_EQ(run.Run(name, expected->second.Input, &status), Crlf(expected->second.Lines)) << name << mode;
            EXPECT_EQ(status, 0) << name << mode;
        }
    }
}

} // namespace
