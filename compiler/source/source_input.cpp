// Source lines: reading and normalising, nested files, inline C, directives.
#include "source.h"

#include <cerrno>
#include <sys/stat.h>

#include "../driver/driver.h"
#include "../symbols/symbols.h"

// Lines come from the file on top of a stack, are normalised for the lexer, and may then be run as
// directives or copied through as inline C. ReadSourceLine keeps the capped raw text in SourceEcho
// and builds the compact form in Lex.SourceLine. HandleUse pushes a nested file, so reading
// continues there until PopSourceFile returns to the outer one. HandleC opens an inline block by
// setting Src.InlineCBlock, and InlineCLine closes it again.
SourceState Src;

namespace {

bool IsOperatorChar(char c) {
    switch (c) {
    case '*': case '+': case ',': case '-': case '.': case '/': case '<': case '=': case '>': case '&': case '|':
        return true;
    default:
        return false;
    }
}

// Leading blanks of SourceLine: none stays none (reduce) or exactly one (put).
void LeadingBlanks(bool atLeastOne) {
    std::string& line = Lex.SourceLine;
    size_t n = line.find_first_not_of(' ');
    if (n == std::string::npos) n = line.size();
    // In reduce mode "10 X" stays in column 1, while "   10 X" becomes " 10 X".
    if (n == 0 && !atLeastOne) return;
    line = " " + line.substr(n);
    // Adding a blank to a full line would exceed the capacity by one, so the last character is
    // cut.
    if (line.size() > SourceLineCapacity) line.resize(SourceLineCapacity);
}

void RemoveLeadingBlanks() {
    std::string& line = Lex.SourceLine;
    size_t n = line.find_first_not_of(' ');
    line.erase(0, n == std::string::npos ? line.size() : n);
}

// Adjusts the start of a freshly read line so that only a line that can begin
// with a label starts in column 1, and an indented line starts with one blank.
void NormaliseLineStart() {
    const std::string& line = Lex.SourceLine;
    const size_t first = line.find_first_not_of(' ');
    Lex.LinePos = 0;
    // The first token is scanned only to classify the line. LinePos is set back to 0 at the end so
    // that compilation starts from the beginning.
    NextToken();
    const char c = first == std::string::npos ? 0 : line[first];
    const std::string_view special = "#;+*,./'\\";
    if ((c != 0 && special.find(c) != std::string_view::npos) || Lex.LookaheadChar == '*') {
        // InlineCLine looks for "#" in the first character only, so an indented directive depends
        // on this step.
        RemoveLeadingBlanks();
    } else if (Lex.TokenKind == TkDecimal || Lex.TokenKind == TkHex || Lex.TokenKind == TkReal) {
        LeadingBlanks(false);
    } else if (Lex.TokenKind == TkName) {
        // ReadSourceLine has already removed a single blank before "=", so "A = 5" is recognised
        // here as well as "A=5".
        if (Lex.LookaheadChar == '=') {
            LeadingBlanks(true);
        } else if (Lex.LookaheadChar == ':') {
            // A name before ":" may be a label and keeps its column; STATUS, spelled in capitals,
            // is moved off column 1.
            LeadingBlanks(Lex.TokenRaw == "STATUS");
        } else if (LookupKeyword(Lex.TokenText) != 0) {
            LeadingBlanks(true);
        } else {
            const bool call = Lex.LookaheadChar == '(';
            if (!FindSymbol(Lex.TokenRaw)) {
                // An unknown name may be a label still to be defined, so it is not pushed out of
                // column 1.
                LeadingBlanks(false);
            } else {
                const uint8_t dt = SymbolAt(Sym.FoundIndex).DT;
                // For DT values in neither test the line stays as read, with all its leading
                // blanks.
                if ((dt >= 1 && dt <= 6) || dt == 8 || dt == 14 || dt == 16 || dt == 17)
                    LeadingBlanks(true);
                else if (dt == 7 || dt == 10)
                    LeadingBlanks(call);
            }
        }
    }
    Lex.LinePos = 0;
}

} // namespace

bool PushSourceFile(const std::string& name) {
    FILE* f = fopen(name.c_str(), "rb");
    if (f == nullptr) return false;
    // A directory opens for reading but yields no lines: it is no source file.
    struct stat st;
    // The test uses the open stream, so it applies to the very file that will be read.
    if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
        fclose(f);
        return false;
    }
    // Entry 0 is unused. The depth is not tested here, so the caller must make sure that a level
    // is free, as HandleUse does.
    Src.UseStack[++Src.Depth] = f;
    return true;
}

void PopSourceFile() {
    if (Src.Depth < 1) return;
    if (fclose(Src.UseStack[Src.Depth]) != 0) UnrecoverableExit();
    Src.UseStack[Src.Depth--] = nullptr;
}

