// Start-up, the command line, the statement loop and the end of the source.
#include "driver.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "../expr/expr.h"
#include "../source/source.h"
#include "../stmt/stmt.h"
#include "../symbols/symbols.h"

// Handlers do not return a status; they leave a code in ErrorCode, which callers test through
// Failed() and RunStatementLoop reports before the next line.
DriverState Drv;

// ---------------------------------------------------------------------------
// Texts and console
// ---------------------------------------------------------------------------

std::string Cut(std::string_view s, size_t capacity) {
    return std::string(s.substr(0, std::min(s.size(), capacity)));
}

std::string Dec(long long n) { return std::to_string(n); }

// Only the low 32 bits are shown: -1 gives 0xffffffff. The longest result, ten characters and the
// terminator, fits the buffer.
std::string Hex(long long n) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(static_cast<uint32_t>(n)));
    return buf;
}

void SetError(ErrorNumber code) {
    if (Drv.ErrorCode == 0) Drv.ErrorCode = static_cast<uint8_t>(code);
}

void SayPart(std::string_view text) {
    if (fwrite(text.data(), 1, text.size(), stdout) != text.size()) UnrecoverableExit();
}

void Say(std::string_view line) {
    SayPart(line);
    SayPart("\r\n");
}

void Quit(int status) {
    fflush(stdout);
    exit(status);
}

// Ends the run on the spot, so EndOfSource never gets to join the sections or print the error
// total.
void Fatal(std::string_view message) {
    Say(message);
    Quit(1);
}

void UnrecoverableExit() {
    // errno is saved first because the output calls below may change it. Without an errno the
    // status is 1, so it is not mistaken for success.
    int err = errno != 0 ? errno : 1;
    fputs("Error Exit\n", stdout);
    fflush(stdout);
    exit(err);
}

// ---------------------------------------------------------------------------
// Start-up and the command line
// ---------------------------------------------------------------------------

namespace {

const char* const UsageText[] = {
    "qz file [opts] {CompVar=Const}",
    "Options:",
    "    -A        ANSI Compatible Mode",
    "    -a        Compile to assembler (.a or .s file)",
    "    -c        Compile to C code (.c file)",
    "    -d        Declare each variable (turns off Auto-Diminsion)",
    "    -e        Compile with no output but check for errors",
    "    -f        Function mode",
    "    -g        Generate symbol module for debugger",
    "    -p        Prompt for 'hit any key' to continue",
    "    -r        Turn OFF remarks (comments) in -c option",
    "    -s        Symbol Table Dump to stdout",
    "    -u        Unabridged symbol table dump",
    "    -v        Verbose (detailed reporting of progress)",
};

// Sets the option of one letter; false for a letter outside the table.
bool SetOption(char letter) {
    Options& o = Drv.Opt;
    switch (letter) {
    case 'A': o.A = true; break;
    case 'a': o.a = true; break;
    case 'c': o.c = true; break;
    case 'd': o.d = true; break;
    case 'e': o.e = true; break;
    case 'f': o.f = true; break;   // also leaves out main and the epilogue
    // The text is collected here and split into words by CCompilerCommand.
    case 'g': o.g = true; Drv.ExtraOptions += " -g"; break;
    case 'p': o.p = true; break;
    case 'r': o.r = true; break;
    case 's': o.s = true; break;
    case 'u': o.u = true; break;
    case 'v': o.v = true; break;
    case '1': o.Trace = true; break;
    case 'P': o.P = true; break;
    case 'D': o.D = true; break;
    // The include line is written during option parsing, so the section files must already be
    // open.
    case 'w': o.w = true; EmitVar("#include <windows.h>"); break;
    case 'x': o.x = true; EmitVar("#include <forms.h>"); break;
    default: return false;
    }
    return true;
}

// Starts at 2 because argv[1] is the source name, which StartUp has already taken. An empty
// argument ends the list.
void ParseArguments(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        Drv.ErrorCode = 0;
        const std::string arg = Cut(argv[i], 300);
        if (arg.empty()) break;
        if (arg[0] == '-') {
            // Letters can share one dash: -ce sets both c and e, while a lone dash sets nothing.
            for (size_t k = 1; k < arg.size(); ++k)
                if (!SetOption(arg[k])) Fatal("Unknown option " + arg);
        } else {
            // A definition is handed over as if it were a source line, read from its first
            // character.
            Lex.SourceLine = arg;
            Lex.LinePos = 0;
            CommandLineDefinition();
        }
    }
    // A code left here would be reported by RunStatementLoop before the first source line is read.
    Drv.ErrorCode = 0;
}

