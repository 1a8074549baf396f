// The line reader: blank removal around operators and the line-start rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "driver/driver.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

// The normalised line the reader makes of one source line.
std::string Normalised(const std::string& text, bool fullTable = false) {
    char path[] = "/tmp/qzline.XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    InitSymbolTable();
    for (int n = 0; fullTable && !Sym.SymbolTableFull; ++n) {
        Sym.CurrentSymbol = SymbolEntry();
        Sym.CurrentSymbol.Name = "v" + std::to_string(n);
        LookupSymbol();
        if (!Sym.SymbolTableFull) InsertSymbol();
    }
    Src = SourceState();
    EXPECT_TRUE(PushSourceFile(path));
    const bool read = ReadSourceLine();
    PopSourceFile();
    unlink(path);
    return read ? Lex.SourceLine : "<none>";
}

TEST(LineReader, BlanksAroundOperators) {
    struct Case {
        std::string In, Out;
    };
    const std::vector<Case> cases = {
        {" x = a + b\n", " x=a+b"},
        {" x = a * -1\n", " x=a*-1"},
        {" x = a  +  b\n", " x=a + b"},
        {" print \"a + b\" , c\n", " print \"a + b\",c"},
        {" print \"q\\\" + \" + c\n", " print \"q\\\" + \"+c"},
        {" a\t+\tb\n", " a\t+\tb"},
        {" x = 1\r\n", " x=1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Normalised(c.In), c.Out) << c.In;
}

TEST(LineReader, LineStartRules) {
    struct Case {
        std::string In, Out;
    };
    const std::vector<Case> cases = {
        {"x=1\n", " x=1"},                    // an assignment, never a label
        {"done:\n", "done:"},                 // a label
        {"   done:\n", " done:"},             // indented: one blank
        {"STATUS:print\n", " STATUS:print"},  // the STATUS: prefix
        {"print x\n", " print x"},            // a keyword
        {"      print x\n", " print x"},
        {"   #if a\n", "#if a"},              // directives and special lines move to column 1
        {"  ;int a;\n", ";int a;"},
        {"  ' note\n", "' note"},
        {"100 print\n", "100 print"},         // a line number stays in column 1
        {"    100 print\n", " 100 print"},
        {"POS\n", " POS"},                    // a known variable
        {"newname\n", "newname"},             // an unknown name may be a label
        {"  (*x\n", "(*x"},
        {"\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Normalised(c.In), c.Out) << c.In;
}

TEST(LineReader, UnknownNameInAFullTable) {
    // A name that is not in the table has its leading blanks reduced to one,
    // however full the table is.
    EXPECT_EQ(Normalised("    newname x\n", true), " newname x");
    EXPECT_EQ(Normalised("newname\n", true), "newname");
}

TEST(LineReader, LongLinesAreCut) {
    const std::string line = " rem " + std::string(500, 'z') + "\n";
    const std::string got = Normalised(line);
    EXPECT_EQ(got.size(), SourceLineCapacity);
    EXPECT_EQ(Src.SourceEcho.size(), SourceLineCapacity);
}

TEST(LineReader, LastLineWithoutLineFeed) {
    EXPECT_EQ(Normalised(" x=1"), " x=1");
    EXPECT_EQ(Normalised(""), "<none>");
}

} // namespace
