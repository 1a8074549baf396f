// data.cpp - reading the items of DATA blocks.
//
// A block is a run of NUL-terminated item texts ended by an empty text.
// _DataPtr is the next item; at the end of a block it goes back to the
// restore point _DataPtrSaf.
#include <stdint.h>
#include <string.h>

#include "runtime.h"

namespace {

const unsigned char EmptyStringMark = 128;

// The item to read, after the wrap at the end of a block, or 0 when there
// is none (no block selected, or a block without items).
const unsigned char *CurrentItem() {
    if (!_DataPtr || *_DataPtr == 0) _DataPtr = _DataPtrSaf;
    if (!_DataPtr || *_DataPtr == 0) return nullptr;
    return _DataPtr;
}

// Moves _DataPtr past the item's NUL.
void PassItem(const unsigned char *item) { _DataPtr = const_cast<unsigned char *>(item) + strlen(reinterpret_cast<const char *>(item)) + 1; }

// Copies the item into _ConvBuf (21 characters at most, NUL-terminated) and
// passes over it. For integers an item written as 0x followed by
// hexadecimal digits (the form DATA gives to $ numbers) is handed on as $ and
// its digits, the form _AtoL reads; strtod reads the 0x form itself.
void ItemToConv(bool integer) {
    const unsigned char *item = CurrentItem();
    if (!item) {
        _ConvBuf[0] = 0;
        return;
    }
    const char *text = reinterpret_cast<const char *>(item);
    size_t at = 0;
    if (integer && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        _ConvBuf[at++] = '$';
        text += 2;
    }
    for (; *text && at < QZ_RT_CONVSIZE - 1; text++) _ConvBuf[at++] = *text;
    _ConvBuf[at] = 0;
    PassItem(item);
}

long ReadInteger() {
    ItemToConv(true);
    return _AtoL();
}

} // namespace

extern "C" {

void _ReadByte(long p) {
    int8_t v = static_cast<int8_t>(ReadInteger());
    memcpy(reinterpret_cast<void *>(p), &v, sizeof v);
}

void _ReadShort(long p) {
    int16_t v = static_cast<int16_t>(ReadInteger());
    memcpy(reinterpret_cast<void *>(p), &v, sizeof v);
}

void _ReadLong(long p) {
    int32_t v = static_cast<int32_t>(ReadInteger());
    memcpy(reinterpret_cast<void *>(p), &v, sizeof v);
}

void _ReadFlt(long p) {
    ItemToConv(false);
    double v = _AtoD();
    memcpy(reinterpret_cast<void *>(p), &v, sizeof v);
}

void _ReadBool(long p) {
    const unsigned char *item = CurrentItem();
    unsigned char v = 0;
    if (item) {
        v = (item[0] == '1' || item[0] == 't' || item[0] == 'T') ? 1 : 0;
        PassItem(item);
    }
    *reinterpret_cast<unsigned char *>(p) = v;
}

void _ReadStr(long p, long len) {
    unsigned char *w = reinterpret_cast<unsigned char *>(p);
    const unsigned char *item = CurrentItem();
    long n = 0;
    if (item) {
        const unsigned char *c = item;
        if (*c == EmptyStringMark) c++;
        for (; *c && n < len; c++) w[n++] = *c;
        PassItem(item);
    }
    if (n < len) w[n] = 0;
}

} // extern "C"