void StartUp(int argc, char** argv) {
    Say("");
    Say("Trelvanix Version 1.40");
    Say("OS/2 Version");
    Say("");
    if (argc < 2 || argv[1][0] == '\0') Fatal("No input file");
    Drv.SourceName = Cut(argv[1], SourceNameCapacity);
    if (Drv.SourceName == "-?") {
        for (const char* line : UsageText) Say(line);
        Quit(0);
    }
    const std::string& name = Drv.SourceName;
    // A one-character name stands as its own suffix and fails the test below; taking size minus 2
    // from it would wrap around.
    const std::string suffix = name.size() >= 2 ? name.substr(name.size() - 2) : name;
    if (suffix != ".b" && suffix != ".B") Fatal("no recognized suffix");
    if (!PushSourceFile(name)) Fatal("Cannot open file: " + name);
    // From here on "prog.b" is "prog", the base for the C file and the program name. The reference
    // called name sees the change too.
    Drv.SourceName = name.substr(0, name.size() - 2);

    OpenSectionFiles();
    Out.OutputLine.clear();
    Out.CLineCount = 0;
    Drv.LineNumber = 0;
    Drv.ErrorCount = 0;
    Drv.ErrorCode = 0;
    Drv.CodeStarted = false;
    Drv.InProcedure = false;
    InitConditionals();
    InitTemporaries();
    ClearMacroBuffer();
    InitSymbolTable();
    // Comes after OpenSectionFiles because -w and -x emit at once, and before EmitPrologue so that
    // their includes precede what the prologue adds to the same section.
    ParseArguments(argc, argv);
    EmitPrologue();
}

// ---------------------------------------------------------------------------
// The statement loop
// ---------------------------------------------------------------------------

void ResetStatement() {
    // Runs at the top of each pass of the loop. ErrorCode is left alone here, since
    // ReportPendingError still has to read it.
    ResetStatementFlags();
    ResetExpressionState();
    ResetTempCounters();
    Lex.ListMode = false;
    Lex.LabelContext = false;
}

// The first statement after a function's declaration area zeroes the registers
// under -A; the line comment already built in OutputLine survives.
void FlushZeroing() {
    if (!Proc.ZeroingPending) return;
    // Cleared even without -A, so the request is used up by the first statement either way.
    Proc.ZeroingPending = false;
    if (!Drv.Opt.A) return;
    const std::string comment = Out.OutputLine;
    EmitZeroRegisters();
    Out.OutputLine = comment;
}

void ClosePendingData() {
    // Statement skips this call for "data" itself, so consecutive data lines share one
    // initializer, and the first other statement closes it. EndOfSource covers a source that ends
    // in data.
    if (Drv.PendingData) {
        Drv.PendingData = false;
        EmitVar("0};");
    }
}

// Lines passed straight to the C file by their first character.
bool PassThrough(char first) {
    // The line must not be empty; CompileLine makes sure of that. For example ",int x;" puts "int
    // x;" into the variable section.
    const std::string rest = Lex.SourceLine.substr(1);
    switch (first) {
    case ';': SetLine(rest); EmitLine(); return true;
    case ',': SetLine(rest); EmitVarLine(); return true;
    case '.': SetLine(rest); EmitCodeLine(); return true;
    case '/': SetLine(rest); EmitFcnLine(); return true;
    case '+': Emit("__asm__ __volatile__(\"", rest, "\");"); return true;
    default: return false;
    }
}

