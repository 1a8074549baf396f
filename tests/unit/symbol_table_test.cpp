// The symbol table: built-in rows, the name mapping, lookups and both regions.
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

// Checks the symbol table held in Sym, rebuilt with its built-in rows before each test. Work
// passes through Sym.CurrentSymbol, which carries the name and attributes, and Sym.FoundIndex,
// which tells where an entry is or where a new one goes. A lookup therefore has to come before an
// insertion, as in Declare. User names fill the table upward from FirstUserSymbol, while dimension
// records are placed from its top end, and the tests cover the point where the two regions meet.
class SymbolTable : public ::testing::Test {
protected:
    void SetUp() override {
        Drv.ErrorCode = 0;
        InitSymbolTable();
    }
    // Returns the index of the new entry, or 0 if the name is already present or there is no room.
    // Rows are numbered from 1, so 0 cannot be mistaken for an entry.
    static int Declare(const std::string& name, uint8_t dt = DtLong) {
        Sym.CurrentSymbol = SymbolEntry();
        Sym.CurrentSymbol.Name = name;
        LookupSymbol();
        if (Sym.SymbolFound || Sym.SymbolTableFull) return 0;
        // InsertSymbol stores CurrentSymbol, so the type must be set before that call.
        Sym.CurrentSymbol.DT = dt;
        InsertSymbol();
        return Sym.FoundIndex;
    }
};

TEST_F(SymbolTable, BuiltinRowsAtKnownIndices) {
    struct Row {
        int Index;
        std::string Name;
        int DT, DM, Detail, DataSize;
    };
    // A sample spread over the built-in rows: one row added or dropped in the middle shifts the
    // later ones and shows at the next index listed.
    const std::vector<Row> rows = {
        {1, "{", 9, 0, 0, 0},         {19, "~", 9, 4, 0, 0},        {20, "_NullStr", 6, 0, 0, 0},
        {21, "0x0", 4, 4, 0, 4},      {27, "", 9, 0, 0, 0},         {28, "true", 1, 4, 1, 0},
        {30, "eof", 10, 0, 0, 0},     {90, "using", 10, 0, 60, 0},  {91, "ERR", 4, 0, 0, 4},
        {99, "_Digits", 3, 0, 0, 2},  {108, "_IOBufVec", 6, 32, 300, 4}, {117, "_Tmp1", 4, 64, 0, 4},
        {132, "_TmpVec1", 13, 96, 0, 12}, {149, "0", 5, 4, 0, 8},   {150, "NextArg", 6, 96, 0, 0},
        {152, "_FTmp1", 5, 0, 0, 8},  {171, "colormap", 10, 0, 61, 0}, {191, "findoffs", 10, 0, 81, 0},
        {192, "fp_size", 16, 0, 0, 0}, {203, "nb_btn", 17, 1, 1, 0}, {364, "xy_empty", 17, 30, 91, 0},
        {368, "obj", 17, 0, 0, 0},    {373, "ProgramName", 6, 0, 28, 28},
    };
    for (const Row& r : rows) {
        const SymbolEntry& e = SymbolAt(r.Index);
        EXPECT_EQ(e.Name, r.Name) << r.Index;
        EXPECT_EQ(e.DT, r.DT) << r.Index;
        EXPECT_EQ(e.DM, r.DM) << r.Index;
        EXPECT_EQ(e.Detail, r.Detail) << r.Index;
        EXPECT_EQ(e.DataSize, r.DataSize) << r.Index;
    }
    EXPECT_EQ(SymbolAt(364).DataAddr, 24576);
    // The built-in rows must leave no gap, since a free entry among them could be handed to a user
    // name.
    for (int i = 1; i <= BuiltinSymbolCount; ++i) EXPECT_FALSE(SymbolAt(i).Free()) << i;
    EXPECT_TRUE(SymbolAt(FirstUserSymbol).Free());
    EXPECT_EQ(Declare("first"), FirstUserSymbol);
}

TEST_F(SymbolTable, NameMapping) {
    struct Case {
        std::string Name, Mapped;
    };
    const std::vector<Case> cases = {
        {"ERR", "errno"}, {"$ff", "0xff"}, {"mid$", "mid_Str"}, {"a", "a"}, {"Err", "Err"},
        {std::string(27, 'n') + "$", std::string(27, 'n') + "_"},
    };
    // A leading $ becomes 0x and a closing $ becomes _Str, but 27 letters and a $ get just an
    // underscore, which keeps the result at 28 characters. ERR is mapped only in capitals.
    for (const Case& c : cases) EXPECT_EQ(MapSymbolName(c.Name), c.Mapped) << c.Name;

    EXPECT_TRUE(FindSymbol("ERR"));
    EXPECT_EQ(SymbolAt(Sym.FoundIndex).Name, "errno");
    EXPECT_FALSE(FindSymbol("$ff"));
    // The name is mapped before the search, so CurrentSymbol holds the mapped form even when
    // nothing is found.
    EXPECT_EQ(Sym.CurrentSymbol.Name, "0xff");
    const int a = Declare("a$");
    // a$ and a_Str map to the same name and so share one entry.
    EXPECT_TRUE(FindSymbol("a_Str"));
    EXPECT_EQ(Sym.FoundIndex, a);
}

