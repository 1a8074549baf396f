// The three output sections, the line buffer, comments, prologue, epilogue, join.
#include "driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "../expr/expr.h"
#include "../source/source.h"

// Generated C is collected in three scratch files, one for declarations, one for the main program
// and one for functions, and joined at the end into a single C source. A caller prepares a line in
// Out.OutputLine, and the emit functions write it to the section they are given or to the one that
// CurrentSection picks from the driver's state. OpenSectionFiles has to run before the first line
// is emitted, and CloseSectionFiles before JoinSections, because the join reopens the files by
// name and needs the buffered text on disk.
OutputState Out;

namespace {

// The numeric value of Section is the index here and in SectionFiles, so both arrays follow the
// order of its enumerators.
const char* const SectionFileNames[3] = {"_VarFile", "_CodFile", "_FcnFile"};
FILE* SectionFiles[3] = {nullptr, nullptr, nullptr};

void WriteLine(Section s) {
    FILE* f = SectionFiles[static_cast<int>(s)];
    std::string_view text = Out.OutputLine;
    // The text of the line ends at its first NUL or at the capacity.
    text = text.substr(0, std::min(text.find('\0'), OutputLineCapacity));
    // A section that is not open, a short write and a failed newline all end the run. Because
    // stdio buffers, a full disk may show up only when CloseSectionFiles calls fclose.
    if (f == nullptr || fwrite(text.data(), 1, text.size(), f) != text.size() ||
        fputc('\n', f) == EOF)
        UnrecoverableExit();
}

// The run-time declarations: without -A, with -A.
const char* const RuntimeDeclarations[31][2] = {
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

// Entries are whole declarations without initializers, because EmitPrologue may put "extern " in
// front of them.
const char* const SystemVariables[] = {
    "long _d2;", "long _PUArgs[15];", "int _ArgCount;", "long _ArgList;", "long _ArgNum;",
    "char _TestByte;", "char _Prompt;", "char _NewLine;", "char _CRLF[2];", "long STATUS;",
    "jmp_buf _ebuf;", "time_t _t;", "struct tm *_systime;", "long _ErrFlag;",
    "unsigned char *_Poker;", "void *_SrcAddr;", "void *_DestAddr;", "long _BlkCnt;",
    "long _DummyArg;", "long XferCount;", "void *_XferAddr;", "short _Digits;",
    "short _Decimals;", "long _ArgSafe0;", "long _ArgSafe1;", "float _FltArgSafe0;",
    "float _FltArgSafe1;", "long _SwitchInt;", "_vector _SwitchStr;", "double _DblArgSafe0;",
    "double _DblArgSafe1;", "unsigned char _IOPthNum;", "FILE *_FilePtr;",
    "unsigned char _PrtPthNum;", "short _SafeZone;", "long _IOBufPtr;", "_vector _IOBufVec;",
    "long POS;", "int MX;", "int MY;", "int KM;", "_vector _PBufVec;",
    "unsigned char *_DataPtr;", "unsigned char *_DataPtrSaf;", "unsigned char _True;",
    "char _ConvBuf[22];", "char _ConvBuf1[22];", "char ProgramName[40];", "_vector _CBufVec;",
    "_vector _CBuf1Vec;", "char _NullStr[2];",
};
// The array takes its size from its entries, so adding or dropping one stops the build until the
// count here agrees.
static_assert(sizeof(SystemVariables) / sizeof(SystemVariables[0]) == 51);

void EmptyVar() { EmitVar(""); }
void EmptyCode() { EmitCode(""); }

} // namespace

void EmitToSection(Section s) {
    WriteLine(s);
    ++Out.CLineCount;
}

// Until CodeStarted is set the answer is Var, even inside a procedure; after that InProcedure
// chooses between Fcn and Code.
Section CurrentSection() {
    if (!Drv.CodeStarted) return Section::Var;
    return Drv.InProcedure ? Section::Fcn : Section::Code;
}

void EmitLine() {
    ++Out.CLineCount;
    WriteLine(CurrentSection());
}
void EmitVarLine() { EmitToSection(Section::Var); }
void EmitCodeLine() { EmitToSection(Section::Code); }
void EmitFcnLine() { EmitToSection(Section::Fcn); }

bool RemarksOn() { return Drv.Opt.c && !Drv.Opt.r; }

// Only fills Out.OutputLine; writing it is left to the caller. With remarks off the line is
// cleared, so a caller that emits it anyway writes a blank line.
void LineComment() {
    if (!RemarksOn()) {
        Out.OutputLine.clear();
        return;
    }
    // The echoed line must neither close the comment early nor lose the closing
    // "*/" when the line is cut: "*/" inside it is broken up and the text is cut
    // so that the whole comment fits the line buffer.
    std::string echo;
    // A slash right after a star is set apart from it by a space. A NUL becomes a space, because
    // WriteLine stops at the first one and would drop the closing mark.
    for (char ch : Src.SourceEcho) {
        if (ch == '/' && !echo.empty() && echo.back() == '*') echo += ' ';
        if (ch == '\0') ch = ' ';
        echo += ch;
    }
    std::string head = "/* LN:" + Dec(Drv.LineNumber) + " ";
    const std::string tail = " */";
    size_t room = OutputLineCapacity - head.size() - tail.size();
    if (echo.size() > room) {
        echo.resize(room);
        if (!echo.empty() && echo.back() == '*') echo.back() = ' ';
    }
    SetLine(head, echo, tail);
}

void SectionComment(std::string_view title) {
    // The title is remembered even when remarks are off. As in LineComment, the line is only
    // prepared and the caller emits it.
    Out.SectionTitle = Cut(title, 64);
    if (RemarksOn())
        SetLine("/*", Out.SectionTitle, "*/");
    else
        Out.OutputLine.clear();
}

void OpenSectionFiles() {
    // Created in this order; an existing file is removed first.
    const int order[3] = {1, 0, 2};
    for (int i : order) {
        // O_EXCL below refuses an existing name, so a file left by an earlier run has to go first.
        // The result is ignored because the file may simply not exist.
        unlink(SectionFileNames[i]);
        int fd = open(SectionFileNames[i], O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) UnrecoverableExit();
        SectionFiles[i] = fdopen(fd, "w");
        if (SectionFiles[i] == nullptr) UnrecoverableExit();
    }
}

void CloseSectionFiles() {
    // The loop variable is a reference, so the null is stored back in SectionFiles. A second call
    // then does nothing, and a late WriteLine ends the run instead of using a closed stream.
    for (FILE*& f : SectionFiles) {
        if (f != nullptr && fclose(f) != 0) UnrecoverableExit();
        f = nullptr;
    }
}

namespace {

void BufferVector(const char* buffer, const char* vec, long len) {
    Emit("_a0=", buffer, ";");
    InitVectorLines(vec, len);
}

} // namespace

// Fills all three sections: declarations first, then the opening of main, then the heading of the
// function section. With -f there is no main, and the system variables become extern declarations
// that another module has to define.
void EmitPrologue() {
    const bool ansi = Drv.Opt.A;
    SectionComment("Compiler Declaration and Variable Section");
    EmitVarLine();
    EmptyVar();

    const char* const records[3][3] = {
        {"void *_Ptr;", "long _Len;", "void *_Lnk;"},
        {"void *_BufPtr;", "long _BufSiz;", nullptr},
        {"long _Limit;", "long _Step;", nullptr},
    };
    const char* const recordNames[3] = {"} _vector;", "} _buffer;", "} _loopvec;"};
    for (int r = 0; r < 3; ++r) {
        EmitVar("typedef struct {");
        for (const char* field : records[r])
            if (field != nullptr) EmitVar(field);
        EmitVar(recordNames[r]);
        EmptyVar();
    }

    for (const auto& decl : RuntimeDeclarations) EmitVar(decl[ansi ? 1 : 0]);
    EmptyVar();
    // Has to come before the two buffer declarations below, which take their size from it.
    EmitVar("#define _BufSize ", Dec(300));
    EmitVar("#include \"basic.h\"");

    EmptyVar();
    const char* ext = Drv.Opt.f ? "extern " : "";
    for (const char* var : SystemVariables) EmitVar(ext, var);
    EmptyVar();
    EmitVar(ext, "char _IOBuffer[_BufSize];");
    EmitVar(ext, "char _PrintBuf[_BufSize];");
    EmptyVar();
    EmitVar(ansi ? "long _LoopCtr[10];" : "static long _LoopCtr[10];");
    EmptyVar();
    SectionComment("User Declaration and Variable Section");
    EmitVarLine();

    EmptyCode();
    SectionComment("Code Section");
    EmitCodeLine();
    EmptyCode();

    if (!Drv.Opt.f) {
        // Makes CurrentSection answer Code while the opening of main is written. It is turned off
        // again at the end of this block, so CurrentSection answers Var until the flag is set
        // anew.
        Drv.CodeStarted = true;
        for (const char* l : {"main(argc,argv)", "int argc;", "char *argv[];", "{", ""}) EmitCode(l);
        EmitPseudoRegisters(Section::Code);

        SectionComment("Initialize Variables");
        EmitCodeLine();
        // The lengths repeat the declared sizes, 22 for the conversion buffers and 300 for those
        // sized by _BufSize, and must change together with them.
        BufferVector("_ConvBuf", "_CBufVec", 22);
        BufferVector("_ConvBuf1", "_CBuf1Vec", 22);
        BufferVector("_PrintBuf", "_PBufVec", 300);
        BufferVector("_IOBuffer", "_IOBufVec", 300);

        SectionComment("Set ERROR Vector");
        EmitCodeLine();
        // In the generated program setjmp returns 0 when called directly, so execution goes on; a
        // longjmp through _ebuf makes it return again with a non-zero value and leads to ErrExit,
        // the label EmitEpilogue writes.
        EmitCode("_ErrFlag=setjmp(_ebuf);");
        EmitCode("if (_ErrFlag) goto ErrExit;");

        SectionComment("Initialize System Variables");
        EmitCodeLine();
        for (const char* l : {"_Digits=15;", "_Decimals=2;", "POS=0;", "errno=0;", "XferCount=0;",
                              "STATUS=0;", "_CRLF[0]=0x0d;", "_CRLF[1]=0x0a;"})
            EmitCode(l);
        EmitCode("_NewLine=", Dec(10), ";");
        EmitCode("_Prompt='?';");
        if (ansi) EmitZeroRegisters();

        EmitCode("_ArgCount=argc;");
        EmitCode("_ArgNum=0;");
        EmitCode("_ArgList=(long)argv;");
        std::string tv = VectorTempName(NewVectorTemp());
        // ProgramName is declared with 40 bytes, of which this vector offers 28.
        Emit(tv, "._Ptr=ProgramName;");
        Emit(tv, "._Len=28;");
        Emit(tv, "._Lnk=0;");
        Emit("_MovArg(&", tv, ",_ArgList);");
        EmptyCode();
        Drv.CodeStarted = false;
    }

    EmitFcn("");
    SectionComment("Function and Subroutine Section");
    EmitFcnLine();
    EmitFcn("");
}

void EmitPseudoRegisters(Section s) {
    const bool ansi = Drv.Opt.A;
    SectionComment("Pseudo Registers");
    EmitToSection(s);
    for (const char* l : {ansi ? "long _d0;" : "register long _d0;", ansi ? "long _d1;" : "register long _d1;",
                          "double _d0f;", "double _d1f;", ansi ? "void *_a0;" : "register void *_a0;", ""}) {
        SetLine(l);
        EmitToSection(s);
    }
}

void EmitZeroRegisters() {
    for (const char* l : {"_d0=0;", "_d1=0;", "_d0f=0;", "_d1f=0;", "_a0=0;", ""}) Emit(l);
}

void EmitEpilogue() {
    // Unless the program finished with an end statement, exit(0) keeps normal execution from
    // running on into the ErrExit code. With -f only the brace is written, to a section that
    // JoinSections then leaves out.
    if (!Drv.Opt.f) {
        if (Drv.LastKeyword != "end") EmitCode("exit(0);");
        EmitCode("ErrExit:;");
        EmitCode("puts(\"Error Exit\");");
        // The error exit never reports success, also when the failure (an
        // end of input, say) left errno at 0.
        EmitCode("exit(errno ? errno : 1);");
    }
    EmitCode("}");
}

namespace {

// Appends one file to another; false when the source could not be read.
bool AppendFile(FILE* to, const char* name) {
    FILE* from = fopen(name, "rb");
    if (from == nullptr) return false;
    char buf[8192];
    size_t n;
    bool ok = true;
    // fread returns 0 both at the end and on an error, so ferror decides afterwards. A short write
    // is remembered in ok while the copy goes on.
    while ((n = fread(buf, 1, sizeof buf, from)) > 0)
        if (fwrite(buf, 1, n, to) != n) ok = false;
    if (ferror(from)) ok = false;
    fclose(from);
    return ok;
}

} // namespace

void JoinSections() {
    const std::string cfile = Drv.SourceName + ".c";
    const bool withCode = !Drv.Opt.f;
    // This text is only displayed with -v, so the cut at 300 characters shortens the message and
    // not the name of the file opened below.
    std::string command = Cut(std::string("cat") +
                                  (withCode ? " _VarFile _CodFile _FcnFile " : " _VarFile _FcnFile ") +
                                  ">" + cfile,
                              300);
    if (Drv.Opt.v) {
        Say(Dec(Drv.MainLinesRead) + " Trelvanix lines compiled to " + Dec(Out.CLineCount) + " C lines");
        Say("");
        Say(command);
    }
    // The join is done here rather than through a shell, so no file name can
    // become part of a command.
    FILE* out = fopen(cfile.c_str(), "wb");
    if (out != nullptr) {
        AppendFile(out, "_VarFile");
        if (withCode) AppendFile(out, "_CodFile");
        AppendFile(out, "_FcnFile");
        if (fclose(out) != 0) UnrecoverableExit();
    }
    const std::string rm = "rm _VarFile _CodFile _FcnFile";
    if (Drv.Opt.v) Say(rm);
    // The code file is created with -f too, so all three are removed whatever was joined.
    for (const char* name : SectionFileNames) unlink(name);
}