void Statement() {
    NextToken();
    // An optional prefix: after the colon the next token is read and treated as the first one of
    // the statement.
    if (Lex.TokenRaw == "STATUS") {
        ExpectColon();
        if (Failed()) return;
        Stmt.TrapSuppressed = true;
        NextToken();
    }
    if (!Lex.TokenText.empty()) Drv.LastKeyword = Cut(Lex.TokenText, LastKeywordCapacity);
    // Nothing follows on the line, as with a label standing alone, so a waiting label is written
    // now.
    if (Lex.TokenLength == 0) {
        FlushPendingLabel();
        return;
    }
    if (Src.InlineCBlock != InlineC::Off) {
        InlineCLine();
        return;
    }

    // Keywords are looked up before symbols, so a symbol with the name of a keyword cannot start
    // an assignment or a call.
    Drv.KeywordIndex = LookupKeyword(Lex.TokenText);
    if (Drv.KeywordIndex == 0) {
        FindSymbol(Lex.TokenRaw);
        const SymbolEntry* e = Sym.SymbolFound ? &SymbolAt(Sym.FoundIndex) : nullptr;
        if (e != nullptr && e->DT == DtMacro) {
            LineComment();
            EmitLine();
            // Only starts the expansion; the macro's lines arrive one by one through NextLine in
            // the following passes.
            StartMacroExpansion(Sym.FoundIndex);
            FlushPendingLabel();
            return;
        }
        if (e != nullptr && e->DT == DtFunction && e->Detail >= 1000) {
            Drv.CodeStarted = true;
            if (Lex.LookaheadChar != '(') {
                SetError(ErrSyntax);   // function-pointer assignments are not available
                return;
            }
            Expr.UserCallStatement = true;
        }
        // The name is given back so that CompileAssignment, keyword 8, reads the statement from
        // its start: "x = 5" compiles like "let x = 5".
        UngetToken();
        Drv.KeywordIndex = 8;
    }

    const int k = Drv.KeywordIndex;
    // Keyword numbers start at 1 and the table at 0, so 8 reads entry 7.
    const Keyword& kw = KeywordTable[k - 1];
    if (k != 1) ClosePendingData();
    LineComment();
    // "param" (50) keeps the function header open; any other keyword completes it before its own
    // output.
    if (k != 50 && Proc.ProcHeaderPending) FlushFunctionHeader();
    // "dim" leaves the zeroing pending, so several declarations can stand ahead of it.
    if (k != 7) FlushZeroing();
    if (k == 27 || k == 47) {
        // rem and the vacant slot compile to nothing
        Drv.CodeStarted = true;
        EmitLine();
        FlushPendingLabel();
        return;
    }
    // Many table entries have no handler, and calling one would jump through a null pointer. "rem"
    // and the vacant slot have already returned above.
    if (kw.Compile == nullptr) {
        // The index stands in the next print zone of 16 columns.
        std::string message = "FATAL ERROR KeyWord LookUp Error:" + Dec(Drv.LineNumber);
        message.append(16 - message.size() % 16, ' ');
        Say(message + Dec(k));
        Quit(1);
    }
    // A plain label before a declaration still becomes a C label in the code,
    // else a jump to it would not compile.
    const bool declarationLabel = (k == 6 || k == 7) && Stmt.Pending == PendingKind::Label;
    // "data" and "type", like "dim" and "param" below, do not set CodeStarted, so declarations
    // alone do not move output to the code section.
    if (k == 1 || k == 6) {
        EmitVarLine();
        if (declarationLabel) FlushPendingLabel();
        kw.Compile();
    } else if (k == 7 || k == 50) {
        if (declarationLabel) FlushPendingLabel();
        kw.Compile();
    } else {
        // Set before EmitLine so that the comment already lands in the code section. The label
        // follows, ahead of the handler's output, so a jump to it runs the whole statement.
        Drv.CodeStarted = true;
        EmitLine();
        FlushPendingLabel();
        kw.Compile();
    }
}

void Directive() {
    LineComment();
    EmitLine();
    // Position 1 is just past the '#', where RunDirective begins reading.
    Lex.LinePos = 1;
    RunDirective();
}

void LabelLine() {
    Drv.CodeStarted = true;
    // An open function header, the zeroing and an open data initializer are finished first,
    // otherwise the label would land in front of them or inside them.
    if (Proc.ProcHeaderPending) {
        FlushFunctionHeader();
        if (Failed()) return;
    }
    FlushZeroing();
    ClosePendingData();
    DefineLabel();
    // The rest of the line is compiled as an ordinary statement.
    if (!Failed()) Statement();
}

