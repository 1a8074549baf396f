// console.cpp - printing, tabulation, formatted printing and item input.
#include <stdint.h>
#include <string.h>
#include <unistd.h>

#include "chain.h"

using qzrt::ChainReader;

namespace {

// Adds to a column without signed overflow.
long AddColumn(long pos, long long n) {
    return static_cast<long>(static_cast<unsigned long>(pos) + static_cast<unsigned long>(n));
}

// Writes n bytes of buf to the print path; returns the bytes written or the
// failing result.
long WritePrint(const char *buf, long n) { return static_cast<long>(write(_PrtPthNum, buf, static_cast<size_t>(n))); }

// Stores count characters of r into the field buf[at ..], skipping positions
// at or beyond the capacity.
void PlaceText(char *buf, long size, long at, ChainReader r, long count) {
    for (long k = 0; k < count && r.More(); k++, r.Next())
        if (at + k < size) buf[at + k] = r.Peek();
}

} // namespace

extern "C" {

// Text longer than _PrintBuf (only possible when size passes _BufSize) goes
// out in several writes; STATUS is then the total written.
void _PrintStr(_vector *v, long size) {
    long staged = 0, total = 0, written = 0;
    for (ChainReader r(v); r.More() && total < size; r.Next()) {
        _PrintBuf[staged++] = r.Peek();
        total++;
        if (staged == QZ_RT_BUFSIZE) {
            long res = WritePrint(_PrintBuf, staged);
            if (res < 0) {
                POS = AddColumn(POS, total);
                STATUS = res;
                return;
            }
            written += res;
            staged = 0;
        }
    }
    POS = AddColumn(POS, total);
    if (staged > 0) {
        long res = WritePrint(_PrintBuf, staged);
        if (res < 0) {
            STATUS = res;
            return;
        }
        written += res;
    }
    STATUS = written;
}

void _PrintTab(long col) {
    long long pos = POS, target = col;
    if (target == 0) target = (pos + 16) & ~15LL;
    if (target <= pos) {
        STATUS = 0;
        return;
    }
    long long left = target - pos;
    long chunk = left < QZ_RT_BUFSIZE ? static_cast<long>(left) : QZ_RT_BUFSIZE;
    memset(_PrintBuf, ' ', static_cast<size_t>(chunk));
    long long written = 0;
    while (left > 0) {
        long n = left < chunk ? static_cast<long>(left) : chunk;
        long res = WritePrint(_PrintBuf, n);
        if (res < 0) {
            STATUS = res;
            return;
        }
        written += res;
        left -= n;
    }
    POS = AddColumn(POS, target - pos);
    STATUS = static_cast<long>(written);
}

// A field is a run of one of the characters <, ^, >. Fields cut by the
// capacity keep their alignment: only the positions inside buf are stored.
// Items longer than a right-aligned field show their last characters,
// counted over the whole chain.
void _PrtUsing(long n, char *buf, long size) {
    if (n > 15) n = 15;
    if (n < 1 || !buf || size <= 0) {
        STATUS = 0;
        return;
    }
    long out = 0, item = 1;
    ChainReader fmt(reinterpret_cast<const _vector *>(_PUArgs[0]));
    while (fmt.More() && out < size) {
        char c = fmt.Peek();
        if (c != '<' && c != '^' && c != '>') {
            buf[out++] = c;
            fmt.Next();
            continue;
        }
        long at = out, width = 0;
        for (; fmt.More() && fmt.Peek() == c; fmt.Next(), width++)
            if (at + width < size) buf[at + width] = ' ';
        out = at + width < size ? at + width : size;
        if (item >= n) continue;
        _vector *v = reinterpret_cast<_vector *>(_PUArgs[item++]);
        long len = _StrLen(v);
        ChainReader text(v);
        if (c == '>') {
            if (len <= width) {
                PlaceText(buf, size, at + width - len, text, len);
            } else {
                text.Skip(len - width);
                PlaceText(buf, size, at, text, width);
            }
        } else if (c == '<') {
            PlaceText(buf, size, at, text, len < width ? len : width);
        } else if (len < width) {
            PlaceText(buf, size, at + (width - len) / 2, text, len);
        } else {
            PlaceText(buf, size, at, text, width);
        }
    }
    STATUS = out > 0 ? WritePrint(buf, out) : 0;
}

// End of input before any byte was read stores nothing and sets STATUS to
// -1; after some bytes it ends the item. Characters beyond len-1 stay unread
// for the next call.
void _InpData(_vector *v, char type, long len) {
    STATUS = 0;
    long cap = len > QZ_RT_BUFSIZE ? QZ_RT_BUFSIZE : (len < 1 ? 1 : len);
    long taken = 0;
    bool gotByte = false;
    while (taken < cap - 1) {
        char c;
        long res = static_cast<long>(read(_IOPthNum, &c, 1));
        if (res < 0) {
            STATUS = res;
            return;
        }
        if (res == 0) {
            if (!gotByte) {
                STATUS = -1;
                return;
            }
            break;
        }
        gotByte = true;
        if (c == _NewLine || c == ',' || c == '\r') break;
        if (c == 8) {
            if (taken > 0) taken--;
            continue;
        }
        _IOBuffer[taken++] = c;
    }
    _IOBuffer[taken] = 0;

    unsigned char *dest = static_cast<unsigned char *>(v->_Ptr);
    unsigned char code = static_cast<unsigned char>(type);
    if (!dest) return;
    switch (code) {
    case 1:
        *dest = (_IOBuffer[0] == 't' || _IOBuffer[0] == 'T') ? 1 : 0;
        return;
    case 6: {
        long room = v->_Len;
        long n = 0;
        for (; n < taken && n < room; n++) dest[n] = static_cast<unsigned char>(_IOBuffer[n]);
        if (n < room) dest[n] = 0;
        return;
    }
    case 2:
    case 3:
    case 4:
    case 5: {
        const char *text = taken > 0 ? _IOBuffer : "0";
        size_t n = strlen(text);
        if (n > QZ_RT_CONVSIZE - 1) n = QZ_RT_CONVSIZE - 1;
        memcpy(_ConvBuf, text, n);
        _ConvBuf[n] = 0;
        if (code == 5) {
            double d = _AtoD();
            memcpy(dest, &d, sizeof d);
        } else {
            int32_t l = static_cast<int32_t>(_AtoL());
            if (code == 2) {
                *dest = static_cast<unsigned char>(l);
            } else if (code == 3) {
                int16_t s = static_cast<int16_t>(l);
                memcpy(dest, &s, sizeof s);
            } else {
                memcpy(dest, &l, sizeof l);
            }
        }
        return;
    }
    default:
        return;
    }
}

} // extern "C"
