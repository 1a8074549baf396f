// The label handler on its own: what it leaves for the statement that follows on
// the line, and the marks it puts on the label's symbol.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "source/source.h"
#include "stmt/stmt.h"
#include "symbols/symbols.h"

namespace {

class LabelDefinition : public ::testing::Test {
protected:
    void SetUp() override {
        Drv.ErrorCode = 0;
        Drv.InProcedure = false;
        InitSymbolTable();
        ResetStatementFlags();
    }
    // Runs the label handler on a line; the index of the label's symbol.
    static int Define(const std::string& line) {
        Lex.SourceLine = line;
        Lex.LinePos = 0;
        DefineLabel();
        return FindSymbol(Stmt.PendingLabel.substr(0, Stmt.PendingLabel.size() - 1))
                   ? Sym.FoundIndex
                   : 0;
    }
};

TEST_F(LabelDefinition, DataLabelsAreMarkedAndTheStatementFollows) {
    struct Case {
        std::string Line;
        std::string Label;
        bool Data;
        std::string Next;   // the first token of the rest of the line
    };
    const std::vector<Case> cases = {
        {"tbl data 1,2", "tbl", true, "data"},
        {"tbl: data 1,2", "tbl", true, "data"},
        {"start: print x", "start", false, "print"},
        {"100 print x", "_LN100", false, "print"},
        {"done", "done", false, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        const int index = Define(c.Line);
        ASSERT_EQ(Drv.ErrorCode, 0) << c.Line;
        ASSERT_NE(index, 0) << c.Line;
        EXPECT_EQ(Stmt.PendingLabel, c.Label + ":") << c.Line;
        EXPECT_EQ(SymbolAt(index).DT, DtLabel) << c.Line;
        EXPECT_EQ(SymbolAt(index).Detail, 0) << c.Line;
        EXPECT_EQ((SymbolAt(index).DM & DmFixed) != 0, c.Data) << c.Line;
        EXPECT_EQ(Stmt.DataLabel, c.Data ? index : 0) << c.Line;
        NextToken();
        EXPECT_EQ(Lex.TokenText, c.Next) << c.Line;
    }
}

TEST_F(LabelDefinition, ForwardReferencesAndDefinition) {
    // Forward references: 255 from goto, 511 from gosub; a plain definition gives 0.
    struct Case {
        std::string Line;
        bool Gosub;
        int Detail;
    };
    const std::vector<Case> cases = {{" plain", false, 255}, {" sub", true, 511}, {" 42", true, 511}};
    for (const Case& c : cases) {
        Lex.SourceLine = c.Line;
        Lex.LinePos = 0;
        ASSERT_TRUE(ReadLabelReference(c.Gosub)) << c.Line;
        EXPECT_EQ(SymbolAt(Sym.FoundIndex).DT, DtLabel) << c.Line;
        EXPECT_EQ(SymbolAt(Sym.FoundIndex).Detail, c.Detail) << c.Line;
    }
    // A second reference finds the same entry and changes nothing.
    Lex.SourceLine = " plain";
    Lex.LinePos = 0;
    ASSERT_TRUE(ReadLabelReference(true));
    const int plain = Sym.FoundIndex;
    EXPECT_EQ(SymbolAt(plain).Detail, 255);
    EXPECT_TRUE(FindSymbol("_LN42"));

    EXPECT_EQ(Define("plain"), plain);
    EXPECT_EQ(SymbolAt(plain).Detail, 0);
    EXPECT_EQ(Stmt.Pending, PendingKind::Label);
    // Defined once only.
    ResetStatementFlags();
    Define("plain");
    EXPECT_EQ(Drv.ErrorCode, 6);
}

} // namespace
