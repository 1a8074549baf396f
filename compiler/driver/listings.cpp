// The symbol table listings and the closing prompt. They print through the
// host build of the run-time text routines, which write straight to the
// descriptor, so the console stream is flushed before each of their writes.
#include "driver.h"

#include <cstdio>
#include <cstring>

#include "../symbols/symbols.h"
#include "runtime.h"

namespace {

constexpr int ListingItems = 9;
constexpr size_t NameColumn = 23;
constexpr const char* ListingFormat =
    ">>>> ^^^^^^^^^^^^^^^^^^^^^^^ >> >> >>>> >>>>>>>> >>>>>>>> >>>>>>>> >>>>";

// A text of its own with the descriptor the run-time routines take.
struct Text {
    char Chars[QZ_RT_BUFSIZE + 1] = {};
    _vector Vec = {Chars, 0, nullptr};

    void Set(const char* s, size_t n) {
        if (n > QZ_RT_BUFSIZE) n = QZ_RT_BUFSIZE;
        memcpy(Chars, s, n);
        Chars[n] = '\0';
        Vec._Ptr = Chars;
        Vec._Len = static_cast<long>(n);
        Vec._Lnk = nullptr;
    }
    void Set(const std::string& s) { Set(s.data(), s.size()); }
    // The result of the last conversion, left in _ConvBuf1.
    void SetConversion() { Set(_ConvBuf1, strnlen(_ConvBuf1, QZ_RT_CONVSIZE)); }
};

void Flush() {
    if (fflush(stdout) != 0) UnrecoverableExit();
}

void CheckWrite() {
    if (STATUS < 0) UnrecoverableExit();
}

// The line end of a listing line written by the run-time routines.
void LineEnd() {
    Flush();
    Say("");
    Flush();
    POS = 0;
}

// One line of the unabridged listing: the format with the nine items.
void PrintUsingLine(Text (&items)[ListingItems]) {
    static Text format;
    static char line[QZ_RT_BUFSIZE];
    format.Set(ListingFormat);
    _PUArgs[0] = reinterpret_cast<long>(&format.Vec);
    for (int i = 0; i < ListingItems; ++i) _PUArgs[i + 1] = reinterpret_cast<long>(&items[i].Vec);
    Flush();
    _PrtPthNum = 1;
    _PrtUsing(ListingItems + 1, line, sizeof line);
    CheckWrite();
    LineEnd();
}

} // namespace

void PrintUnabridgedListing() {
    static Text items[ListingItems];
    Say("");
    Say("Symbol Table:");
    Say("");
    const char* const heading[ListingItems] = {"Sym#",   "Symbol Name", "DT",       "WM",  "DM",
                                               "Detail", "DataAddr",    "DataSize", "Link"};
    for (int i = 0; i < ListingItems; ++i) items[i].Set(heading[i]);
    PrintUsingLine(items);
    Say("");
    for (int index = 1; index <= SymbolTableSize; ++index) {
        const SymbolEntry& e = SymbolAt(index);
        if (e.Free()) continue;
        _ZLtoA(index);
        items[0].SetConversion();
        std::string name = Cut(e.Name, NameColumn);
        name.append(NameColumn - name.size(), '.');
        items[1].Set(name);
        const long values[7] = {e.DT, e.WM, e.DM, e.Detail, e.DataAddr, e.DataSize, e.Link};
        for (int v = 0; v < 7; ++v) {
            _ZLtoH(values[v]);
            items[v + 2].SetConversion();
        }
        PrintUsingLine(items);
    }
    Flush();
}

void PrintSummaryListing() {
    static Text name;
    Say("Symbol Table:");
    Flush();
    POS = 0;
    _PrtPthNum = 1;
    int count = 0;
    for (int index = FirstUserSymbol; index <= SymbolTableSize; ++index) {
        const SymbolEntry& e = SymbolAt(index);
        if (e.Free()) break;
        ++count;
        const bool room = POS < 63;
        name.Set(e.Name);
        _PrintStr(&name.Vec, static_cast<long>(e.Name.size()));
        CheckWrite();
        if (room) {
            _PrintTab(0);
            CheckWrite();
        } else {
            LineEnd();
        }
    }
    LineEnd();
    Say(Dec(count) + " symbols");
    Say("");
    Flush();
}

void PromptAndWait() {
    static Text answer;
    SayPart("Hit any key to continue>");
    Flush();
    answer.Vec._Ptr = answer.Chars;
    answer.Vec._Len = QZ_RT_BUFSIZE;
    answer.Vec._Lnk = nullptr;
    _IOPthNum = 0;
    _InpData(&answer.Vec, 6, QZ_RT_BUFSIZE);
}
