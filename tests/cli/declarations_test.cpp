// DIM and TYPE: the C declarations, the entries they make, and their errors.
#include <gtest/gtest.h>

#include "qz_run.h"

namespace {

using Lines = std::vector<std::string>;

// The start of the compiler's output in these runs. Tests that compare the whole output put it in
// front of the expected reports, so that any additional message makes them fail.
const std::string Banner = "\r\nTrelvanix Version 1.40\r\nOS/2 Version\r\n\r\n";

// The report of an error on line 1 whose caret stands in the given column.
std::string Report(const std::string& echo, int column, const std::string& message, int line = 1) {
    // Columns count from 1, so column 9 puts eight spaces before the caret. The column must be at
    // least 1: a 0 would ask for a string of negative length, which std::string refuses with an
    // exception.
    return echo + "\r\n" + std::string(column - 1, ' ') + "^\r\n" + message + " in line " + std::to_string(line) + "\r\n";
}

// The row of an entry in the unabridged listing.
std::string Row(const QzRun& r, const std::string& start) {
    // Returns the first output line that begins with start. Callers pass the entry number with its
    // trailing space, such as "0374 ". When no line matches, the text "(no row ...)" fails the
    // comparison and shows which row was wanted; the layout test also relies on its first three
    // characters to skip missing rows.
    for (const std::string& l : SplitLines(r.Out))
        if (l.rfind(start, 0) == 0) return l;
    return "(no row " + start + ")";
}

// Formats a number the way the listing prints its wide columns, in lower case and padded to eight
// digits: 10 becomes "0000000a".
std::string Hex8(int32_t v) {
    char b[16];
    snprintf(b, sizeof b, "%08x", static_cast<unsigned>(v));
    return b;
}

// Each row is compiled twice, once for each expected C line, and the statement must produce
// exactly that one line.
struct DimCase {
    const char* Source;  // the declaration, on line 1
    const char* Plain;   // its C line
    const char* Ansi;    // under -A
};

// The rows show how a declaration maps to C. Dimensions are multiplied out, so (10,20) becomes
// [200], and an array of strings is one run of bytes, 3 strings of 10 giving [30]. A $ in a name
// becomes _Str, and a pointer is a long whatever it points to. The -A option drops static; global
// and external variables read the same with and without it. For the last row only the declaration
// of n is expected.
const DimCase DimCases[] = {
    {" dim n:long", "static long n;", "long n;"},
    {" dim s as string[80]", "static unsigned char s[80];", "unsigned char s[80];"},
    {" dim a(10,20):short", "static unsigned short a[200];", "unsigned short a[200];"},
    {" dim v:long global", "long v;", "long v;"},
    {" dim x:long external", "extern long x;", "extern long x;"},
    {" dim p:string[80] pointer", "static long p;", "long p;"},
    {" dim a(2,3,4):byte", "static unsigned char a[24];", "unsigned char a[24];"},
    {" dim q:long vector global", "_vector q;", "_vector q;"},
    {" dim q:long vector", "static _vector q;", "_vector q;"},
    {" dim s:string * 40", "static unsigned char s[40];", "unsigned char s[40];"},
    {" dim t(3):string[10]", "static unsigned char t[30];", "unsigned char t[30];"},
    {" dim s$:string[8]", "static unsigned char s_Str[8];", "unsigned char s_Str[8];"},
    {" dim k(7):long", "static long k[7];", "long k[7];"},
    {" dim b AS Boolean", "static unsigned char b;", "unsigned char b;"},
    {" dim c:char", "static unsigned char c;", "unsigned char c;"},
    {" dim w:word", "static unsigned short w;", "unsigned short w;"},
    {" dim i:integer", "static long i;", "long i;"},
    {" dim f:file", "static long f;", "long f;"},
    {" dim r:float", "static double r;", "double r;"},
    {" dim l:logical", "static unsigned char l;", "unsigned char l;"},
    {" dim y:byte", "static unsigned char y;", "unsigned char y;"},
    {" dim h:short", "static unsigned short h;", "unsigned short h;"},
    {" dim r:real", "static double r;", "double r;"},
    {" dim ad:long address", "static long ad;", "long ad;"},
    {" dim n:long; dim m:short", "static long n;", "long n;"},
};

TEST(Dim, DeclarationLinesWithAndWithoutAnsi) {
    for (const DimCase& c : DimCases) {
        for (bool ansi : {false, true}) {
            std::vector<std::string> args = {"t.b", "-c"};
            if (ansi) args.push_back("-A");
            const QzRun r = RunQz(std::string(c.Source) + "\n", args);
            EXPECT_EQ(r.Status, 0) << c.Source << r.Out;
            // The expected value is a list of one line, so a second C line for the same statement
            // would also fail.
            EXPECT_EQ(r.Statement(1), Lines{ansi ? c.Ansi : c.Plain}) << c.Source << (ansi ? " -A" : "");
        }
    }
}

// A DIM is collected in the variable section, ahead of main, and not at the place where the
// statement stands. The -r option removes the remark, but its line stays as an empty one in front
// of the declaration.
TEST(Dim, DeclarationGoesToTheVariableSectionAfterTheLineComment) {
    // Without remarks the line comment is an empty line.
    const QzRun r = RunQz(" dim n:long\n print\n", {"t.b", "-c", "-r"});
    const Lines lines = r.Lines();
    size_t at = 0;
    while (at < lines.size() && lines[at] != "static long n;") ++at;
    ASSERT_LT(at, lines.size()) << r.CFile;
    EXPECT_EQ(lines[at - 1], "");
    size_t main = 0;
    while (main < lines.size() && lines[main] != "main(argc,argv)") ++main;
    EXPECT_LT(at, main) << "declaration must precede the code section";
    // With remarks the comment names the line.
    const QzRun c = RunQz(" dim n:long\n", {"t.b", "-c"});
    const Lines u = c.UserDeclarations();
    // Needed before the next check, where u.size() - 2 is unsigned and would wrap round for a
    // shorter list.
    ASSERT_GE(u.size(), 2u);
    EXPECT_EQ(u[u.size() - 2], "/* LN:1  dim n:long */");
    EXPECT_EQ(u.back(), "static long n;");
}

// The columns after the name are the type code, a byte, DM, Detail, DataAddr, DataSize and a link,
// all in hex, while the entry number in front is decimal. User symbols start at 374. The record of
// the dimensions sits at 574, the last of 575 entries, and the two refer to each other: 023e is
// 574 and 0176 is 374. The record holds 2, 3 and 4, and their product 24 is the array's size, 18
// in hex.
TEST(Dim, EntriesAndDimensionRecord) {
    const QzRun r = RunQz(" dim a(2,3,4):byte\n dim p:string[80] pointer\n dim f:file\n dim v:long vector\n",
                          {"t.b", "-c", "-u"});
    EXPECT_EQ(r.Status, 0) << r.Out;
    // An array of three dimensions: DM 1+8, 24 bytes, linked to its record at the top.
    EXPECT_EQ(Row(r, "0374 "), "0374 a...................... 02 00 0009 00000000 00000000 00000018 023e");
    EXPECT_EQ(Row(r, "0574 "), "0574 _Array_Diminsion....... ad 00 0003 00000002 00000003 00000004 0176");
    // A pointer keeps the string type and its length, but is four bytes.
    EXPECT_EQ(Row(r, "0375 "), "0375 p...................... 06 00 0002 00000050 00000000 00000004 0000");
    // A file and a vector both have the type code and size of a long; only the DM value tells them
    // apart, 0100 for the file and 0020 for the vector.
    EXPECT_EQ(Row(r, "0376 "), "0376 f...................... 04 00 0100 00000000 00000000 00000004 0000");
    EXPECT_EQ(Row(r, "0377 "), "0377 v...................... 04 00 0020 00000000 00000000 00000004 0000");
}

// Several words share a code: boolean and logical, byte and char, short and word, long and
// integer, real and float. A file is a long with 0100 in DM. A string keeps its length in Detail,
// and DataSize covers the whole variable, so x(3):real takes 3*8 = 24 bytes (18 in hex) and
// x(3):string[5] takes 15 (0f).
TEST(Dim, EveryTypeWordGivesItsTypeCodeAndSize) {
    struct Case {
        const char* Declaration;
        const char* Row;   // the entry's row in the unabridged listing
    };
    const Case cases[] = {
        {"x:boolean", "0374 x...................... 01 00 0000 00000000 00000000 00000001 0000"},
        {"x:logical", "0374 x...................... 01 00 0000 00000000 00000000 00000001 0000"},
        {"x:byte", "0374 x...................... 02 00 0000 00000000 00000000 00000001 0000"},
        {"x:char", "0374 x...................... 02 00 0000 00000000 00000000 00000001 0000"},
        {"x:short", "0374 x...................... 03 00 0000 00000000 00000000 00000002 0000"},
        {"x:word", "0374 x...................... 03 00 0000 00000000 00000000 00000002 0000"},
        {"x:long", "0374 x...................... 04 00 0000 00000000 00000000 00000004 0000"},
        {"x:integer", "0374 x...................... 04 00 0000 00000000 00000000 00000004 0000"},
        {"x:file", "0374 x...................... 04 00 0100 00000000 00000000 00000004 0000"},
        {"x:real", "0374 x...................... 05 00 0000 00000000 00000000 00000008 0000"},
        {"x:float", "0374 x...................... 05 00 0000 00000000 00000000 00000008 0000"},
        {"x:string[12]", "0374 x...................... 06 00 0000 0000000c 00000000 0000000c 0000"},
        {"x(3):real", "0374 x...................... 05 00 0001 00000000 00000000 00000018 0000"},
        {"x(3):string[5]", "0374 x...................... 06 00 0001 00000005 00000000 0000000f 0000"},
        {"x:string[5] vector", "0374 x...................... 06 00 0020 00000005 00000000 00000005 0000"},
    };
    for (const Case& c : cases) {
        const QzRun r = RunQz(" dim " + std::string(c.Declaration) + "\n", {"t.b", "-c", "-u"});
        EXPECT_EQ(r.Status, 0) << c.Declaration << r.Out;
        EXPECT_EQ(Row(r, "0374 "), c.Row) << c.Declaration;
    }
}

// The same DIM statement makes forms and objects once -x or -w is given. The two values in
// brackets end up in hex in the row, so 10 and 20 read 0000000a and 00000014.
TEST(Dim, FormsAndObjectsInAWindowProgram) {
    // The entry takes the constant's class as DM, its kind or-ed with its
    // class code as Detail, and the two values as DataAddr and DataSize.
    const QzRun r = RunQz(" dim b AS OBJECT nb_btn [10, 20]\n dim f as form fp_center[3,4] global\n", {"t.b", "-c", "-x", "-u"});
    EXPECT_EQ(r.Status, 0) << r.Out;
    EXPECT_EQ(Row(r, "0374 "), "0374 b...................... 11 00 0001 00000101 0000000a 00000014 0000");
    EXPECT_EQ(Row(r, "0375 "), "0375 f...................... 10 00 0000 00000005 00000003 00000004 0000");
    EXPECT_EQ(r.Statement(1), Lines{"static windowb;"});
    EXPECT_EQ(r.Statement(2), Lines{"windowf;"});

    struct Error {
        const char* Source;
        const char* Message;
    };
    // An unknown constant and a known one of the wrong class give different messages: nb_btn is
    // accepted for an object but refused for a form, and fp_size the other way round. The two
    // values have to stand in square brackets, and a name used there must already be defined.
    const Error errors[] = {
        {" dim g:form nothere[1,2]", "Undefined symbol"},
        {" dim g:form nb_btn[1,2]", "Invalid data type"},
        {" dim g:object fp_size[1,2]", "Invalid data type"},
        {" dim g:form fp_size(1,2)", "Syntax Error"},
        {" dim g:form fp_size[1,2", "Syntax Error"},
        {" dim g:form fp_size[1]", "Syntax Error"},
        {" dim g:form fp_size", "Syntax Error"},
        {" dim g:form", "Syntax Error"},
        {" dim g:form fp_size[n,2]", "Undefined symbol"},
    };
    for (const Error& e : errors) {
        const QzRun w = RunQz(std::string(e.Source) + "\n", {"t.b", "-c", "-w"});
        EXPECT_EQ(w.ErrorAt(1), e.Message) << e.Source << w.Out;
        // A declaration that fails must leave nothing behind in the C text.
        EXPECT_EQ(w.Statement(1), Lines{}) << e.Source;
    }
}

// The members take the entries right after the structure, marked 0010 in DM, with their offsets in
// DataAddr. The byte x is at 0, and y moves from 1 up to the even offset 2, so the size is 6;
// Detail holds the member count, 2. A variable of the type refers back to the structure through
// Detail, where 0176 is entry 374.
TEST(Type, OneLineStructureLayout) {
    const QzRun r = RunQz(" type pt = x:byte; y:long\n dim p:pt\n dim ps(4):pt\n dim pp:pt pointer\n",
                          {"t.b", "-c", "-u"});
    EXPECT_EQ(r.Status, 0) << r.Out;
    EXPECT_EQ(Row(r, "0374 "), "0374 pt..................... 0c 00 0000 00000002 00000000 00000006 0000");
    EXPECT_EQ(Row(r, "0375 "), "0375 x...................... 02 00 0010 00000000 00000000 00000001 0000");
    EXPECT_EQ(Row(r, "0376 "), "0376 y...................... 04 00 0010 00000000 00000002 00000004 0000");
    EXPECT_EQ(Row(r, "0377 "), "0377 p...................... 0e 00 0000 00000176 00000000 00000006 0000");
    EXPECT_EQ(r.Statement(1), Lines{}) << "TYPE writes no C text";
    // A structure variable is declared as an array of shorts, half as many as it has bytes: 6
    // bytes give p[3], and four elements give ps[12]. This works only because structure sizes are
    // rounded up to an even number.
    EXPECT_EQ(r.Statement(2), Lines{"static short p[3];"});
    EXPECT_EQ(r.Statement(3), Lines{"static short ps[12];"});
    EXPECT_EQ(r.Statement(4), Lines{"static long pp;"});
}

TEST(Type, BlockFormsEndTheSameWay) {
    const char* const ends[] = {" end type", " endtype", " END TYPE", "#endstruct"};
    for (const char* end : ends) {
        const std::string src = " type pt\n* a comment line\n x:byte\n' another\n y:long\n" + std::string(end) +
                                "\n dim p:pt\n";
        const QzRun r = RunQz(src, {"t.b", "-c", "-u"});
        EXPECT_EQ(r.Status, 0) << end << r.Out;
        EXPECT_EQ(Row(r, "0374 "), "0374 pt..................... 0c 00 0000 00000002 00000000 00000006 0000") << end;
        EXPECT_EQ(Row(r, "0376 "), "0376 y...................... 04 00 0010 00000000 00000002 00000004 0000") << end;
        EXPECT_EQ(r.Statement(7), Lines{"static short p[3];"}) << end;
    }
}

// Types wider than one byte are aligned to an even offset and no further, so even the 8-byte real
// after two bytes sits at 2. In the last row the array b starts at 2 and takes 2*2 words, or 8
// bytes, which gives a size of 10.
TEST(Type, AlignmentAndEvenSize) {
    struct Case {
        const char* Members;
        int32_t LastOffset;
        int32_t Size;
    };
    const Case cases[] = {
        {"a:string[3]; b:short", 4, 6},          // short after an odd offset is aligned
        {"a:byte; b:byte; c:real", 2, 10},       // real aligned, size even
        {"a:byte; b:string[2]", 1, 4},           // strings are not aligned; size rounded up
        {"a:long; b:byte", 4, 6},                // odd end rounded up
        {"a:char; b:boolean; c:file", 2, 6},     // file aligns like long
        {"a:byte; b(2,2):word", 2, 10},          // member arrays
    };
    for (const Case& c : cases) {
        const QzRun r = RunQz(" type st = " + std::string(c.Members) + "\n", {"t.b", "-c", "-u"});
        EXPECT_EQ(r.Status, 0) << c.Members << r.Out;
        const std::string st = Row(r, "0374 ");
        // A full row has 71 characters. Checking this first keeps the fixed positions below valid:
        // DataAddr starts at character 49 and DataSize at 58.
        ASSERT_GE(st.size(), 71u) << st;
        EXPECT_EQ(st.substr(58, 8), Hex8(c.Size)) << c.Members << "\n" << st;
        // The last member's offset (DataAddr column).
        std::string last;
        // Members follow the structure from entry 375 on. The walk looks at five rows, more than
        // the three members that a case here has at most, and keeps the last one that exists.
        for (int i = 375; i < 380; ++i) {
            const std::string row = Row(r, "0" + std::to_string(i) + " ");
            if (row.rfind("(no", 0) != 0) last = row;
        }
        ASSERT_GE(last.size(), 71u) << c.Members;
        EXPECT_EQ(last.substr(49, 8), Hex8(c.LastOffset)) << c.Members << "\n" << last;
    }
}

// The type word double is unknown, which ends the body at that point without an END TYPE. The
// rejected y takes no entry, so q from the next line gets number 376, directly after x.
TEST(Type, RejectedMemberEndsTheBodyWithSizeZero) {
    const std::string src = " type pt\n x:byte\n y:double\n dim q:long\n";
    const QzRun r = RunQz(src, {"t.b", "-c", "-u"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Out.find(Report(" y:double", 9, "Invalid parameter", 3)), std::string::npos) << r.Out;
    // The structure keeps x, has no size and no member count; line 4 is a statement again.
    EXPECT_EQ(Row(r, "0374 "), "0374 pt..................... 0c 00 0000 00000000 00000000 00000000 0000");
    EXPECT_EQ(Row(r, "0375 "), "0375 x...................... 02 00 0010 00000000 00000000 00000001 0000");
    EXPECT_EQ(Row(r, "0376 "), "0376 q...................... 04 00 0000 00000000 00000000 00000004 0000");
    EXPECT_EQ(r.Statement(4), Lines{"static long q;"});
}

// Every source has exactly one mistake, and the count of one error at the end shows that ending
// the body early causes no follow-up reports. Members accept no modifiers and cannot be structures
// themselves. The name of a type must be new, whether the clash is with a variable such as pt or
// with the built-in len.
TEST(Type, BodyErrors) {
    struct Case {
        const char* Source;
        const char* Echo;
        int Column;
        const char* Message;
        int Line;
    };
    const Case cases[] = {
        {" type pt\n x:byte\n end while\n", " end while", 10, "Syntax Error", 3},
        {" type pt\n\n", "", 2, "Invalid symbol name", 2},  // an empty member line
        {" type pt\n z:long external\n", " z:long external", 16, "Invalid parameter", 2},
        {" type pt\n z:long global\n", " z:long global", 14, "Invalid parameter", 2},
        {" type pt\n z(3):long pointer\n", " z(3):long pointer", 18, "Invalid parameter", 2},
        {" type pt\n z:long vector\n", " z:long vector", 14, "Invalid parameter", 2},
        {" type s1 = a:long\n type s2 = b:s1\n", " type s2 = b:s1", 13, "Invalid parameter", 2},
        {" type pt x:long\n", " type pt x:long", 10, "Syntax Error", 1},
        {" dim pt:long\n type pt = a:long\n", " type pt = a:long", 8, "Symbol already defined", 2},
        {" type len = a:long\n", " type len = a:long", 9, "Symbol already defined", 1},
    };
    for (const Case& c : cases) {
        const QzRun r = RunQz(c.Source, {"t.b", "-c"});
        EXPECT_EQ(r.Status, 1) << c.Source;
        EXPECT_NE(r.Out.find(Report(c.Echo, c.Column, c.Message, c.Line)), std::string::npos)
            << c.Source << "\n" << r.Out;
        EXPECT_NE(r.Out.find("1 error(s)\r\n"), std::string::npos) << r.Out;
    }
}

// These two errors stop the compiler at once: the message follows the banner without the source
// line, a caret or an error count. No C file is made, but the three section files are still there
// afterwards.
TEST(Type, FatalBodyEnds) {
    struct Case {
        const char* Source;
        const char* Message;
    };
    const Case cases[] = {
        {" type pt\n x:byte\n", "Fatal Error: EOF in STRUCT"},
        {" type pt\n x:byte\n#if a=1\n", "Fatal Error: directive in structure"},
    };
    for (const Case& c : cases) {
        const QzRun r = RunQz(c.Source, {"t.b", "-c"});
        EXPECT_EQ(r.Out, Banner + c.Message + "\r\n") << c.Source;
        EXPECT_EQ(r.Status, 1);
        EXPECT_FALSE(r.HasCFile);
        EXPECT_TRUE(r.Exists("_VarFile") && r.Exists("_CodFile") && r.Exists("_FcnFile"));
    }
}

// Source is also the echo expected in the report. Column counts from 1 and is where the caret
// stands, which is often the end of the word just read: for " dim x:double" it is 13, under the
// final e.
struct DimError {
    const char* Source;
    int Column;
    const char* Message;
};

// The last three rows have a bad name as well as subscripts. The caret stands at or behind the
// subscripts, so they are read before the report is made, yet the message is about the name: four
// dimensions after a good name are a Syntax Error, but after 1x the result is "Invalid symbol
// name".
const DimError DimErrors[] = {
    {" dim a(n):long", 9, "Undefined symbol"},
    {" dim s:string[k]", 16, "Undefined symbol"},
    {" dim 1x:long", 7, "Invalid symbol name"},
    {" dim a@b:long", 8, "Invalid symbol name"},
    {" dim a(1,2,3,4):byte", 15, "Syntax Error"},
    {" dim b(3:long", 8, "Syntax Error"},
    {" dim n long", 11, "Syntax Error"},
    {" dim n:", 7, "Syntax Error"},
    {" dim", 4, "Invalid symbol name"},
    {" dim s:string", 13, "Syntax Error"},
    {" dim s:string(80)", 17, "Syntax Error"},
    {" dim s:string*", 14, "Syntax Error"},
    {" dim len:long", 8, "Symbol already defined"},
    {" dim x:double", 13, "Invalid data type"},
    {" dim x:pt", 9, "Invalid data type"},
    {" dim z:long bogus", 17, "Invalid data type modifier"},
    {" dim w(2):long pointer", 22, "Invalid parameter"},
    {" dim q:long pointer vector", 26, "Invalid parameter"},
    {" dim q:long vector external", 27, "Invalid parameter"},
    // The name is checked before its subscripts.
    {" dim 1x(1,2,3,4):byte", 16, "Invalid symbol name"},
    {" dim len(1,2,3,4):byte", 17, "Symbol already defined"},
    {" dim len(3:long", 10, "Symbol already defined"},
};

// Compares the complete output, so each faulty line has to give one report and no more. The good
// declaration on the second line shows that the compiler picks up again after the error.
TEST(Dim, EveryErrorIsReportedWithItsLineAndCaret) {
    for (const DimError& e : DimErrors) {
        const QzRun r = RunQz(std::string(e.Source) + "\n dim ok:long\n", {"t.b", "-c"});
        EXPECT_EQ(r.Out, Banner + Report(e.Source, e.Column, e.Message) + "1 error(s)\r\n") << e.Source;
        EXPECT_EQ(r.Status, 1) << e.Source;
        // Nothing was declared by the failing line; the next line still compiles.
        EXPECT_EQ(r.Statement(1), Lines{}) << e.Source;
        EXPECT_EQ(r.Statement(2), Lines{"static long ok;"}) << e.Source;
    }
}

TEST(Dim, SecondDeclarationOfTheSameName) {
    const QzRun r = RunQz(" dim n:long\n dim n:short\n", {"t.b", "-c"});
    EXPECT_EQ(r.Out, Banner + Report(" dim n:short", 6, "Symbol already defined", 2) + "1 error(s)\r\n");
    EXPECT_EQ(r.Status, 1);
}

// Both statements are refused at their keyword, before the name is looked at: the carets stand at
// columns 4 and 5, under the last letters of dim and type. The first refusal does not stop the
// compiler, so both are counted.
TEST(Dim, DeclarationsInsideASubroutine) {
    const QzRun r = RunQz("#sbrtn sub\nsub:\n dim x:long\n type pt = a:long\n return\n", {"t.b", "-c"});
    EXPECT_EQ(r.Out, Banner + Report(" dim x:long", 4, "Illegal Declaration inside Function or Subroutine", 3) +
                         Report(" type pt = a:long", 5, "Illegal Declaration inside Function or Subroutine", 4) +
                         "2 error(s)\r\n");
}

// Without -x or -w a form or an object is fatal, unlike the other DIM errors: the output has
// neither the source line nor a count, only the message and a hint about the options. The run
// stops before a C file exists, while _VarFile has already been created.
TEST(Dim, FormsAndObjectsOutsideWindowPrograms) {
    const char* const cases[][2] = {
        {" dim f:form fp_size[1,2]\n", "FATAL ERROR.. FORM dimensioned in non-window program"},
        {" dim o AS OBJECT obj[1,2]\n", "FATAL ERROR.. OBJECT dimensioned in non-window program"},
    };
    for (const auto& c : cases) {
        const QzRun r = RunQz(c[0], {"t.b", "-c"});
        EXPECT_EQ(r.Out, Banner + c[1] + "\r\nUse '-?' to get valid command line options\r\n");
        EXPECT_EQ(r.Status, 1);
        EXPECT_FALSE(r.HasCFile);
        EXPECT_TRUE(r.Exists("_VarFile"));
    }
}

// The subscript is not refused where it stands. The whole declaration is read first, so the caret
// is at column 27, under the closing bracket, and the message speaks of the modifier.
TEST(Dim, ArrayOfFormsInAWindowProgram) {
    const QzRun r = RunQz(" dim f(2):form fp_size[1,2]\n", {"t.b", "-c", "-x"});
    EXPECT_EQ(r.Out, Banner + Report(" dim f(2):form fp_size[1,2]", 27, "Invalid data type modifier") +
                         "1 error(s)\r\n");
}

// The built-in symbols take 374 entries, and 374+201 = 575 is the total printed at the end. The
// 202nd declaration therefore fails with an ordinary report on its own line, followed by the fatal
// message, and no error count is printed.
TEST(Dim, SymbolTableFullIsFatal) {
    // 201 entries are free after the built-in symbols.
    std::string src;
    for (int i = 1; i <= 202; ++i) src += " dim v" + std::to_string(i) + ":long\n";
    const QzRun r = RunQz(src, {"t.b", "-c"});
    EXPECT_EQ(r.Out, Banner + " dim v202:long\r\n" + std::string(13, ' ') +
                         "^\r\nSymbol table full in line 202\r\nFatal Error... Symbol Table Full\r\nTotal symbols=575\r\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_FALSE(r.HasCFile);
}

// The lines of the variable section around each automatic declaration.
std::vector<Lines> AutomaticBlocks(const QzRun& r) {
    // Returns four lines for each marker: the one before it, the marker, the declaration and the
    // one after.
    const Lines v = r.UserDeclarations();
    std::vector<Lines> blocks;
    // The bounds keep i - 1 and i + 2 inside the vector. Writing the limit as i + 2 < size, and
    // not as a subtraction, also avoids unsigned wrap-round when there are fewer than two lines.
    for (size_t i = 1; i + 2 < v.size(); ++i)
        if (v[i] == "/*Automatic Variable Declaration*/") blocks.push_back({v[i - 1], v[i], v[i + 1], v[i + 2]});
    return blocks;
}

// Each name is assigned twice but may produce only one block, so the second assignment has to find
// the entry made by the first. A string gets 32 bytes and is written without static in both modes,
// while the long loses its static only under -A.
TEST(AutomaticDeclaration, LongsAndStringsDeclaredOnFirstUse) {
    const char* const src = " n = 1\n a$ = \"x\"\n n = 2\n a$ = \"y\"\n";
    for (bool ansi : {false, true}) {
        std::vector<std::string> args = {"t.b", "-c"};
        if (ansi) args.push_back("-A");
        const QzRun r = RunQz(src, args);
        EXPECT_EQ(r.Status, 0) << r.Out;
        const std::vector<Lines> expected = {
            {"", "/*Automatic Variable Declaration*/", ansi ? "long n;" : "static long n;", ""},
            {"", "/*Automatic Variable Declaration*/", "unsigned char a_Str[32];", ""},
        };
        EXPECT_EQ(AutomaticBlocks(r), expected) << (ansi ? "-A" : "");
    }
}

TEST(AutomaticDeclaration, OffWithMinusD) {
    const QzRun r = RunQz(" dim m:long\n m = 1\n n = 1\n", {"t.b", "-c", "-d"});
    EXPECT_EQ(r.Out, Banner + Report(" n = 1", 2, "Undefined symbol", 3) + "1 error(s)\r\n");
    EXPECT_TRUE(AutomaticBlocks(r).empty());
}

// A DIM inside a subroutine is refused, but first use of a name there still declares it. The
// variable goes to the variable section in the same four-line block as one first used in the main
// program.
TEST(AutomaticDeclaration, SubroutineBodiesDeclareGlobals) {
    const QzRun r = RunQz("#sbrtn sub\nsub:\n k = 5\n return\n", {"t.b", "-c"});
    EXPECT_EQ(r.Status, 0) << r.Out;
    EXPECT_EQ(AutomaticBlocks(r), (std::vector<Lines>{{"", "/*Automatic Variable Declaration*/", "static long k;", ""}}));
}

} // namespace