// One line of the source; false at the end of the main file.
bool NextLine() {
    if (MacroExpansionActive() && NextMacroLine()) return true;
    // Counted only for the main file, so errors in macro or included lines carry the number of the
    // main line that led to them. The final failing read is counted as well.
    if (Src.Depth == 1) ++Drv.LineNumber;
    if (!ReadSourceLine()) {
        if (Src.Depth > 1) {
            // The end of an included file yields an empty line, which CompileLine ignores; the
            // next pass goes on in the file below.
            PopSourceFile();
            Lex.SourceLine.clear();
            return true;
        }
        return false;
    }
    if (Src.Depth == 1) ++Drv.MainLinesRead;
    return true;
}

void CompileLine() {
    Lex.LinePos = 0;
    const std::string& line = Lex.SourceLine;
    if (Skipping()) {
        if (!line.empty() && line[0] == '#') {
            Lex.LinePos = 1;
            NextToken();
            // The #IF handlers run even while lines are skipped.
            if (Lex.TokenText == "if" || Lex.TokenText == "else" || Lex.TokenText == "endif") {
                // NextToken has moved past the directive word, so the position goes back for
                // RunDirective to read it again.
                Lex.LinePos = 1;
                RunDirective();
            }
        }
        return;
    }
    if (line.empty()) return;
    // Must precede the tests on the first character, or C lines beginning with '*' or '#' would be
    // taken for comments or directives.
    if (Src.InlineCBlock != InlineC::Off) return Statement();
    const char first = line[0];
    // The last form looks at the second and third characters, so " (* note" is a comment.
    if (first == '*' || first == '\'' || first == '\\' || (line.size() >= 3 && line[1] == '(' && line[2] == '*')) {
        LineComment();
        EmitLine();
        return;
    }
    if (PassThrough(first)) return;
    if (first == ' ' || first == '\t') return Statement();
    if (first == '#') return Directive();
    // Whatever else begins in the first column is a label.
    LabelLine();
}

void EndOfSource() {
    PopSourceFile();
    ClosePendingData();
    EmitEpilogue();
    CloseSectionFiles();
    const std::string cfile = Drv.SourceName + ".c";
    unlink(cfile.c_str());
    JoinSections();
    // Its findings raise ErrorCount, so it has to run before the test that decides whether gcc is
    // started.
    ReportEndOfSource();
    bool failed = false;
    if (Drv.ErrorCount != 0) {
        PrintErrorTotal();
        failed = true;
    } else if (!Drv.Opt.e && !Drv.Opt.c) {
        failed = !RunCCompiler();
    }
    // The C file stays only with -c and without -e, and then even after errors.
    if (!(Drv.Opt.c && !Drv.Opt.e)) unlink(cfile.c_str());
    if (Drv.Opt.u) PrintUnabridgedListing();
    if (Drv.Opt.s) PrintSummaryListing();
    if (Drv.Opt.p) PromptAndWait();
    Quit(failed ? 1 : 0);
}

} // namespace

void FlushPendingLabel() {
    switch (Stmt.Pending) {
    case PendingKind::Label:
        // The semicolon adds an empty statement, since a C label may not stand directly before a
        // closing brace.
        Emit(Stmt.PendingLabel, ";");
        break;
    case PendingKind::ProcedureHeader:
        Emit("");
        Emit(Stmt.PendingLabel);
        EmitProcedurePrologue();
        if (Drv.Opt.A) EmitZeroRegisters();
        break;
    case PendingKind::None:
        break;
    }
    // With nothing left pending, further calls write nothing, so callers need not check first.
    Stmt.Pending = PendingKind::None;
}

void RunStatementLoop() {
    for (;;) {
        ResetStatement();
        // Reported before NextLine advances LineNumber, so the message names the failing line. An
        // error in the last line is caught too, before the loop ends.
        if (Drv.ErrorCode != 0) ReportPendingError();
        if (!NextLine()) break;
        CompileLine();
    }
    EndOfSource();
}

int CompilerMain(int argc, char** argv) {
    char self[PATH_MAX];
    // readlink adds no terminator, so one byte is kept free for it.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        std::string path(self);
        // "/opt/qz/bin/qz" becomes "/opt/qz/bin", where FindRuntimeFile starts looking.
        Drv.ExePath = path.substr(0, path.rfind('/'));
    }
    StartUp(argc, argv);
    RunStatementLoop();
    return 0;
}
