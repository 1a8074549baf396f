// The statement keywords in table order, each with the handler that compiles it.
#include "driver.h"

#include "../expr/expr.h"
#include "../stmt/stmt.h"
#include "../symbols/symbols.h"

// A nullptr handler ends the compiler with the keyword look-up error. "rem" and the
// vacant slot 47 compile to nothing and never reach their handler.
const Keyword KeywordTable[KeywordCount] = {
    {"data", nullptr}, // 1
    {"restore", nullptr}, // 2
    {"poke", nullptr}, // 3
    {"return", CompileReturn}, // 4
    {"seek", nullptr}, // 5
    {"type", CompileType}, // 6
    {"dim", CompileDim}, // 7
    {"let", CompileAssignment}, // 8
    {"for", CompileFor}, // 9
    {"if", CompileIf}, // 10
    {"goto", CompileGoto}, // 11
    {"gosub", CompileGosub}, // 12
    {"on", CompileOn}, // 13
    {"print", PrintStatement}, // 14
    {"input", InputStatement}, // 15
    {"read", nullptr}, // 16
    {"write", nullptr}, // 17
    {"get", nullptr}, // 18
    {"put", nullptr}, // 19
    {"end", CompileEnd}, // 20
    {"create", nullptr}, // 21
    {"open", nullptr}, // 22
    {"close", nullptr}, // 23
    {"while", CompileWhile}, // 24
    {"endwhile", CompileEndWhile}, // 25
    {"next", CompileNext}, // 26
    {"rem", nullptr}, // 27
    {"else", CompileElse}, // 28
    {"endif", CompileEndIf}, // 29
    {"delete", nullptr}, // 30
    {"buffer", nullptr}, // 31
    {"loop", CompileLoop}, // 32
    {"endloop", CompileEndLoop}, // 33
    {"repeat", CompileRepeat}, // 34
    {"until", CompileUntil}, // 35
    {"exitif", CompileExitIf}, // 36
    {"shell", nullptr}, // 37
    {"fprint", FPrintStatement}, // 38
    {"finput", FInputStatement}, // 39
    {"base", nullptr}, // 40
    {"inc", nullptr}, // 41
    {"dec", nullptr}, // 42
    {"bufread", nullptr}, // 43
    {"bufwrite", nullptr}, // 44
    {"decimals", nullptr}, // 45
    {"exchange", nullptr}, // 46
    {"Vacant", nullptr}, // 47
    {"endexit", CompileEndExit}, // 48
    {"startwin", nullptr}, // 49
    {"param", nullptr}, // 50
    {"setvec", nullptr}, // 51
    {"digits", nullptr}, // 52
    {"show", nullptr}, // 53
    {"setwin", nullptr}, // 54
    {"freeze", nullptr}, // 55
    {"unfreeze", nullptr}, // 56
    {"redraw", nullptr}, // 57
    {"ringbell", nullptr}, // 58
    {"hide", nullptr}, // 59
    {"addobject", nullptr}, // 60
    {"delobject", nullptr}, // 61
    {"activate", nullptr}, // 62
    {"deactivate", nullptr}, // 63
    {"focus", nullptr}, // 64
    {"trigger", nullptr}, // 65
    {"randomize", nullptr}, // 66
    {"getmouse", nullptr}, // 67
    {"setmouse", nullptr}, // 68
    {"scale", nullptr}, // 69
    {"exit", CompileExit}, // 70
    {"wend", CompileEndWhile}, // 71
    {"continue", CompileContinue}, // 72
    {"select", nullptr}, // 73
    {"endselect", nullptr}, // 74
    {"case", nullptr}, // 75
    {"endcase", nullptr}, // 76
    {"const", nullptr}, // 77
    {"swap", nullptr}, // 78
    {"program", nullptr}, // 79
    {"hexout", nullptr}, // 80
    {"makelower", nullptr}, // 81
    {"makeupper", nullptr}, // 82
    {"fill", nullptr}, // 83
    {"init", nullptr}, // 84
    {"setbufadr", nullptr}, // 85
};

// Returns the place in the table counted from 1: "wend" stands at index 70 and gives 71, and
// Statement subtracts 1 again to reach its handler. Statement also tests 1, 6, 7, 8, 27, 47 and 50
// as plain numbers, so inserting, removing or reordering entries would silently change which
// keywords get that special treatment. The vacant slot 47 keeps the later numbers in place, and a
// new keyword belongs at the end.
int LookupKeyword(std::string_view word) {
    // The comparison is exact, including case. KeywordCount must equal the number of entries
    // written: a larger count leaves null texts at the end, and comparing with one is undefined.
    for (int i = 0; i < KeywordCount; ++i)
        if (word == KeywordTable[i].Text) return i + 1;
    // Zero cannot clash with a keyword because numbering starts at 1. Statement then tries the
    // word as a macro or function and otherwise treats the line as an assignment.
    return 0;
}
