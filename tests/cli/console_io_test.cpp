// print, fprint, input and finput: the C lines each form produces, and the errors.
#include <gtest/gtest.h>

#include <algorithm>

#include "qz_run.h"

namespace {

using Lines = std::vector<std::string>;

// Emitted after a call that sets STATUS. The longjmp leads back to the setjmp on _ebuf in the
// prologue of main, which then goes to the error exit.
const std::string Trap = "if (STATUS == -1) longjmp(_ebuf,1);";
const std::string Count = "XferCount=STATUS;";

// Joins line lists so that expected code can be put together from the fragments below. At least
// one operand has to be a Lines, which is why brace lists in the cases are spelled Lines{...}. The
// left operand is taken by value, so it can be extended without touching the shared constants.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Lines ToPrinter = {"_PrtPthNum=1;"};
// Writes the two bytes of _CRLF. These constants are built from one another, so Trap and Count
// must be defined above CrLf, and CrLf above LineEnd: objects in one source file are initialized
// in order of definition.
const Lines CrLf = {"_XferAddr=_CRLF;", "XferCount=2;", "STATUS=write(_PrtPthNum,_XferAddr,XferCount);", Trap, Count};
// Ending the line also sets POS back to 0; a statement that keeps the line open must not contain
// that last line.
const Lines LineEnd = CrLf + Lines{"POS=0;"};
// A comma between print items produces a call of _PrintTab with 0, while tab(n) passes its own
// argument.
const Lines Zone = {"_PrintTab(0);", Trap, Count};
// _NewLine is a single char, not an array like _CRLF, so its address is taken and one byte is
// written.
const Lines NewLine = {"_XferAddr=&_NewLine;", "XferCount=1;", "STATUS=write(_PrtPthNum,_XferAddr,XferCount);", Trap,
                       Count};

std::string Vec(int n) { return "_TmpVec" + std::to_string(n); }

// The string temporary that receives a conversion result: buffer s, vector v.
Lines StringTemp(int s, int v) {
    // Buffer and vector are numbered separately because they can drift apart: in print using the
    // format takes vector 1 but no buffer, so the first converted number is StringTemp(1, 2). The
    // length 22 matches the conversion buffers, and the text is copied out of the shared _CBuf1Vec
    // before another conversion can overwrite it.
    return {"_a0=_StrTmp" + std::to_string(s) + ";", Vec(v) + "._Ptr=_a0;", Vec(v) + "._Len=22;", Vec(v) + "._Lnk=0;",
            "_MovStr(&" + Vec(v) + ",&_CBuf1Vec);"};
}
// A long variable converted to text in string temporary n (buffer and vector n).
Lines LongText(const std::string& var, int n) { return Lines{"_d0=" + var + ";", "_LtoA(_d0);"} + StringTemp(n, n); }
// Takes a vector name, not a number; Trap and Count follow since the call reports through STATUS.
Lines Print(const std::string& vec) { return {"_PrintStr(&" + vec + ",_BufSize);", Trap, Count}; }
// A string (variable or literal) described by vector temporary n.
Lines StringVector(const std::string& name, int n, int capacity) {
    // For a variable the capacity is its declared size, 10 for s$. For a literal it is the text
    // plus the closing NUL: "Hi" gives 3, "Name" gives 5.
    return {"_a0=" + name + ";", Vec(n) + "._Ptr=_a0;", Vec(n) + "._Len=" + std::to_string(capacity) + ";",
            Vec(n) + "._Lnk=0;"};
}

const std::string Decls =
    " dim a as long\n"
    " dim b as long\n"
    " dim r as real\n"
    " dim f as boolean\n"
    " dim s$ as string[10]\n";
constexpr int FirstLine = 6;

struct Case {
    std::string Statement;
    Lines Expected;
};

// Compiles each statement in a program of its own, so the numbering of vectors, buffers and
// literals starts at 1 in each case. The comparison covers only the code emitted for the
// statement's own source line.
void ExpectStatements(const std::vector<Case>& cases, const std::vector<std::string>& options = {}) {
    for (const Case& c : cases) {
        std::vector<std::string> args = {"t.b", "-c"};
        args.insert(args.end(), options.begin(), options.end());
        QzRun run = RunQz(Decls + " " + c.Statement + "\n", args);
        EXPECT_EQ(run.Status, 0) << c.Statement << "\n" << run.Out;
        EXPECT_EQ(run.Statement(FirstLine), c.Expected) << c.Statement;
    }
}

TEST(Print, ItemsSeparatorsAndLineEnds) {
    // The case print a,b shows the whole pattern: path, text of a, print, zone, text of b in
    // temporaries 2, print, line end. With a semicolon the zone lines drop out and nothing takes
    // their place.
    ExpectStatements({
        {"print", ToPrinter + LineEnd},
        {"print a", ToPrinter + LongText("a", 1) + Print(Vec(1)) + LineEnd},
        // A trailing separator keeps the line open: no line end, no POS reset.
        {"print a;", ToPrinter + LongText("a", 1) + Print(Vec(1))},
        {"print a,", ToPrinter + LongText("a", 1) + Print(Vec(1)) + Zone},
        // Blanks or a remark after the last separator change nothing.
        {"print a;   ", ToPrinter + LongText("a", 1) + Print(Vec(1))},
        {"print a, ' note", ToPrinter + LongText("a", 1) + Print(Vec(1)) + Zone},
        {"fprint a; ", ToPrinter + LongText("a", 1) + Print(Vec(1)) + NewLine},
        {"print a,b", ToPrinter + LongText("a", 1) + Print(Vec(1)) + Zone + LongText("b", 2) + Print(Vec(2)) + LineEnd},
        {"print a;b", ToPrinter + LongText("a", 1) + Print(Vec(1)) + LongText("b", 2) + Print(Vec(2)) + LineEnd},
        {"print s$", ToPrinter + StringVector("s_Str", 1, 10) + Print(Vec(1)) + LineEnd},
        {"print \"Hi\";s$",
         ToPrinter + StringVector("_StrConst1", 1, 3) + Print(Vec(1)) + StringVector("s_Str", 2, 10) + Print(Vec(2)) +
             LineEnd},
    });
}

TEST(Print, ConversionByValueClass) {
    // The class of the value picks the routine: _LtoA for a long, _DtoA for a real, _BtoA for a
    // boolean. One real operand makes the whole sum real, so in a+1.5 the long a is loaded into
    // _d0f as well.
    ExpectStatements({
        {"print r", ToPrinter + Lines{"_d0f=r;", "_DtoA(_d0f);"} + StringTemp(1, 1) + Print(Vec(1)) + LineEnd},
        {"print f", ToPrinter + Lines{"_d0=f;", "_BtoA(_d0);"} + StringTemp(1, 1) + Print(Vec(1)) + LineEnd},
        // A sum stays in _d0: no load before the conversion.
        {"print a+b",
         ToPrinter + Lines{"_d0=a;", "_d1=b;", "_d0=_d0+_d1;", "_LtoA(_d0);"} + StringTemp(1, 1) + Print(Vec(1)) +
             LineEnd},
        {"print a+1.5",
         ToPrinter + Lines{"_d0f=a;", "_d1f=1.5;", "_d0f=_d0f+_d1f;", "_DtoA(_d0f);"} + StringTemp(1, 1) +
             Print(Vec(1)) + LineEnd},
    });
}

TEST(Print, PathClause) {
    // The path number may be any whole-number expression. It is masked to one byte because
    // _PrtPthNum is an unsigned char; 0x103 would become 3.
    const Lines path3 = {"_d0=0x3;", "_d0=_d0&0xff;", "_PrtPthNum=_d0;"};
    ExpectStatements({
        {"print #3, a", path3 + LongText("a", 1) + Print(Vec(1)) + LineEnd},
        {"print #3 a", path3 + LongText("a", 1) + Print(Vec(1)) + LineEnd},
        {"print #a+b", Lines{"_d0=a;", "_d1=b;", "_d0=_d0+_d1;", "_d0=_d0&0xff;", "_PrtPthNum=_d0;"} + LineEnd},
    });
}

TEST(Print, FprintEndsEveryItemWithANewlineByte) {
    // Here a comma adds no zone, the newline byte takes the place of the CR and LF pair, and a
    // trailing separator only suppresses the POS reset. A bare fprint therefore writes nothing.
    ExpectStatements({
        {"fprint a,b",
         ToPrinter + LongText("a", 1) + Print(Vec(1)) + NewLine + LongText("b", 2) + Print(Vec(2)) + NewLine +
             Lines{"POS=0;"}},
        {"fprint a;", ToPrinter + LongText("a", 1) + Print(Vec(1)) + NewLine},
        {"fprint", ToPrinter + Lines{"POS=0;"}},
        // tab is allowed in fprint too; its item is followed by the newline byte as well.
        {"fprint tab(3);a",
         ToPrinter + Lines{"_d0=0x3;", "_PrintTab(_d0);", Trap, Count} + NewLine + LongText("a", 1) + Print(Vec(1)) +
             NewLine + Lines{"POS=0;"}},
    });
}

TEST(Print, StatusPrefixDropsTheTrapLines) {
    const Lines expected = {"_PrtPthNum=1;", "_d0=a;", "_LtoA(_d0);", "_a0=_StrTmp1;", "_TmpVec1._Ptr=_a0;",
                            "_TmpVec1._Len=22;", "_TmpVec1._Lnk=0;", "_MovStr(&_TmpVec1,&_CBuf1Vec);",
                            "_PrintStr(&_TmpVec1,_BufSize);", "XferCount=STATUS;", "_PrintTab(0);",
                            "XferCount=STATUS;", "_XferAddr=_CRLF;", "XferCount=2;",
                            "STATUS=write(_PrtPthNum,_XferAddr,XferCount);", "XferCount=STATUS;", "POS=0;"};
    QzRun run = RunQz(Decls + " STATUS: print a,\n print\n", {"t.b", "-c"});
    // With a trailing comma the statement stops after the zone, so the first 12 lines are
    // expected.
    EXPECT_EQ(run.Statement(FirstLine), Lines(expected.begin(), expected.begin() + 12));
    EXPECT_EQ(run.Statement(FirstLine + 1), ToPrinter + LineEnd);   // the next statement traps again
    // Without the comma the two zone lines are skipped: the first 10 lines are followed directly
    // by the line end.
    EXPECT_EQ(RunQz(Decls + " STATUS: print a\n", {"t.b", "-c"}).Statement(FirstLine),
              Lines(expected.begin(), expected.begin() + 10) + Lines(expected.begin() + 12, expected.end()));
}

TEST(Print, Using) {
    // The format is element 0 of _PUArgs; the number is converted first.
    const Lines format = StringVector("_StrConst1", 1, 7);
    // The first argument of _PrtUsing counts the format too, so one value gives 2 and two values
    // give 3. When a value has to be converted, the format is stored in _PUArgs before the
    // conversion starts. A string needs no conversion, so both vectors are built first and both
    // elements are stored afterwards.
    ExpectStatements({
        {"print using(\">>> <<\",a)",
         ToPrinter + format + Lines{"_PUArgs[0]=(long)&_TmpVec1;", "_d0=a;", "_LtoA(_d0);"} + StringTemp(1, 2) +
             Lines{"_PUArgs[1]=(long)&_TmpVec2;", "_PrtUsing(2,_PrintBuf,_BufSize);", Trap, Count} + LineEnd},
        {"print using(\">>> <<\",s$)",
         ToPrinter + format + StringVector("s_Str", 2, 10) +
             Lines{"_PUArgs[0]=(long)&_TmpVec1;", "_PUArgs[1]=(long)&_TmpVec2;", "_PrtUsing(2,_PrintBuf,_BufSize);",
                   Trap, Count} + LineEnd},
        // A real argument puts the numbers in the real registers, but a boolean is
        // converted from _d0 and so must be loaded there.
        {"print using(\">>> <<\",f,r)",
         ToPrinter + format + Lines{"_PUArgs[0]=(long)&_TmpVec1;", "_d0=f;", "_BtoA(_d0);"} + StringTemp(1, 2) +
             Lines{"_PUArgs[1]=(long)&_TmpVec2;", "_d0f=r;", "_DtoA(_d0f);"} + StringTemp(2, 3) +
             Lines{"_PUArgs[2]=(long)&_TmpVec3;", "_PrtUsing(3,_PrintBuf,_BufSize);", Trap, Count} + LineEnd},
        // A path clause before using: the path goes to _PrtPthNum, with or without the comma.
        {"print #2, using(\">>> <<\",s$)",
         Lines{"_d0=0x2;", "_d0=_d0&0xff;", "_PrtPthNum=_d0;"} + format + StringVector("s_Str", 2, 10) +
             Lines{"_PUArgs[0]=(long)&_TmpVec1;", "_PUArgs[1]=(long)&_TmpVec2;", "_PrtUsing(2,_PrintBuf,_BufSize);",
                   Trap, Count} + LineEnd},
        {"print #2 using(\">>> <<\",s$)",
         Lines{"_d0=0x2;", "_d0=_d0&0xff;", "_PrtPthNum=_d0;"} + format + StringVector("s_Str", 2, 10) +
             Lines{"_PUArgs[0]=(long)&_TmpVec1;", "_PUArgs[1]=(long)&_TmpVec2;", "_PrtUsing(2,_PrintBuf,_BufSize);",
                   Trap, Count} + LineEnd},
    });
}

TEST(Print, Tab) {
    // The argument must end up in _d0. A sum goes through _Tmp1 and is loaded again, unlike the
    // sum in print a+b, which is converted straight from _d0. tab moves the position itself, so no
    // _PrintStr follows it.
    ExpectStatements({
        {"print tab(5);s$",
         ToPrinter + Lines{"_d0=0x5;", "_PrintTab(_d0);", Trap, Count} + StringVector("s_Str", 1, 10) + Print(Vec(1)) +
             LineEnd},
        {"print a;tab(a+b)",
         ToPrinter + LongText("a", 1) + Print(Vec(1)) +
             Lines{"_d0=a;", "_d1=b;", "_d0=_d0+_d1;", "_Tmp1=_d0;", "_d0=_Tmp1;", "_PrintTab(_d0);", Trap, Count} +
             LineEnd},
    });
}

TEST(Input, PromptsAndTargets) {
    // Without a path clause input reads from path 0.
    const Lines toKeyboard = {"_IOPthNum=0;"};
    // The prompt goes to path 1 whatever path is read. No Count line follows, because XferCount is
    // set from the transfer of the data itself.
    const Lines question = {"STATUS=write(1,&_Prompt,1);", Trap};
    // The second argument of _InpData depends on the target: 4 for a long, 5 for a real, 6 for a
    // string. A numeric target needs only the pointer of its vector, while a string also gets
    // length and link.
    const Lines readA = {"_a0=&a;", "_TmpVec1._Ptr=_a0;", "_InpData(&_TmpVec1,4,_BufSize);", Trap, Count};
    // A prompt text replaces the question mark and does not add to it. A path clause alone does
    // not silence the prompt, as input #a, b shows; finput does. Each further target takes the
    // next vector.
    ExpectStatements({
        {"input a", toKeyboard + question + readA},
        {"input r", toKeyboard + question +
                        Lines{"_a0=&r;", "_TmpVec1._Ptr=_a0;", "_InpData(&_TmpVec1,5,_BufSize);", Trap, Count}},
        {"input s$", toKeyboard + question + StringVector("s_Str", 1, 10) +
                         Lines{"_InpData(&_TmpVec1,6,_BufSize);", Trap, Count}},
        // The prompt text is written without the NUL that ends the literal.
        {"input \"Name\",s$",
         toKeyboard + StringVector("_StrConst1", 1, 5) +
             Lines{"STATUS=write(1,_TmpVec1._Ptr,_StrLen(&_TmpVec1));", Trap} + StringVector("s_Str", 2, 10) +
             Lines{"_InpData(&_TmpVec2,6,_BufSize);", Trap, Count}},
        {"input a,b", toKeyboard + question + readA +
                          Lines{"_a0=&b;", "_TmpVec2._Ptr=_a0;", "_InpData(&_TmpVec2,4,_BufSize);", Trap, Count}},
        // finput: no prompt; the path number goes to _IOPthNum.
        {"finput #2, a, b",
         Lines{"_d0=0x2;", "_d0=_d0&0xff;", "_IOPthNum=_d0;"} + readA +
             Lines{"_a0=&b;", "_TmpVec2._Ptr=_a0;", "_InpData(&_TmpVec2,4,_BufSize);", Trap, Count}},
        {"input #a, b",
         Lines{"_d0=a;", "_d0=_d0&0xff;", "_IOPthNum=_d0;"} + question +
             Lines{"_a0=&b;", "_TmpVec1._Ptr=_a0;", "_InpData(&_TmpVec1,4,_BufSize);", Trap, Count}},
        {"STATUS: input a", toKeyboard + Lines{"STATUS=write(1,&_Prompt,1);", "_a0=&a;", "_TmpVec1._Ptr=_a0;",
                                               "_InpData(&_TmpVec1,4,_BufSize);", Count}},
    });
}

// Input declares unknown names itself: q becomes a long and w$ a string of 32 bytes, each right
// after a comment that marks the automatic declaration.
TEST(Input, UndeclaredTargetsAreDeclared) {
    QzRun run = RunQz(" input q, w$\n", {"t.b", "-c"});
    EXPECT_EQ(run.Status, 0) << run.Out;
    const Lines decls = run.UserDeclarations();
    for (const char* d : {"static long q;", "unsigned char w_Str[32];"}) {
        auto at = std::find(decls.begin(), decls.end(), d);
        ASSERT_NE(at, decls.end()) << d;
        // The line before the declaration is read next, so the declaration must not be the first
        // one.
        ASSERT_NE(at, decls.begin());
        EXPECT_EQ(*(at - 1), "/*Automatic Variable Declaration*/");
    }
    EXPECT_EQ(run.Statement(1), (Lines{"_IOPthNum=0;", "STATUS=write(1,&_Prompt,1);", Trap, "_a0=&q;",
                                       "_TmpVec1._Ptr=_a0;", "_InpData(&_TmpVec1,4,_BufSize);", Trap, Count,
                                       "_a0=w_Str;", "_TmpVec2._Ptr=_a0;", "_TmpVec2._Len=32;", "_TmpVec2._Lnk=0;",
                                       "_InpData(&_TmpVec2,6,_BufSize);", Trap, Count}));
}

TEST(ConsoleIo, Errors) {
    struct ErrorCase {
        std::string Statement;
        std::string Message;
    };
    // The format counts as an argument: with fifteen values there are 16, one too many for
    // _PUArgs[15], and with fourteen values the limit of 15 is met exactly.
    std::string sixteen = "print using(\">\"";
    for (int i = 0; i < 15; ++i) sixteen += ",a";
    sixteen += ")";
    std::string fifteen = "print using(\">\"";
    for (int i = 0; i < 14; ++i) fifteen += ",s$";
    fifteen += ")";
    // An unknown name is an error in print, though input would declare it. An input target must be
    // a variable, so a constant or a sum is rejected, and tab is refused outside a print
    // statement.
    const std::vector<ErrorCase> cases = {
        {"print #s$, a", "Type mismatch or wrong type"},
        {"print #r, a", "Type mismatch or wrong type"},
        {"input #s$, a", "Type mismatch or wrong type"},
        {"input \"Name\" s$", "Syntax Error"},
        {"print using(\">>>\")", "Function error"},
        {"print using \">>>\", a", "Syntax Error"},
        {sixteen, "Function error"},
        {"a=tab(3)", "Function error"},
        {"print tab(s$)", "Type mismatch or wrong type"},
        {"print tab(r)", "Type mismatch or wrong type"},
        {"print zz", "Undefined symbol"},
        {"input 5", "Invalid target"},
        {"input a+b", "Invalid target"},
    };
    for (const ErrorCase& c : cases) {
        QzRun run = RunQz(Decls + " " + c.Statement + "\n", {"t.b", "-c"});
        EXPECT_EQ(run.Status, 1) << c.Statement;
        // The statement must be echoed as a full line of its own, with the blank that precedes it
        // in the source.
        EXPECT_NE(run.Out.find("\r\n " + c.Statement + "\r\n"), std::string::npos) << run.Out;
        EXPECT_NE(run.Out.find("\r\n" + c.Message + " in line " + std::to_string(FirstLine) + "\r\n"),
                  std::string::npos)
            << c.Statement << "\n" << run.Out;
    }
    // Fifteen arguments are the most that _PUArgs holds.
    QzRun ok = RunQz(Decls + " " + fifteen + "\n", {"t.b", "-c"});
    EXPECT_EQ(ok.Status, 0) << ok.Out;
    EXPECT_NE(ok.CFile.find("_PrtUsing(15,_PrintBuf,_BufSize);"), std::string::npos);
}

} // namespace
