// The complete C file of a source without statements: prologue, epilogue, join.
#include <gtest/gtest.h>

#include <sstream>

#include "qz_run.h"

namespace {

// Each row holds one runtime routine twice: column 0 is the old-style declaration with empty
// parentheses, column 1 the ANSI prototype, and ExpectedFile picks the column by Mode.Ansi. One
// column cannot be derived from the other, since _LCase and _UCase differ in return type too. Row
// order matters because the file is compared line by line. The bound has to equal the number of
// rows: a missing row would leave null pointers, which cannot be turned into a std::string.
const char* const Declarations[31][2] = {
    {"void _TrmStr();", "void _TrmStr(_vector *);"},
    {"void _PrtUsing();", "void _PrtUsing(long,char *,long);"},
    {"void _ReadBool();", "void _ReadBool(long);"},
    {"void _ReadByte();", "void _ReadByte(long);"},
    {"void _ReadShort();", "void _ReadShort(long);"},
    {"void _ReadLong();", "void _ReadLong(long);"},
    {"void _ReadFlt();", "void _ReadFlt(long);"},
    {"void _ReadStr();", "void _ReadStr(long,long);"},
    {"void _MovArg();", "void _MovArg(_vector *,long);"},
    {"void _MovStr();", "void _MovStr(_vector *,_vector *);"},
    {"long _CmpStr();", "long _CmpStr(_vector *,_vector *);"},
    {"long _StrLen();", "long _StrLen(_vector *);"},
    {"long _SubStr();", "long _SubStr(_vector *,_vector *,long);"},
    {"void _MidStr();", "void _MidStr(long,long,long,char);"},
    {"void _LeftStr();", "void _LeftStr(long,long,long,char);"},
    {"void _RightStr();", "void _RightStr(long,long,char);"},
    {"void _ClrConv();", "void _ClrConv(void);"},
    {"double _AtoD();", "double _AtoD(void);"},
    {"long _AtoL();", "long _AtoL(void);"},
    {"void _ZLtoH();", "void _ZLtoH(long);"},
    {"void _ZLtoA();", "void _ZLtoA(long);"},
    {"void _LtoA();", "void _LtoA(long);"},
    {"void _DtoA();", "void _DtoA(double);"},
    {"void _LtoH();", "void _LtoH(long,long);"},
    {"void _PrintStr();", "void _PrintStr(_vector *,long);"},
    {"void _PrintTab();", "void _PrintTab(long);"},
    {"void _InpData();", "void _InpData(_vector *,char,long);"},
    {"void _BtoA();", "void _BtoA(long);"},
    {"void _LCase();", "long _LCase(_vector *);"},
    {"void _UCase();", "long _UCase(_vector *);"},
    {"void _Remnant();", "void _Remnant(long,long,char);"},
};

// One declaration per entry, separated by bars so that the semicolons can stay in the text. The
// compiler joins the pieces into a single literal, so the bar at the end of each row but the last
// keeps neighbouring entries apart. The order is the order expected in the C file.
const char* const SystemVariables =
    "long _d2;|long _PUArgs[15];|int _ArgCount;|long _ArgList;|long _ArgNum;|char _TestByte;|"
    "char _Prompt;|char _NewLine;|char _CRLF[2];|long STATUS;|jmp_buf _ebuf;|time_t _t;|"
    "struct tm *_systime;|long _ErrFlag;|unsigned char *_Poker;|void *_SrcAddr;|void *_DestAddr;|"
    "long _BlkCnt;|long _DummyArg;|long XferCount;|void *_XferAddr;|short _Digits;|short _Decimals;|"
    "long _ArgSafe0;|long _ArgSafe1;|float _FltArgSafe0;|float _FltArgSafe1;|long _SwitchInt;|"
    "_vector _SwitchStr;|double _DblArgSafe0;|double _DblArgSafe1;|unsigned char _IOPthNum;|"
    "FILE *_FilePtr;|unsigned char _PrtPthNum;|short _SafeZone;|long _IOBufPtr;|_vector _IOBufVec;|"
    "long POS;|int MX;|int MY;|int KM;|_vector _PBufVec;|unsigned char *_DataPtr;|"
    "unsigned char *_DataPtrSaf;|unsigned char _True;|char _ConvBuf[22];|char _ConvBuf1[22];|"
    "char ProgramName[40];|_vector _CBufVec;|_vector _CBuf1Vec;|char _NullStr[2];";

// The test cases fill this by position, so the order of the three fields matters. Remarks is true
// when comments are wanted, which is why the -r case sets it to false.
struct Mode {
    bool Remarks, Ansi, Function;
};

// The C file of an empty source, written out from the layout rules.
std::vector<std::string> ExpectedFile(Mode m) {
    std::vector<std::string> var, code, fcn;
    // Without remarks a comment becomes an empty line instead of vanishing, so the layout has the
    // same number of lines with and without -r.
    auto comment = [&](const std::string& t) { return m.Remarks ? "/*" + t + "*/" : std::string(); };
    var.push_back(comment("Compiler Declaration and Variable Section"));
    var.push_back("");
    for (const char* l : {"typedef struct {", "void *_Ptr;", "long _Len;", "void *_Lnk;", "} _vector;", "",
                          "typedef struct {", "void *_BufPtr;", "long _BufSiz;", "} _buffer;", "",
                          "typedef struct {", "long _Limit;", "long _Step;", "} _loopvec;", ""})
        var.push_back(l);
    for (const auto& d : Declarations) var.push_back(d[m.Ansi ? 1 : 0]);
    var.push_back("");
    var.push_back("#define _BufSize 300");
    var.push_back("#include \"basic.h\"");
    var.push_back("");
    std::stringstream vars(SystemVariables);
    std::string v;
    int count = 0;
    while (std::getline(vars, v, '|')) {
        // In function mode the variables are only referred to, not defined: "long POS;" becomes
        // "extern long POS;".
        var.push_back((m.Function ? "extern " : "") + v);
        ++count;
    }
    // Catches a lost bar in SystemVariables, which would fuse two declarations into one line and
    // lower the count.
    EXPECT_EQ(count, 51);
    var.push_back("");
    // The two buffers sized by _BufSize follow a blank line of their own and are not among the 51
    // counted entries.
    var.push_back(std::string(m.Function ? "extern " : "") + "char _IOBuffer[_BufSize];");
    var.push_back(std::string(m.Function ? "extern " : "") + "char _PrintBuf[_BufSize];");
    var.push_back("");
    // ANSI mode drops the static keyword here, and likewise for _TmpVec1 below.
    var.push_back(m.Ansi ? "long _LoopCtr[10];" : "static long _LoopCtr[10];");
    var.push_back("");
    var.push_back(comment("User Declaration and Variable Section"));

    code = {"", comment("Code Section"), ""};
    if (!m.Function) {
        // The first vector temporary is declared in the variable section.
        var.insert(var.end(), {"", comment("Temporary Vector"), m.Ansi ? "_vector _TmpVec1;" : "static _vector _TmpVec1;", ""});
        // main keeps its old-style parameter list in both modes, ANSI included.
        for (const char* l : {"main(argc,argv)", "int argc;", "char *argv[];", "{", ""}) code.push_back(l);
        code.push_back(comment("Pseudo Registers"));
        // Outside ANSI mode _d0, _d1 and _a0 carry the register keyword; the two double registers
        // go without it in both modes.
        code.push_back(m.Ansi ? "long _d0;" : "register long _d0;");
        code.push_back(m.Ansi ? "long _d1;" : "register long _d1;");
        code.push_back("double _d0f;");
        code.push_back("double _d1f;");
        code.push_back(m.Ansi ? "void *_a0;" : "register void *_a0;");
        code.push_back("");
        code.push_back(comment("Initialize Variables"));
        const std::pair<const char*, const char*> buffers[4] = {
            {"_ConvBuf", "_CBufVec"}, {"_ConvBuf1", "_CBuf1Vec"}, {"_PrintBuf", "_PBufVec"}, {"_IOBuffer", "_IOBufVec"}};
        // Runs parallel to buffers and repeats the declared sizes: 22 for the two conversion
        // buffers, 300 for the two sized by _BufSize.
        const int lengths[4] = {22, 22, 300, 300};
        // Four lines per buffer, with the address passing through _a0. The first round gives
        // _a0=_ConvBuf; then _CBufVec._Ptr=_a0; then _CBufVec._Len=22; and last _CBufVec._Lnk=0;
        for (int i = 0; i < 4; ++i) {
            code.push_back(std::string("_a0=") + buffers[i].first + ";");
            code.push_back(std::string(buffers[i].second) + "._Ptr=_a0;");
            code.push_back(std::string(buffers[i].second) + "._Len=" + std::to_string(lengths[i]) + ";");
            code.push_back(std::string(buffers[i].second) + "._Lnk=0;");
        }
        code.push_back(comment("Set ERROR Vector"));
        // setjmp yields 0 when it is called directly and a nonzero value when a longjmp on _ebuf
        // comes back to it, so the goto is taken only after a trapped error.
        code.push_back("_ErrFlag=setjmp(_ebuf);");
        code.push_back("if (_ErrFlag) goto ErrExit;");
        code.push_back(comment("Initialize System Variables"));
        for (const char* l : {"_Digits=15;", "_Decimals=2;", "POS=0;", "errno=0;", "XferCount=0;", "STATUS=0;",
                              "_CRLF[0]=0x0d;", "_CRLF[1]=0x0a;", "_NewLine=10;", "_Prompt='?';"})
            code.push_back(l);
        // The empty string ends this group, so the blank line after the system variables also
        // exists only in ANSI mode.
        if (m.Ansi)
            for (const char* l : {"_d0=0;", "_d1=0;", "_d0f=0;", "_d1f=0;", "_a0=0;", ""}) code.push_back(l);
        for (const char* l : {"_ArgCount=argc;", "_ArgNum=0;", "_ArgList=(long)argv;", "_TmpVec1._Ptr=ProgramName;",
                              "_TmpVec1._Len=28;", "_TmpVec1._Lnk=0;", "_MovArg(&_TmpVec1,_ArgList);", ""})
            code.push_back(l);
        // exit(0) stands before the label, so a normal run does not fall into the error exit.
        // There an errno of 0 is turned into status 1, which keeps an error from looking like
        // success.
        for (const char* l : {"exit(0);", "ErrExit:;", "puts(\"Error Exit\");", "exit(errno ? errno : 1);"}) code.push_back(l);
    }
    code.push_back("}");
    fcn = {"", comment("Function and Subroutine Section"), ""};

    // The order is variables, code, functions, as in the cat command that the verbose test
    // expects. Function mode leaves out the whole code list, main and its closing brace included.
    std::vector<std::string> file = var;
    if (!m.Function) file.insert(file.end(), code.begin(), code.end());
    file.insert(file.end(), fcn.begin(), fcn.end());
    return file;
}

// M has to describe the same options as Args; nothing in the code ties the two together.
struct FileCase {
    std::vector<std::string> Args;
    Mode M;
};

TEST(CFile, EmptySourceGivesTheWholeLayout) {
    const std::vector<FileCase> cases = {
        {{"t.b", "-c"}, {true, false, false}},
        {{"t.b", "-c", "-r"}, {false, false, false}},
        {{"t.b", "-c", "-A"}, {true, true, false}},
        {{"t.b", "-cf"}, {true, false, true}},
    };
    for (const FileCase& c : cases) {
        QzRun run = RunQz("", c.Args);
        ASSERT_EQ(run.Status, 0) << run.Out;
        ASSERT_TRUE(run.HasCFile);
        const std::vector<std::string> expected = ExpectedFile(c.M);
        const std::vector<std::string> actual = run.Lines();
        // A wrong length is reported without stopping, so that the loop can still show where the
        // files part. The loop ends at the shorter list and stops at the first mismatch, because
        // one extra line would shift all the lines after it.
        EXPECT_EQ(actual.size(), expected.size()) << c.Args[1];
        for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
            ASSERT_EQ(actual[i], expected[i]) << c.Args.back() << " line " << i + 1;
        // The section files are intermediate: once they are joined into the C file, none may be
        // left behind.
        EXPECT_FALSE(run.Exists("_VarFile"));
        EXPECT_FALSE(run.Exists("_CodFile"));
        EXPECT_FALSE(run.Exists("_FcnFile"));
    }
}

TEST(CFile, VerboseReportsCountsAndCommands) {
    QzRun run = RunQz("rem a\nrem b\n", {"t.b", "-c", "-v"});
    const std::vector<std::string> out = SplitLines(run.Out);
    // The count is taken from the generated file itself, so the report is checked against the file
    // and the test stays valid when the layout grows.
    const std::string cLines = std::to_string(run.Lines().size());
    ASSERT_GE(out.size(), 7u);
    EXPECT_EQ(out[4], "2 Trelvanix lines compiled to " + cLines + " C lines");
    EXPECT_EQ(out[5], "");
    EXPECT_EQ(out[6], "cat _VarFile _CodFile _FcnFile >t.c");
    EXPECT_EQ(out[7], "rm _VarFile _CodFile _FcnFile");
    // In function mode _CodFile is absent from the cat command, in step with ExpectedFile, which
    // omits the code section there.
    QzRun fn = RunQz("", {"t.b", "-c", "-f", "-v"});
    EXPECT_NE(fn.Out.find("cat _VarFile _FcnFile >t.c\r\n"), std::string::npos);
}

TEST(CFile, FileNamesReachNoShell) {
    // The join is done without a shell: a name with shell syntax is only a name.
    QzRun run = RunQz("", {"a;touch x.b", "-c"}, {}, "a;touch x.b");
    EXPECT_EQ(run.Status, 0) << run.Out;
    // Only the suffix changes, from .b to .c; the semicolon and the blank stay part of the name.
    EXPECT_TRUE(run.Exists("a;touch x.c"));
    EXPECT_FALSE(run.Exists("x"));
    EXPECT_FALSE(run.Exists("x.b"));
}

TEST(CFile, LineCommentsAndRemarks) {
    const std::string source = "  rem first\n* a comment */ with a closer\n";
    QzRun on = RunQz(source, {"t.b", "-c"});
    const std::vector<std::string> lines = on.Lines();
    // One blank follows the line number and then comes the source text with its own two leading
    // blanks, which makes three in a row.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "/* LN:1   rem first */"), lines.end());
    // A "*/" in the source line cannot end the comment early.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "/* LN:2 * a comment * / with a closer */"), lines.end());
    QzRun off = RunQz(source, {"t.b", "-c", "-r"});
    for (const std::string& l : off.Lines()) EXPECT_EQ(l.find("LN:"), std::string::npos) << l;
}

TEST(CFile, LongLineCommentKeepsItsCloser) {
    // The source line has 402 characters, more than the 300 allowed for the finished comment line,
    // so the text has to be cut.
    const std::string longLine = "* " + std::string(400, 'x') + "\n";
    QzRun run = RunQz(longLine, {"t.b", "-c"});
    // Without this flag the test would pass when no line comment is written at all.
    bool seen = false;
    for (const std::string& l : run.Lines()) {
        if (l.rfind("/* LN:1 ", 0) == 0) {
            seen = true;
            EXPECT_LE(l.size(), 300u);
            // The prefix matched above is 8 characters long, so size minus 2 cannot wrap around.
            EXPECT_EQ(l.substr(l.size() - 2), "*/");
        }
    }
    EXPECT_TRUE(seen);
}

} // namespace
