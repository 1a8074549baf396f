// Running the C compiler after a successful translation: the command, the files
// each option leaves behind, and how failures reach the user.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>

#include "qz_run.h"

namespace {

const std::string Banner = Crlf({"", "Trelvanix Version 1.40", "OS/2 Version", ""});

// Two empty lines: runs end to end with nothing but the compiler's own parts.
const std::string TwoLines = " print\n print\n";

std::set<std::string> FilesIn(const QzRun& run) {
    std::set<std::string> names;
    DIR* d = opendir(run.Dir.c_str());
    if (d == nullptr) return names;
    while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.insert(n);
    }
    closedir(d);
    return names;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string RuntimeDir() {
    const std::string qz = QzPath();
    return qz.substr(0, qz.rfind('/'));
}

// The command as -v prints it, for the source t.b.
std::string Command(const std::string& middle, const std::string& tail) {
    return "gcc -m32 -std=gnu89 -I" + RuntimeDir() + " t.c" + middle + tail;
}

TEST(Invocation, ValidProgramCompilesSilentlyAndLeavesOnlyTheExecutable) {
    QzRun run = RunQz(TwoLines, {"t.b"});
    EXPECT_EQ(run.Out, Banner);   // nothing from the C compiler
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(FilesIn(run), (std::set<std::string>{"t.b", "t"}));
    int status = -1;
    EXPECT_EQ(run.Run("t", "", &status), "\r\n\r\n");
    EXPECT_EQ(status, 0);
}

// Which files each option leaves in the working directory (besides t.b).
TEST(Invocation, FilesLeftByEachOption) {
    struct Case {
        std::vector<std::string> Options;
        std::set<std::string> Files;
    };
    const std::vector<Case> cases = {
        {{"-c"}, {"t.b", "t.c"}},
        {{"-e"}, {"t.b"}},
        {{"-c", "-e"}, {"t.b"}},
        {{"-a"}, {"t.b", "t.s"}},
        {{"-f"}, {"t.b", "t.o"}},
        {{"-a", "-f"}, {"t.b", "t.s"}},
        {{"-g"}, {"t.b", "t"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"t.b"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        QzRun run = RunQz(TwoLines, args);
        std::string label;
        for (const auto& o : c.Options) label += o + " ";
        EXPECT_EQ(run.Status, 0) << label;
        EXPECT_EQ(FilesIn(run), c.Files) << label << run.Out;
        EXPECT_EQ(run.Out, Banner) << label;
    }
}

TEST(Invocation, VerbosePrintsTheCommandOnALineOfItsOwn) {
    struct Case {
        std::vector<std::string> Options;
        std::string Command;
    };
    const std::string lib = " " + RuntimeDir() + "/basic.a -lm";
    const std::vector<Case> cases = {
        {{"-v"}, Command(lib + " -o t", " -s -v")},
        {{"-v", "-g"}, Command(lib + " -o t", " -g -v")},
        {{"-v", "-a"}, Command(" -S", " -s -v")},
        {{"-v", "-f"}, Command(" -c", " -s -v")},
        {{"-v", "-a", "-f"}, Command(" -S -c", " -s -v")},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"t.b"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        QzRun run = RunQz(TwoLines, args);
        EXPECT_EQ(run.Status, 0) << c.Command;
        EXPECT_NE(run.Out.find("\r\n" + c.Command + "\r\n"), std::string::npos) << run.Out;
    }
}

TEST(Invocation, DebuggerSymbolsStayOnlyWithG) {
    // A stripped executable has no symbol table section.
    QzRun plain = RunQz(TwoLines, {"t.b"});
    QzRun debug = RunQz(TwoLines, {"t.b", "-g"});
    ASSERT_TRUE(plain.Exists("t"));
    ASSERT_TRUE(debug.Exists("t"));
    EXPECT_EQ(ReadBytes(plain.Dir + "/t").find(".symtab"), std::string::npos);
    EXPECT_NE(ReadBytes(debug.Dir + "/t").find(".symtab"), std::string::npos);
}

TEST(Invocation, CompileErrorsRunNoCCompiler) {
    const std::string source = " print\n goto nowhere\n";
    QzRun run = RunQz(source, {"t.b", "-v"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out.find("gcc "), std::string::npos) << run.Out;
    EXPECT_EQ(FilesIn(run), (std::set<std::string>{"t.b"}));
    // Under -c the C file stays for inspection even so.
    QzRun kept = RunQz(source, {"t.b", "-c"});
    EXPECT_EQ(kept.Status, 1);
    EXPECT_EQ(FilesIn(kept), (std::set<std::string>{"t.b", "t.c"}));
}

TEST(Invocation, CCompilerFailureIsReportedWithItsMessages) {
    // A pass-through line that is no C.
    QzRun run = RunQz(" print\n.this is not C;\n", {"t.b"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("error"), std::string::npos) << run.Out;
    EXPECT_EQ(FilesIn(run), (std::set<std::string>{"t.b"}));
}

TEST(Invocation, FileNamesNeverReachAShell) {
    // Blanks and shell characters in the name are one argument of gcc.
    const std::string name = "my prog;x.b";
    QzRun run = RunQz(TwoLines, {name}, {}, name);
    EXPECT_EQ(run.Status, 0) << run.Out;
    EXPECT_EQ(FilesIn(run), (std::set<std::string>{name, "my prog;x"}));
    EXPECT_EQ(run.Run("my prog;x"), "\r\n\r\n");
}

} // namespace
