// Error reports, fatal errors, the end-of-source checks and the error total.
#include "driver.h"

#include "../source/source.h"
#include "../stmt/stmt.h"
#include "../symbols/symbols.h"

namespace {

// Slot 0 is an empty filler so that an error number indexes the table directly: 5 gives "Syntax
// Error". The order must match the ErrorNumber enum.
const char* const ErrorTexts[] = {
    "",
    "Undefined symbol",
    "Invalid symbol name",
    "Type mismatch or wrong type",
    "Invalid Expression",
    "Syntax Error",
    "Symbol already defined",
    "Symbol table full",
    "Undefined Function",
    "Invalid data type",
    "Invalid data type modifier",
    "Macro argument error",
    "Invalid directive",
    "Macro already defined",
    "ENDSTRUCT without STRUCT",
    "Nested macro",
    "Macro buffer full",
    "Invalid macro",
    "ENDM without MACRO",
    "Unbalanced control structure",
    "Nested too deep",
    "Illegal Declaration inside Function or Subroutine",
    "Invalid parameter",
    "Parameter Statement out of Place",
    "Expression too complex",
    "Invalid function",
    "No more temps available",
    "Unbalanced parens",
    "Function error",
    "Invalid target",
    "Function/Subroutine nested",
    "Wrong Number of Parameters",
    "ERROR Trap in subroutine or function",
    "Array subscript error",
};
// The filler is not counted: 34 entries give 33, the highest valid code.
constexpr int ErrorTextCount = sizeof(ErrorTexts) / sizeof(ErrorTexts[0]) - 1;
// Adding or dropping a text stops the build here, but two swapped texts would still pass.
static_assert(ErrorTextCount == 33);

void CountError() {
    // The count is an 8-bit field. Going past 255 would wrap to 0, which EndOfSource takes for a
    // run without errors.
    if (Drv.ErrorCount < 255) ++Drv.ErrorCount;
}

} // namespace

const char* ErrorText(int code) {
    return (code >= 1 && code <= ErrorTextCount) ? ErrorTexts[code] : "Internal Error";
}

void ReportPendingError() {
    const int code = Drv.ErrorCode;
    if (code == ErrMacroArgument) Fatal("Fatal Error... MACRO argument error in line " + Dec(Drv.LineNumber));
    Say(Src.SourceEcho);
    // LinePos 5 prints four blanks and a caret in column 5. Positions 0 and 1 are raised to 2,
    // which also keeps the blank count from going negative.
    const int32_t column = Lex.LinePos < 2 ? 2 : Lex.LinePos;
    Say(std::string(static_cast<size_t>(column - 1), ' ') + "^");
    Say(std::string(ErrorText(code)) + " in line " + Dec(Drv.LineNumber));
    if (code == ErrTableFull) {
        Say("Fatal Error... Symbol Table Full");
        Fatal("Total symbols=" + Dec(Sym.FoundIndex));
    }
    CountError();
    // SetError ignores new codes while one is stored, so errors of later lines would be lost
    // without this.
    Drv.ErrorCode = 0;
}

void ReportEndOfSource() {
    ReportUnresolvedLabels();
    ReportOpenStructures();
    // Depth 1 is the level outside any #IF.
    if (Cond.Depth != 1) {
        Say("Unbalanced conditional stack");
        CountError();
    }
}

void PrintErrorTotal() {
    if (Drv.ErrorCount != 0) Say(Dec(Drv.ErrorCount) + " error(s)");
}