bool ReadSourceLine() {
    // At least one file must be open.
    FILE* f = Src.UseStack[Src.Depth];
    std::string& echo = Src.SourceEcho;
    std::string& line = Lex.SourceLine;
    echo.clear();
    line.clear();
    Lex.LinePos = 0;
    Src.ReadCount = 0;

    bool inString = false, prevBackslash = false, prevOperator = false;
    size_t position = 0;   // characters of the line read so far
    int got = 0;
    for (;;) {
        int b = fgetc(f);
        if (b == EOF) {
            if (ferror(f)) UnrecoverableExit();
            break;
        }
        // The line feed counts too, so an empty line gives 1 and can't be taken for the end of the
        // file.
        ++got;
        char c = static_cast<char>(b);
        if (c == '\n') break;
        if (c == '\r') {
            // A carriage return before the line feed belongs to the line end.
            int next = fgetc(f);
            if (next == '\n') break;
            // A lone carriage return is kept as an ordinary character, and the one after it goes
            // back to the stream.
            if (next != EOF) ungetc(next, f);
            else if (ferror(f)) UnrecoverableExit();
        }
        ++position;
        if (echo.size() < SourceLineCapacity) echo += c;

        if (c == '"' && !prevBackslash) inString = !inString;
        const bool quoteChar = c == '"';
        prevBackslash = c == '\\';
        // The rest of an overlong line is still read, though not stored, so that the next call
        // starts on a new line.
        if (line.size() >= SourceLineCapacity) continue;

        // Text in quotes keeps its blanks. The first character is also copied as it is, so "*
        // TEXT" keeps the blank after the star.
        if (inString || quoteChar || position == 1) {
            line += c;
            prevOperator = false;
            continue;
        }
        if (IsOperatorChar(c)) {
            // One blank on each side of an operator is dropped: "A = B + 1" becomes "A=B+1". With
            // two blanks after the operator, the second one stays.
            if (!line.empty() && line.back() == ' ') line.back() = c;
            else line += c;
            prevOperator = true;
            continue;
        }
        if (c == ' ' && prevOperator) {
            prevOperator = false;
            continue;
        }
        prevOperator = false;
        line += c;
    }
    Src.ReadCount = got;
    // A last line without a line feed has a count above 0 and is still delivered.
    if (got == 0) return false;
    NormaliseLineStart();
    return true;
}

// ---------------------------------------------------------------------------
// Directives
// ---------------------------------------------------------------------------

namespace {

// Words are in lower case because they are compared with the folded TokenText. A null handler
// gives the same error as an unknown word.
const Directive DirectiveTable[] = {
    {"set", nullptr},     {"macro", nullptr},  {"endm", nullptr},      {"if", nullptr},
    {"else", nullptr},    {"endif", nullptr},  {"use", HandleUse},     {"include", HandleUse},
    {"fcn", nullptr},     {"fix", nullptr},    {"lib", nullptr},       {"struct", nullptr},
    {"endstruct", nullptr}, {"c", HandleC},    {"endc", HandleEndC},   {"sbrtn", HandleSbrtn},
    {"form", nullptr},    {"endform", nullptr}, {"group", nullptr},    {"endgroup", nullptr},
    {"fdesign", nullptr},
};

} // namespace

void RunDirective() {
    NextToken();
    for (const Directive& d : DirectiveTable) {
        if (Lex.TokenText == d.Word) {
            if (d.Run == nullptr) SetError(ErrSyntax);
            else d.Run();
            return;
        }
    }
    SetError(ErrSyntax);
}

void HandleUse() {
    std::string name;
    // The name is joined from raw tokens, so "lib/io.h" is rebuilt from five pieces with its case
    // kept, and blanks between them disappear.
    for (NextToken(); Lex.TokenLength != 0; NextToken()) name += Lex.TokenRaw;
    name = Cut(name, FileNameCapacity);
    // The main file holds level 1, so 19 nested files fit. A file that uses itself ends here.
    if (Src.Depth + 1 > UseStackCapacity) Fatal("FATAL ERROR Use Stack OverFlow");
    if (!PushSourceFile(name)) Fatal("Cannot open file: " + name);
}

void HandleC() {
    NextToken();
    if (Lex.TokenLength == 0) Src.InlineCBlock = InlineC::Current;
    else if (Lex.TokenText == "var") Src.InlineCBlock = InlineC::Var;
    else if (Lex.TokenText == "main") Src.InlineCBlock = InlineC::Code;
    else if (Lex.TokenText == "fcn") Src.InlineCBlock = InlineC::Fcn;
    else SetError(ErrSyntax);
}

void HandleEndC() {
    // InlineCLine handles the #ENDC that closes a block, so this handler is for one with no block
    // open.
    Fatal("FATAL ERROR... #ENDC sync error in line " + Dec(Drv.LineNumber));
}

void InlineCLine() {
    // Only "#c" and "#endc" are special inside a block; other "#" lines, such as "#define", are
    // copied to the output like the rest.
    if (!Lex.SourceLine.empty() && Lex.SourceLine[0] == '#') {
        Lex.LinePos = 1;
        NextToken();
        if (Lex.TokenText == "c") Fatal("FATAL ERROR... #C sync error in line " + Dec(Drv.LineNumber));
        if (Lex.TokenText == "endc") {
            Src.InlineCBlock = InlineC::Off;
            LineComment();
            EmitLine();
            return;
        }
    }
    // The normalised line is copied, not SourceEcho, so "a = b" is written as "a=b".
    SetLine(Lex.SourceLine);
    switch (Src.InlineCBlock) {
    case InlineC::Var: EmitVarLine(); break;
    case InlineC::Code: EmitCodeLine(); break;
    case InlineC::Fcn: EmitFcnLine(); break;
    default: EmitLine(); break;
    }
}
