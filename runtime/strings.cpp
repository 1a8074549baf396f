// strings.cpp - copying, comparing, measuring and cutting string vectors.
#include "chain.h"

using qzrt::ChainReader;
using qzrt::VecArg;
using qzrt::VecText;

namespace {

// Empties a vector in place: no text, no chain.
void MakeEmpty(_vector *v) {
    v->_Len = 0;
    v->_Lnk = nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

extern "C" {

void _MovStr(_vector *dest, _vector *src) {
    long room = dest->_Len;
    char *w = static_cast<char *>(dest->_Ptr);
    if (room <= 0 || !w) return;
    // Each source character is read just before it is stored, so copies
    // between overlapping texts behave as a forward byte copy.
    for (ChainReader r(src); r.More() && room > 0; r.Next()) {
        *w++ = r.Peek();
        room--;
    }
    if (room > 0) *w = 0;
}

long _CmpStr(_vector *a, _vector *b) {
    ChainReader ra(a), rb(b);
    for (;;) {
        if (!ra.More()) return rb.More() ? 0 : 1;
        if (!rb.More()) return 2;
        signed char ca = static_cast<signed char>(ra.Peek());
        signed char cb = static_cast<signed char>(rb.Peek());
        if (ca > cb) return 2;
        if (ca < cb) return 0;
        ra.Next();
        rb.Next();
    }
}

long _StrLen(_vector *chain) {
    long n = 0;
    for (const _vector *v = chain; v; v = static_cast<const _vector *>(v->_Lnk)) n += VecText(v);
    return n;
}

void _MidStr(long vec, long start, long count, char flag) {
    _vector *v = VecArg(vec);
    v->_Lnk = nullptr;
    if (count <= 0 || start <= 0) {
        v->_Len = 0;
        return;
    }
    char *p = static_cast<char *>(v->_Ptr);
    long cap = (p && v->_Len > 0) ? v->_Len : 0;
    bool binary = flag != 0;
    auto ended = [&](long i) { return i >= cap || (!binary && p[i] == 0); };
    // Walk over the first start-1 characters; the character at position
    // start must exist too.
    long i = 0;
    while (i < start - 1 && !ended(i)) i++;
    if (ended(i)) {
        v->_Ptr = p + i;
        v->_Len = 0;
        return;
    }
    long n = 0;
    while (n < count && !ended(i + n)) n++;
    v->_Ptr = p + i;
    v->_Len = n;
}

// Never called by generated code (LEFT$ compiles to _MidStr with start 1);
// the start argument is ignored.
void _LeftStr(long vec, long start, long count, char flag) {
    (void)start;
    _MidStr(vec, 1, count, flag);
}

void _RightStr(long vec, long n, char flag) {
    _vector *v = VecArg(vec);
    if (n <= 0 || !v->_Ptr || v->_Len <= 0) {
        MakeEmpty(v);
        return;
    }
    if (n > v->_Len) n = v->_Len;
    long len = VecText(v, flag != 0);
    if (n < len) {
        v->_Ptr = static_cast<char *>(v->_Ptr) + (len - n);
        v->_Len = n;
        v->_Lnk = nullptr;
    }
}

void _Remnant(long vec, long n, char flag) {
    long long m = static_cast<long long>(_StrLen(VecArg(vec))) - n + 1;
    const long long lo = -2147483647LL - 1, hi = 2147483647LL;
    if (m < lo) m = lo;
    if (m > hi) m = hi;
    _RightStr(vec, static_cast<long>(m), flag);
}

void _MovArg(_vector *dest, long argList) {
    char *w = static_cast<char *>(dest->_Ptr);
    long room = (w && dest->_Len > 0) ? dest->_Len : 0;
    if (_ArgCount <= 0) {
        if (room > 0) *w = 0;
        return;
    }
    const char *arg = reinterpret_cast<char **>(argList)[_ArgNum];
    _ArgCount--;
    _ArgNum++;
    long n = 0;
    if (arg)
        while (n < room && arg[n] != 0) {
            w[n] = arg[n];
            n++;
        }
    if (n < room) w[n] = 0;
}

// Trims blanks and tabs by turning the vector into a view of its trimmed
// text; the characters themselves stay where they are. Only this record is
// rewritten, since the records that follow in a chain belong to other
// values. Leading blanks are passed over in every vector of the chain: the
// record becomes a view into the vector holding the first other character,
// linked on to the rest. When the text left lies in that one vector, the
// trailing blanks go and the chain ends there; otherwise the trailing blanks
// of the last vectors stay.
void _TrmStr(_vector *v) {
    const _vector *first = v;
    long lead = 0, len = 0;
    for (; first; first = static_cast<const _vector *>(first->_Lnk)) {
        len = VecText(first);
        const char *p = static_cast<const char *>(first->_Ptr);
        for (lead = 0; lead < len && IsBlank(p[lead]); lead++) {}
        if (lead < len) break;
    }
    if (!first) {
        MakeEmpty(v);
        return;
    }
    char *p = static_cast<char *>(first->_Ptr);
    // Is there anything but blanks after this vector?
    bool more = false;
    for (const _vector *n = static_cast<const _vector *>(first->_Lnk); n && !more;
         n = static_cast<const _vector *>(n->_Lnk)) {
        const char *q = static_cast<const char *>(n->_Ptr);
        for (long i = 0, l = VecText(n); i < l && !more; i++) more = !IsBlank(q[i]);
    }
    void *next = first->_Lnk;
    long keep = first->_Len - lead; // the rest of the vector, its NUL included
    if (!more) {
        long end = len;
        while (end > lead && IsBlank(p[end - 1])) end--;
        keep = end - lead;
        next = nullptr;
    }
    v->_Ptr = p + lead;
    v->_Len = keep;
    v->_Lnk = next;
}

long _SubStr(_vector *a, _vector *b, long start) {
    long la = _StrLen(a);
    if (start < 1 || start > la) return 0;
    long lb = _StrLen(b);
    if (lb == 0) return start;
    ChainReader at(a);
    at.Skip(start - 1);
    for (long pos = start; la - pos + 1 >= lb; pos++, at.Next()) {
        ChainReader x = at, y(b);
        while (y.More() && x.More() && x.Peek() == y.Peek()) {
            x.Next();
            y.Next();
        }
        if (!y.More()) return pos;
    }
    return 0;
}

long _LCase(_vector *v) {
    char *p = static_cast<char *>(v->_Ptr);
    for (long i = 0, n = VecText(v); i < n; i++)
        if (p[i] >= 'A' && p[i] <= 'Z') p[i] = static_cast<char>(p[i] + ('a' - 'A'));
    return 0;
}

long _UCase(_vector *v) {
    char *p = static_cast<char *>(v->_Ptr);
    for (long i = 0, n = VecText(v); i < n; i++)
        if (p[i] >= 'a' && p[i] <= 'z') p[i] = static_cast<char>(p[i] - ('a' - 'A'));
    return 0;
}

} // extern "C"
