// Source text subsystem: the lexer, the line reader with nested source files,
// inline C blocks, directives, conditional compilation and macros.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

constexpr size_t SourceLineCapacity = 300;

// ---------------------------------------------------------------------------
// Lexer: one current token shared by every caller
// ---------------------------------------------------------------------------

enum TokenKinds : uint8_t {
    TkNone = 0,       // nothing, or an unterminated string
    TkRelational = 1,
    TkSeparator = 2,
    TkOperator = 3,
    TkString = 4,
    TkName = 5,
    TkDecimal = 6,
    TkHex = 7,
    TkParen = 8,
    TkOther = 9,
    TkReal = 10,
};

struct LexState {
    std::string SourceLine;   // the normalised line being compiled
    int32_t LinePos = 0;      // 1-based position of the last character consumed
    std::string TokenText;    // folded to lower case
    std::string TokenRaw;     // as written
    uint8_t TokenKind = 0;
    // Source characters of the token; 0 = no token. A string literal may fill
    // nearly the whole line, so the count is wider than a byte.
    uint16_t TokenLength = 0;
    char LookaheadChar = 0;   // character after the token; 0 at end of line
    bool OperandEnds = false;
    bool ListMode = false;    // declaration lists: "(", ")" and "," stay in names
    bool LabelContext = false;// statements that name labels: digits are line numbers
};
extern LexState Lex;

void NextToken();
void UngetToken();
void ExpectComma();
void ExpectColon();
void ExpectEquals();
// The statement must end here: "Syntax Error" when another token follows.
bool ExpectEnd();
// A character that ends an operand field (blank, ":", ";", "\\", "<", ">", "=", "'", end of line).
bool EndsOperandField(char c);
void ReadMacroArgument();
// Validates a name; on success cname is its C name ("_LN" + digits for a line number).
bool CheckSymbolName(std::string_view name, std::string& cname);
bool CheckDecimal();
bool CheckHex();
bool CheckReal();

// ---------------------------------------------------------------------------
// Source input
// ---------------------------------------------------------------------------

constexpr int UseStackCapacity = 20;
constexpr size_t FileNameCapacity = 28;

enum class InlineC : uint8_t { Off, Current, Var, Code, Fcn };

struct SourceState {
    FILE* UseStack[UseStackCapacity + 1] = {};  // 1-based; 1 = the main file
    int Depth = 0;
    std::string SourceEcho;   // the line as read
    int ReadCount = 0;        // bytes of the last read; 0 = file exhausted
    InlineC InlineCBlock = InlineC::Off;
};
extern SourceState Src;

// Opens a source file as the new top of the UseStack (fatal on overflow or failure
// unless it is the main file, which the driver checks itself).
bool PushSourceFile(const std::string& name);
void PopSourceFile();
// Reads the next line of the top file into SourceEcho and SourceLine; false at end.
bool ReadSourceLine();

using DirectiveHandler = void (*)();
struct Directive {
    const char* Word;
    DirectiveHandler Run;   // nullptr: not available, "Syntax Error"
};
void RunDirective();        // LinePos past "#": reads the word and dispatches
void HandleUse();
void HandleC();
void HandleEndC();
// A line of an open inline C block: copies it or ends the block.
void InlineCLine();

// ---------------------------------------------------------------------------
// Conditional compilation
// ---------------------------------------------------------------------------

constexpr int ConditionalStackCapacity = 20;
struct ConditionalState {
    bool Stack[ConditionalStackCapacity + 1] = {};
    int Depth = 1;
};
extern ConditionalState Cond;
void InitConditionals();
bool Skipping();
// name=value from the command line, as a #SET written there.
void CommandLineDefinition();

// ---------------------------------------------------------------------------
// Macros
// ---------------------------------------------------------------------------

bool MacroExpansionActive();
// Supplies the next line of the expansion in SourceLine; false when the
// expansion has just ended and the next line comes from the source files.
bool NextMacroLine();
void StartMacroExpansion(int symbolIndex);
void ClearMacroBuffer();