TEST_F(SymbolTable, CaseSensitiveAndEitherCase) {
    const int lower = Declare("count");
    const int upper = Declare("Count");
    EXPECT_NE(lower, upper);
    // An expression looks up the folded text first, then the text as written.
    Lex.TokenRaw = "Total";
    Declare("Total");
    // Only Total is declared, so the folded name misses and the match has to come from TokenRaw.
    Sym.CurrentSymbol.Name = "total";
    LookupSymbolEitherCase();
    EXPECT_TRUE(Sym.SymbolFound);
    EXPECT_EQ(SymbolAt(Sym.FoundIndex).Name, "Total");
    // Built-in names with odd spellings do not disturb declared names.
    EXPECT_TRUE(FindSymbol(""));
    EXPECT_EQ(Sym.FoundIndex, 27);
    EXPECT_TRUE(FindSymbol("<"));
    EXPECT_EQ(Sym.FoundIndex, 8);
}

TEST_F(SymbolTable, EitherCaseFindsTheSpellingAsWrittenInAFullTable) {
    const int total = Declare("Total");
    // The limit on n ends the loop even if no error is ever raised.
    for (int n = 0; Drv.ErrorCode == 0 && n < 1000; ++n) Declare("v" + std::to_string(n));
    Drv.ErrorCode = 0;
    Lex.TokenRaw = "Total";
    Sym.CurrentSymbol.Name = "total";
    LookupSymbolEitherCase();
    EXPECT_TRUE(Sym.SymbolFound);
    EXPECT_EQ(Sym.FoundIndex, total);
}

TEST_F(SymbolTable, FullTableAndDimensionRecords) {
    const int arr = Declare("arr");
    // The record belongs to the entry at Sym.FoundIndex, which Declare left at arr. The two are
    // linked both ways: arr points to the record and the record back to arr.
    AddDimensionRecord(2, 10, 20, 1);
    const int record = SymbolAt(arr).Link;
    EXPECT_EQ(record, SymbolTableSize);
    EXPECT_EQ(SymbolAt(record).DT, DtDimension);
    EXPECT_EQ(SymbolAt(record).DM, 2);
    EXPECT_EQ(SymbolAt(record).Detail, 10);
    EXPECT_EQ(SymbolAt(record).DataAddr, 20);
    EXPECT_EQ(SymbolAt(record).Link, arr);
    // The search limit has come down to the record's index, which keeps ordinary names below it.
    EXPECT_EQ(Sym.SearchLimit, SymbolTableSize);

    int n = 0;
    // The pass that fails also counts in n, hence the n - 1 below. With arr at 374, the names fill
    // 375 to 573, which makes 199.
    while (Drv.ErrorCode == 0 && n < 1000) {
        Sym.CurrentSymbol = SymbolEntry();
        Sym.CurrentSymbol.Name = "v" + std::to_string(n++);
        LookupSymbol();
        InsertSymbol();
    }
    EXPECT_EQ(Drv.ErrorCode, 7);
    EXPECT_TRUE(Sym.SymbolTableFull);
    // Entries up to the dimension record are in use: 573 - 374 + 1 user names.
    EXPECT_EQ(n - 1, SymbolTableSize - 1 - BuiltinSymbolCount - 1);

    // A dimension record cannot go at or below the last ordinary insertion.
    Drv.ErrorCode = 0;
    // Filling the table moved FoundIndex, so it is set back to the entry the record is meant for.
    Sym.FoundIndex = arr;
    AddDimensionRecord(2, 1, 1, 1);
    EXPECT_EQ(Drv.ErrorCode, 7);
}

TEST_F(SymbolTable, FreedEntriesAreReused) {
    Declare("a");
    const int b = Declare("b");
    FreeSymbol(b);
    EXPECT_FALSE(FindSymbol("b"));
    // The failed lookup offers the freed entry as the place to insert, so c takes over the index
    // of b. An index kept across FreeSymbol may thus come to mean another name.
    EXPECT_EQ(Sym.FoundIndex, b);
    EXPECT_EQ(Declare("c"), b);
}

} // namespace
