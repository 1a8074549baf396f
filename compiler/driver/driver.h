// Driver and output subsystem: command-line settings, the compilation state the
// driver owns, console output, errors, the three output sections and the C file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------

// Copying into a fixed-capacity text cuts it at the capacity.
std::string Cut(std::string_view s, size_t capacity);
// Decimal text of a number, "-" for negatives, no blanks.
std::string Dec(long long n);
// C hexadecimal constant in lower case: "0x" and the digits of the 32-bit value.
std::string Hex(long long n);

// ---------------------------------------------------------------------------
// Command-line settings (set once by the option parser)
// ---------------------------------------------------------------------------

struct Options {
    bool A = false;       // ANSI mode
    bool a = false;       // assembler output
    bool c = false;       // stop after the C file; remarks on unless -r
    bool d = false;       // automatic declaration off
    bool e = false;       // check only
    bool f = false;       // function mode (no main)
    bool g = false;       // debugger symbols
    bool p = false;       // final prompt
    bool r = false;       // remarks off
    bool s = false;       // summary symbol listing
    bool u = false;       // unabridged symbol listing
    bool v = false;       // verbose
    bool Trace = false;   // -1: expression item trace
    bool P = false;       // param statements ignored
    bool D = false;       // accepted, no effect
    bool w = false;       // window program (windows.h)
    bool x = false;       // window program using forms (forms.h)
};

// ---------------------------------------------------------------------------
// Compilation state owned by the driver
// ---------------------------------------------------------------------------

constexpr size_t SourceNameCapacity = 28;
constexpr size_t LastKeywordCapacity = 8;

struct DriverState {
    Options Opt;
    std::string SourceName;     // as written, then the base name once open
    int32_t LineNumber = 0;     // lines read from the main source file
    int32_t MainLinesRead = 0;  // lines ReadSourceLine delivered at depth 1
    uint8_t ErrorCode = 0;      // pending error of the statement, 0 = none
    uint8_t ErrorCount = 0;     // errors reported; stays at 255 once there
    bool CodeStarted = false;
    bool InProcedure = false;
    std::string LastKeyword;
    int KeywordIndex = 0;
    bool PendingData = false;   // a DATA initializer still needs "0};"
    std::string ExtraOptions;   // " -g" / " -s" for the C compiler
    std::string LibraryOptions; // collected from #LIB directives
    std::string ExePath;        // directory of the qz executable
};
extern DriverState Drv;

// Error numbers, in the order of the error table.
enum ErrorNumber : uint8_t {
    ErrUndefinedSymbol = 1,
    ErrInvalidName = 2,
    ErrTypeMismatch = 3,
    ErrInvalidExpression = 4,
    ErrSyntax = 5,
    ErrAlreadyDefined = 6,
    ErrTableFull = 7,
    ErrUndefinedFunction = 8,
    ErrInvalidDataType = 9,
    ErrInvalidModifier = 10,
    ErrMacroArgument = 11,
    ErrInvalidDirective = 12,
    ErrMacroDefined = 13,
    ErrEndStructWithoutStruct = 14,
    ErrNestedMacro = 15,
    ErrMacroBufferFull = 16,
    ErrInvalidMacro = 17,
    ErrEndmWithoutMacro = 18,
    ErrUnbalancedStructure = 19,
    ErrNestedTooDeep = 20,
    ErrIllegalDeclaration = 21,
    ErrInvalidParameter = 22,
    ErrParameterOutOfPlace = 23,
    ErrTooComplex = 24,
    ErrInvalidFunction = 25,
    ErrNoTemps = 26,
    ErrUnbalancedParens = 27,
    ErrFunction = 28,
    ErrInvalidTarget = 29,
    ErrProcedureNested = 30,
    ErrParameterCount = 31,
    ErrTrapInProcedure = 32,
    ErrSubscript = 33,
};

// Stores an error number for the statement; the first error of a statement wins.
void SetError(ErrorNumber code);
inline bool Failed() { return Drv.ErrorCode != 0; }

// ---------------------------------------------------------------------------
// Console (every printed line ends with CR LF)
// ---------------------------------------------------------------------------

void Say(std::string_view line);      // the text and CR LF
void SayPart(std::string_view text);  // the text without a line end
// A fatal error: prints the message line and ends the compiler (status 1).
[[noreturn]] void Fatal(std::string_view message);
// A failing read or write on the compiler's own files: "Error Exit", status errno.
[[noreturn]] void UnrecoverableExit();
// Ends the compiler with the given status after flushing the console.
[[noreturn]] void Quit(int status);

// ---------------------------------------------------------------------------
// Output sections and the line buffer
// ---------------------------------------------------------------------------

enum class Section { Var = 0, Code = 1, Fcn = 2 };
constexpr size_t OutputLineCapacity = 300;

struct OutputState {
    std::string OutputLine;    // the C line being assembled (cut at 300 on emit)
    uint32_t CLineCount = 0;   // every line written to any section
    std::string SectionTitle;
};
extern OutputState Out;

// Builds OutputLine from pieces joined with nothing between them.
template <typename... P>
void SetLine(const P&... pieces) {
    Out.OutputLine.clear();
    (Out.OutputLine.append(std::string_view(pieces)), ...);
}

void EmitLine();     // current section (variable until code has started)
void EmitVarLine();
void EmitCodeLine();
void EmitFcnLine();
void EmitToSection(Section s);  // the fixed-section emit used by all three
Section CurrentSection();

// Build-and-emit shorthands: Emit("_a0=", name, ";") is SetLine + EmitLine.
template <typename... P> void Emit(const P&... p) { SetLine(p...); EmitLine(); }
template <typename... P> void EmitVar(const P&... p) { SetLine(p...); EmitVarLine(); }
template <typename... P> void EmitCode(const P&... p) { SetLine(p...); EmitCodeLine(); }
template <typename... P> void EmitFcn(const P&... p) { SetLine(p...); EmitFcnLine(); }

bool RemarksOn();   // -c without -r
void LineComment(); // OutputLine = the comment of the current source line, or empty
void SectionComment(std::string_view title);

void OpenSectionFiles();
void CloseSectionFiles();
void EmitPrologue();
void EmitEpilogue();
void JoinSections();   // writes base name + ".c" and removes the section files

// ---------------------------------------------------------------------------
// Statement loop and keywords
// ---------------------------------------------------------------------------

constexpr int KeywordCount = 85;
using Handler = void (*)();
struct Keyword {
    const char* Text;
    Handler Compile;   // nullptr: no handler (yet)
};
extern const Keyword KeywordTable[KeywordCount];
int LookupKeyword(std::string_view word);  // 1..85, 0 when no keyword

// The whole run of qz; never returns normally (it exits with the run's status).
int CompilerMain(int argc, char** argv);
void RunStatementLoop();
void FlushPendingLabel();
void EmitZeroRegisters();      // the -A zeroing lines
// The comment and declarations of the pseudo registers that open main and every procedure.
void EmitPseudoRegisters(Section s);

// ---------------------------------------------------------------------------
// Diagnostics and listings
// ---------------------------------------------------------------------------

const char* ErrorText(int code);
void ReportPendingError();     // echo, caret, message; fatal for 7 and 11
void ReportEndOfSource();      // unresolved labels, open structures, #IF depth
void PrintErrorTotal();
void PrintUnabridgedListing();
void PrintSummaryListing();
void PromptAndWait();

// ---------------------------------------------------------------------------
// C compiler invocation
// ---------------------------------------------------------------------------

// Runs the C compiler on base name + ".c"; false when it failed.
bool RunCCompiler();
