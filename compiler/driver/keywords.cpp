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
    {"return", nullptr}, // 4
    {"seek", nullptr}, // 5
    {"type", CompileType}, // 6
    {"dim", CompileDim}, // 7
    {"let", CompileAssignment}, // 8
    {"for", nullptr}, // 9
    {"if", nullptr}, // 10
    {"goto", nullptr}, // 11
    {"gosub", nullptr}, // 12
    {"on", nullptr}, // 13
    {"print", nullptr}, // 14
    {"input", nullptr}, // 15
    {"read", nullptr}, // 16
    {"write", nullptr}, // 17
    {"get", nullptr}, // 18
    {"put", nullptr}, // 19
    {"end", nullptr}, // 20
    {"create", nullptr}, // 21
    {"open", nullptr}, // 22
    {"close", nullptr}, // 23
    {"while", nullptr}, // 24
    {"endwhile", nullptr}, // 25
    {"next", nullptr}, // 26
    {"rem", nullptr}, // 27
    {"else", nullptr}, // 28
    {"endif", nullptr}, // 29
    {"delete", nullptr}, // 30
    {"buffer", nullptr}, // 31
    {"loop", nullptr}, // 32
    {"endloop", nullptr}, // 33
    {"repeat", nullptr}, // 34
    {"until", nullptr}, // 35
    {"exitif", nullptr}, // 36
    {"shell", nullptr}, // 37
    {"fprint", nullptr}, // 38
    {"finput", nullptr}, // 39
    {"base", nullptr}, // 40
    {"inc", nullptr}, // 41
    {"dec", nullptr}, // 42
    {"bufread", nullptr}, // 43
    {"bufwrite", nullptr}, // 44
    {"decimals", nullptr}, // 45
    {"exchange", nullptr}, // 46
    {"Vacant", nullptr}, // 47
    {"endexit", nullptr}, // 48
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
    {"exit", nullptr}, // 70
    {"wend", nullptr}, // 71
    {"continue", nullptr}, // 72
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

int LookupKeyword(std::string_view word) {
    for (int i = 0; i < KeywordCount; ++i)
        if (word == KeywordTable[i].Text) return i + 1;
    return 0;
}
